#!/usr/bin/env bash
# The install target: program, product data and udev rule land in place, and the
# installed program works in a per-user copy of the product data.
set -euo pipefail
cd "$(dirname "$0")/../.."
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage/root" cmake --install build --prefix /usr >/dev/null
prefix="$stage/root/usr"
for f in bin/korva share/korva/modules/setting/apConfig.bin share/korva/modules/setting/apConfigD.bin \
         share/korva/modules/img/logo.ico; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
rule=$(find "$stage/root" -name 70-korva.rules -path '*rules.d*' | head -1)
[ -n "$rule" ] || { echo "udev rule not installed" >&2; exit 1; }
grep -q 'TAG+="uaccess"' "$rule"

export XDG_DATA_HOME="$stage/data" QT_QPA_PLATFORM=offscreen
"$prefix/bin/korva" --virtual-mouse >"$stage/out.txt" 2>&1 &
app=$!
for _ in $(seq 1 100); do
  grep -q "Device Connect" "$stage/out.txt" && break
  sleep 0.1
done
kill -TERM "$app"
wait "$app"
grep -q "Device Connect" "$stage/out.txt" || { cat "$stage/out.txt" >&2; exit 1; }
cmp "$prefix/share/korva/modules/setting/apConfig.bin" "$XDG_DATA_HOME/korva/modules/setting/apConfig.bin"
echo "install stage passed"
