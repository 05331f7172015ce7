#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: ctest, then each extra stage in
# scripts/test.d/ (end-to-end runs on a virtual display, the install check, the Windows
# cross-builds under wine). The last line sums up ctest's tests and the stages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
(cd build && ctest --output-on-failure -j2) | tee "$log" || status=1
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log")
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1/p' "$log")
passed=$(( ${total:-0} - ${failed:-0} ))
failed=${failed:-1}
for stage in scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== stage $(basename "$stage")"
  if bash "$stage"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "== stage $(basename "$stage") FAILED"
    status=1
  fi
done
echo "tests: $passed passed, $failed failed"
exit $status
