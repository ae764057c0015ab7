#!/usr/bin/env bash
# Fails when a C++ source or header of the tree is not formatted as .clang-format says; the
# differences are printed. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z \
    | xargs -0 clang-format --dry-run -Werror
echo "check-format: every source is formatted"
