#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build-test
# Unoptimised, with line tables only: the sanitizers' reports keep their file and line, and the
# build takes about a third less time than at -O1 (the tests run a few seconds longer; the clang
# build of .ci/run runs them on optimised code). The precompiled headers halve what is left.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" -DKINORA_SANITIZE=ON \
    -DKINORA_PRECOMPILED_HEADERS=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
# The benchmark smoke run (label bench) and the sweep of ten million arguments against MPFR (label
# sweep) take minutes under the sanitizers; CI runs them on the optimised clang build instead.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE "bench|sweep"
