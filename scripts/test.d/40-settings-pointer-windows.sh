#!/usr/bin/env bash
# The Windows pointer settings (Qt-free) cross-built with MinGW and checked under wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/win-pointer
mkdir -p "$out"
x86_64-w64-mingw32-g++-posix -std=c++17 -O1 -Wall -static -Isettings \
  settings/PointerSystemWin.cpp tests/settings/win/pointer_win_check.cpp -o "$out/pointer_win_check.exe"
export WINEPREFIX="$PWD/$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine "$out/pointer_win_check.exe" </dev/null
