#!/usr/bin/env bash
# End to end on a virtual X display with a tray host (trayer) and a compositor: window and
# tray icon, a DPI press on the virtual mouse shown as a balloon, a screenshot kept in
# build/artifacts/app-e2e.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/artifacts
export KORVA_ARTIFACT_DIR=$PWD/build/artifacts
xvfb-run -a -s '-screen 0 1280x800x24' bash -c '
  trayer --edge top --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 & tray=$!
  xcompmgr >/dev/null 2>&1 & comp=$!
  QT_QPA_PLATFORM=xcb build/tests/app/test_app_xvfb; rc=$?
  kill $tray $comp 2>/dev/null
  exit $rc'
