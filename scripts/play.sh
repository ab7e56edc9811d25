#!/usr/bin/env bash
# Installs what is missing, builds the game with all its generated art, sound and
# data, and starts it. Arguments go to the game (see `glimmora --help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMORA_BUILD_TESTS=OFF
fi
cmake --build "$build" --target glimmora
exec "$build/glimmora" "$@"
