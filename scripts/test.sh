#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own tree, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build-test"
# Warnings are errors here (and so in CI); a tree made before that option existed gets
# it switched on.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMORA_SANITIZE=ON -DGLIMMORA_WERROR=ON
elif ! grep -q '^GLIMMORA_WERROR:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DGLIMMORA_WERROR=ON
fi
cmake --build "$build"
jobs="$(nproc)"
# The long tests (label "long") have their own command; see the README.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE long
