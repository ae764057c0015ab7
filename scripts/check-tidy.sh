#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over every source of src/, tests/, bench/ and fuzz/
# that BUILD_DIR compiles, and fails on any finding. BUILD_DIR must be a built tree (the moc
# output is part of what is checked) configured with the same clang as clang-tidy.
# Usage: scripts/check-tidy.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: scripts/check-tidy.sh BUILD_DIR}" && pwd)
root=$(printf '%s' "$PWD" | sed 's/[][\.*^$+?(){}|]/\\&/g')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "^$root/(src|tests|bench|fuzz)/" >"$log" 2>&1 \
    || status=$?
if [ "$status" -ne 0 ]; then
    # Only the findings and their notes, not the counts of what the filters suppressed.
    sed 's/\x1b\[[0-9;]*m//g' "$log" \
        | grep -vE '^([0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter|clang-tidy(-[0-9]+)? )' \
        || true
    echo "check-tidy: clang-tidy reported findings" >&2
    exit 1
fi
echo "check-tidy: clean"
