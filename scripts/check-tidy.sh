#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over every source of src/, tests/, bench/ and fuzz/
# that BUILD_DIR compiles, and fails on any finding. BUILD_DIR must be a built tree (the moc
# output is part of what is checked); its compile commands are read by the newest clang-tidy
# installed (scripts/install-deps.sh installs clang-tidy-22), which no longer runs the checks over
# system headers and so takes a fraction of the time of older ones.
# Usage: scripts/check-tidy.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=
for version in 22 21; do
    if command -v "run-clang-tidy-$version" >/dev/null && command -v "clang-tidy-$version" >/dev/null
    then
        tidy=$version
        break
    fi
done
if [ -z "$tidy" ]; then
    echo "check-tidy: clang-tidy 21 or later is needed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
build=$(cd "${1:?usage: scripts/check-tidy.sh BUILD_DIR}" && pwd)
root=$(printf '%s' "$PWD" | sed 's/[][\.*^$+?(){}|]/\\&/g')
log=$(mktemp)
commands=$(mktemp -d)
trap 'rm -rf "$log" "$commands"' EXIT
# Precompiled headers made by the build's clang cannot be read by a newer clang-tidy: it is given
# the same commands without them (every source includes what it uses, as the default build shows).
python3 - "$build/compile_commands.json" "$commands/compile_commands.json" <<'EOF'
import json
import re
import sys

precompiled = re.compile(r" -Winvalid-pch| -Xclang -include-pch -Xclang \S+"
                         r"| -Xclang -include -Xclang \S+cmake_pch\.hxx")
with open(sys.argv[1]) as source:
    entries = json.load(source)
for entry in entries:
    entry["command"] = precompiled.sub("", entry["command"])
with open(sys.argv[2], "w") as target:
    json.dump(entries, target, indent=1)
EOF
status=0
# Google Benchmark's macros use __COUNTER__, which a newer clang calls an extension under
# -Wpedantic; the compiler that builds them does not. libstdc++ 12's stable_sort calls
# get_temporary_buffer, which the newer clang calls deprecated. The benchmarks' C references are
# plain C on purpose (the programs they are measured against) and are left out.
"run-clang-tidy-$tidy" -clang-tidy-binary "$(command -v "clang-tidy-$tidy")" -p "$commands" -quiet \
    -extra-arg=-Wno-c2y-extensions -extra-arg=-Wno-deprecated-declarations -j "$(nproc)" \
    "^$root/(src|tests|bench|fuzz)/.*\.cpp$" >"$log" 2>&1 \
    || status=$?
if [ "$status" -ne 0 ]; then
    # Only the findings and their notes, not the counts of what the filters suppressed.
    sed 's/\x1b\[[0-9;]*m//g' "$log" \
        | grep -vE '^([0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter|clang-tidy(-[0-9]+)? |\[[0-9]+/[0-9]+\]\[|Running clang-tidy)' \
        || true
    echo "check-tidy: clang-tidy reported findings" >&2
    exit 1
fi
echo "check-tidy: clean"
