#!/usr/bin/env bash
# Sets up a fresh machine, builds Zelmora with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug --parallel 2
