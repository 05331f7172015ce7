#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/app/korva ]; then
  exec build/app/korva --virtual-mouse "$@"
fi
echo "The application shell is not built yet; running the tests of what exists."
cd build && ctest --output-on-failure
