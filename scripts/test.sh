#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: ctest, then each extra stage in scripts/test.d/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
status=0
(cd build && ctest --output-on-failure -j2) || status=1
for stage in scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== stage $(basename "$stage")"
  bash "$stage" || status=1
done
exit $status
