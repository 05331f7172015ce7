#!/usr/bin/env bash
# Windows stage: cross-builds the Qt-free capture files and their tests with
# MinGW-w64 and runs them under wine, where SendInput goes through the real
# low-level hooks. Its own build dir (build-win) and wine prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh

cmake -S tests/input/win -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix >/dev/null
cmake --build build-win -j2

export WINEPREFIX="$PWD/build-win/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The first run creates the prefix (several seconds); a wedged wine must not hang CI.
timeout 300 wine build-win/test_input_win.exe --gtest_color=no
