#!/usr/bin/env bash
# Installs what is missing, builds, and starts korva: with the real mouse when one of the
# installed product's devices is attached, otherwise with the virtual mouse.
# Without a display it runs on a virtual X display (Xvfb) with a tray host and a
# compositor, saves a screenshot of the revealed scene to build/screenshot.png and quits.
# For a real mouse start build/app/korva without --virtual-mouse (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

# A hidraw node whose HID_ID names the product's first device-table entry means a real mouse.
config=build/app/modules/setting/apConfig.bin
vid=$(sed -n '/^\[0\]/,/^\[/s/^vid=//p' "$config" | head -n1)
pid=$(sed -n '/^\[0\]/,/^\[/s/^pid=//p' "$config" | head -n1)
mouse_args=(--virtual-mouse)
if [ -n "$vid" ] && [ -n "$pid" ]; then
  want=$(printf '%08X:%08X' "0x${vid#0x}" "0x${pid#0x}")
  if grep -qis "HID_ID=.*:$want" /sys/class/hidraw/hidraw*/device/uevent 2>/dev/null; then
    echo "korva: using the attached mouse ($vid:$pid)"
    mouse_args=()
  fi
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/korva "${mouse_args[@]}" "$@"
fi
xvfb-run -a -s '-screen 0 1280x800x24' bash scripts/run-headless.sh build/screenshot.png "${mouse_args[@]}" "$@"
echo "screenshot: build/screenshot.png"
