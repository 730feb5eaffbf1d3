#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, once in a plain build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The fuzz targets run 3 s each in the plain build and 30 s each under the sanitizers, where a fault
# in a reader shows; tools/fuzz.sh runs them longer.
export QUORL_FUZZ_SECONDS=30
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUORL_SANITIZE=ON
echo "All tests passed."
