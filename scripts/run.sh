#!/usr/bin/env bash
# Sets up a fresh machine, builds Zelmora and runs it. Until the window lands this runs the
# command-line companion on the DXpedition sample log. Extra arguments go to zelmora-cli
# instead, e.g. scripts/run.sh json --interpolate data/sample_dxpedition.txt
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release
cli=build/release/src/cli/zelmora-cli
if [ $# -gt 0 ]; then
  exec "$cli" "$@"
fi
echo "== zelmora-cli check --interpolate data/sample_dxpedition.txt"
"$cli" check --interpolate data/sample_dxpedition.txt
adif=build/release/sample_dxpedition.adi
echo "== zelmora-cli adif --interpolate -o $adif data/sample_dxpedition.txt"
"$cli" adif --interpolate -o "$adif" data/sample_dxpedition.txt
head -n 8 "$adif"
