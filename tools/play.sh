#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the repository root,
# whose assets/ and saves/ folders it uses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
# A build folder of its own: the test builds are configured otherwise and would be rebuilt each time.
build="$root/build-play"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target ossivar -j"$(nproc)"
cd "$root"
exec "$build/src/ossivar"
