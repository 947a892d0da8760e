#!/usr/bin/env bash
# Sets everything up and runs every test: the suite, the suite again under
# AddressSanitizer + UndefinedBehaviorSanitizer (leaks checked), and each fuzz
# target for a short fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
scripts/build.sh build
(cd build && ctest --output-on-failure -j2)

scripts/build.sh build-asan -DEDITORS_SANITIZE=ON -DEDITORS_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j2)

scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
