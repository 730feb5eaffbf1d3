#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the repository root,
# whose assets/ and saves/ folders it uses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DQUORL_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target ossivar -j"$(nproc)"
cd "$root"
exec "$root/build/src/ossivar"
