#!/usr/bin/env bash
# Builds Kinora (Release) and starts the editor on a path: the file given, or our sample path.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKINORA_BUILD_TESTS=OFF >/dev/null
cmake --build build --target kinora kinora-cli
file="${1:-data/demo.knr}"
exec build/bin/kinora "$file"
