#!/usr/bin/env bash
# Runs every fuzz target side by side for SECONDS each (default 300) in the sanitizer build:
#   tools/fuzz.sh [SECONDS] [SEED]
# The seed defaults to the clock; it is printed, so a run can be repeated. An input that breaks its
# reader's contract, hangs or crashes is written to build-asan/fuzz-artifacts; run it alone with
#   QUORL_FUZZ_REPLAY=FILE build-asan/tests/fuzz_tests --gtest_filter='<Target>.*'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
seed=${2:-$(date +%s)}
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUORL_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)" --target fuzz_tests

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QUORL_FUZZ_SECONDS=$seconds QUORL_FUZZ_SEED=$seed
export QUORL_FUZZ_ARTIFACTS=$root/build-asan/fuzz-artifacts
mkdir -p "$QUORL_FUZZ_ARTIFACTS"
# The targets write a file or a folder tree for every input: on a RAM disk where there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

cd "$root" # the corpus is read from tests/fuzz/corpus
fuzz=build-asan/tests/fuzz_tests
echo "Fuzzing for $seconds s per target with seed $seed"
status=0
pids=()
targets=$("$fuzz" --gtest_list_tests | grep -v '^ ' | tr -d .)
for target in $targets; do
  "$fuzz" --gtest_filter="$target.*" >"$QUORL_FUZZ_ARTIFACTS/$target.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
for target in $targets; do
  grep -h -e '^fuzz ' -e 'Failure' -e 'ERROR: ' -e 'runtime error' "$QUORL_FUZZ_ARTIFACTS/$target.log" || true
done
if [ "$status" -ne 0 ]; then
  echo "A fuzz target failed; see the logs in $QUORL_FUZZ_ARTIFACTS"
fi
exit "$status"
