#!/usr/bin/env bash
# Inside an X display without a desktop: tray host, compositor, korva with the given
# arguments; once the scene is revealed a screenshot goes to $1, then korva quits.
set -euo pipefail
out=$1
shift
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

trayer --edge top --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 &
pids+=($!)
xcompmgr >/dev/null 2>&1 &
pids+=($!)
# Balloons need the tray host to be up when korva connects.
for _ in $(seq 1 50); do
  xwininfo -root -tree 2>/dev/null | grep -q '"panel"' && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb build/app/korva "$@" &
app=$!

# The window is mapped at the scene's size (1024x640) ...
for _ in $(seq 1 150); do
  xwininfo -root -tree 2>/dev/null | grep -q '1024x640+' && break
  kill -0 "$app" 2>/dev/null || { echo "korva ended early" >&2; exit 1; }
  sleep 0.1
done
# ... and the scene is revealed 1000 ms after it is initialised.
sleep 2.5
import -window root "$out"

# SIGTERM quits like the tray menu's "Quit (&Q)".
kill -TERM "$app"
wait "$app"
