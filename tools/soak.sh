#!/usr/bin/env bash
# The long soak on demand: random play through every screen for FRAMES frames (100000 by default)
# in the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, LeakSanitizer), headless.
# Usage: tools/soak.sh [FRAMES] [SEED]. The game's whole log goes to build-asan/soak/soak-FRAMES.log;
# the run fails on any sanitizer report or ERROR line and prints what it reached and the heap.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-100000}
seed=${2:-17}
build="$root/build-asan"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUORL_SANITIZE=ON >/dev/null
cmake --build "$build" -j3 --target soak_tests
mkdir -p "$build/soak"
cd "$root" # the game reads assets/ from the working folder
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QUORL_SOAK_FRAMES=$frames QUORL_SOAK_SEED=$seed QUORL_SOAK_LOG="$build/soak/soak-$frames.log" \
  "$build/tests/soak_tests" --gtest_filter='SoakTest.RandomPlay*'
