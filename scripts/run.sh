#!/usr/bin/env bash
# Installs what is missing, builds, and starts korva with the virtual mouse.
# Without a display it runs on a virtual X display (Xvfb) with a tray host and a
# compositor, saves a screenshot of the revealed scene to build/screenshot.png and quits.
# For a real mouse start build/app/korva without --virtual-mouse (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/korva --virtual-mouse "$@"
fi
xvfb-run -a -s '-screen 0 1280x800x24' bash scripts/run-headless.sh build/screenshot.png "$@"
echo "screenshot: build/screenshot.png"
