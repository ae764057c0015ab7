#!/usr/bin/env bash
# Measures how fast kinora-cli starts beside a minimal Qt Core program (one that makes a
# QCoreApplication and ends), with hyperfine, and prints the ratios.
#
#   scripts/measure-start.sh [BUILD_DIR]    (default build-dev; kinora-cli must be built there)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-dev}
cli=$build/bin/kinora-cli
[ -x "$cli" ] || { echo "measure-start.sh: no $cli (build kinora-cli first)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "measure-start.sh: needs hyperfine" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/minimal.cpp" <<'CPP'
#include <QCoreApplication>
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
CPP
# shellcheck disable=SC2046
c++ -O2 -fPIC "$work/minimal.cpp" -o "$work/minimal" $(pkg-config --cflags --libs Qt6Core)
# A GOB archive of two entries: "GOB\n", the index's offset, the data, then the index (count,
# then offset, size and a 13-byte name for each entry).
gob=$work/TWO.GOB
python3 - "$gob" <<'PY'
import struct, sys
data = [(b"ONE.LEV", b"LEV 2.1\n"), (b"TWO.VUE", b"vue 1.0\n")]
body, index, offset = b"", b"", 8
for name, content in data:
    index += struct.pack("<ii13s", offset, len(content), name)
    body += content
    offset += len(content)
with open(sys.argv[1], "wb") as f:
    f.write(b"GOB\n" + struct.pack("<i", offset) + body + struct.pack("<i", len(data)) + index)
PY

hyperfine -N --warmup 20 --runs 300 --export-json "$work/times.json" \
    -n minimal "$work/minimal" \
    -n help "$cli --help" \
    -n "gob list" "$cli gob list $gob" >&2
python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
base = results["minimal"]
for name in ("help", "gob list"):
    print(f"kinora-cli {name}: {results[name] * 1000:.2f} ms, {results[name] / base:.2f} x the "
          f"minimal Qt Core program ({base * 1000:.2f} ms)")
PY
