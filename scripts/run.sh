#!/usr/bin/env bash
# Sets up a fresh machine, builds Zelmora and starts the window. Without a display it starts the
# window under Xvfb for a few seconds and saves a screenshot instead. Arguments go to the
# command-line companion instead, e.g. scripts/run.sh check --interpolate data/sample_dxpedition.txt
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ $# -gt 0 ]; then
  exec build/release/src/cli/zelmora-cli "$@"
fi
app=build/release/src/app/zelmora
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$app"
fi
shot=build/release/zelmora-window.png
echo "No display: starting the window under Xvfb and saving a screenshot to $shot"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  '$app' & pid=\$!
  sleep 4
  xdotool key Return   # 'Load sample log file?' - Yes
  sleep 3
  import -window root '$shot'
  kill \$pid"
echo "Saved $shot"
