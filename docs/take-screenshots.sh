#!/usr/bin/env bash
# Takes the pictures of the README (docs/window-*.png) and of the user guide (docs/guide-*.png)
# from the built window. It builds nothing: give it the program, or it takes
# build/release/src/app/zelmora, else build/debug/src/app/zelmora.
#
#   docs/take-screenshots.sh [PATH-TO-zelmora]
#
# The window runs under Xvfb with the openbox window manager (without one, Alt keys sent by
# xdotool reach the editor as letters), in a private home folder, so that your own settings,
# logs, secret store and TQSL data are never touched. It is driven with xdotool; each step waits
# for the window or dialog it needs to appear or go. Set GUIDE_VIEWER_SHOT to a file name to
# get a picture of Help → "User Guide" as well.
set -euo pipefail
cd "$(dirname "$0")/.."
docs=$PWD/docs

app=${1:-}
if [ -z "$app" ]; then
  for candidate in build/release/src/app/zelmora build/debug/src/app/zelmora; do
    if [ -x "$candidate" ]; then app=$candidate; break; fi
  done
fi
if [ -z "$app" ] || [ ! -x "$app" ]; then
  echo "usage: $0 [PATH-TO-zelmora]   (build the program first: cmake --build --preset release)" >&2
  exit 2
fi
app=$(realpath "$app")
for tool in Xvfb openbox xdotool import xdpyinfo xprop; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/bootstrap.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/zelmora-shots.XXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own; no session bus, so no secret store of the desktop is reached.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LANG=C.UTF-8
unset WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/logs"
chmod 700 "$XDG_RUNTIME_DIR"

# --- the display ---------------------------------------------------------------------------
width=1200 height=760
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=:$number
Xvfb "$DISPLAY" -screen 0 "${width}x${height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
timeout 20 bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done'
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
timeout 20 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done'

# --- waiting and picturing -----------------------------------------------------------------

# The id of the visible window whose title matches, once it is there.
wait_for() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 ||
    { echo "$0: no window \"$1\" appeared" >&2; exit 1; }
}
wait_gone() {
  timeout 30 bash -c "while xdotool search --onlyvisible --name '$1' >/dev/null 2>&1; do sleep 0.1; done" ||
    { echo "$0: the window \"$1\" did not go" >&2; exit 1; }
}
# The window has taken the keyboard focus.
wait_focus() {
  timeout 10 bash -c "until [ \"\$(xdotool getwindowfocus 2>/dev/null)\" = '$1' ]; do sleep 0.1; done" || true
}
keys() { xdotool key --clearmodifiers --delay 120 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 25 "$1"; }
# Types lines as the operator does, Enter after each but the last.
type_lines() {
  local last=$#
  for ((i = 1; i <= last; i++)); do
    type_text "${!i}"
    if [ "$i" -lt "$last" ]; then keys Return; fi
  done
}
# Waits until the screen has stopped changing (a repaint or the interpreter's refresh), then
# saves it.
settle() {
  local before after
  before=$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)
  for _ in $(seq 1 40); do
    sleep 0.15
    after=$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)
    [ "$after" = "$before" ] && return
    before=$after
  done
}
shot() {
  settle
  import -window root "$1"
  echo "wrote $1"
}
# A visible window whose title matches, other than the one given.
wait_other() {
  timeout 30 bash -c "until xdotool search --onlyvisible --name '$1' 2>/dev/null | grep -vx '$2' | head -n 1 | grep .; do sleep 0.1; done" ||
    { echo "$0: no other window \"$1\" appeared" >&2; exit 1; }
}
# Waits until none of the given windows is visible any more.
wait_closed() {
  local ids
  ids=$(printf '%s\n' "$@")
  timeout 30 bash -c "while xdotool search --onlyvisible --name . 2>/dev/null | grep -qxF '$ids'; do sleep 0.1; done" ||
    { echo "$0: a dialog did not close" >&2; exit 1; }
}
# A file dialog: type the full path into its name field and accept; with "replace", answer Yes
# to the question whether the existing file is to be replaced (it has the dialog's title).
choose_file() {
  local dialog question=
  dialog=$(wait_for "^$1\$")
  wait_focus "$dialog"
  keys ctrl+a
  type_text "$2"
  keys Return
  if [ "${3:-}" = replace ]; then
    question=$(wait_other "^$1\$" "$dialog")
    keys alt+y
  fi
  wait_closed "$dialog" $question
}
answer_message() {
  wait_for "^ZEL - Zelmora" >/dev/null
  keys "${1:-Return}"
  wait_gone "^ZEL - Zelmora"
}

# Makes the window, with its frame, fill the screen.
fill_screen() {
  local extents left right top bottom
  extents=$(timeout 10 bash -c "until xprop -id '$1' _NET_FRAME_EXTENTS | grep -q '='; do sleep 0.1; done; xprop -id '$1' _NET_FRAME_EXTENTS")
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  xdotool windowmove "$1" 0 0 windowsize "$1" $((width - left - right)) $((height - top - bottom))
}

main=
start_window() {
  "$app" >"$work/zelmora.log" 2>&1 &
  pids+=($!)
  main=$(wait_for "^Zelmora - by 1X0ZZ")
  fill_screen "$main"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
}
# Help → Load sample log... → the sample's entry (1 to 4).
load_sample() {
  keys alt+h Down Down Down Right
  for _ in $(seq 2 "$1"); do keys Down; done
  keys Return
  wait_for "^Zelmora - by 1X0ZZ - \[$2" >/dev/null
}

# --- TQSL: a station location for the contest sample's call --------------------------------
mkdir -p "$HOME/.tqsl"
cat >"$HOME/.tqsl/station_data" <<'EOF'
<StationDataFile>
  <StationData name="Home QTH JO31">
    <CALL>DK5QXW</CALL>
    <GRIDSQUARE>JO31</GRIDSQUARE>
    <ITUZ>28</ITUZ>
    <CQZ>14</CQZ>
    <DXCC>230</DXCC>
  </StationData>
  <StationData name="Field Day JO30">
    <CALL>DK5QXW</CALL>
    <GRIDSQUARE>JO30</GRIDSQUARE>
  </StationData>
</StationDataFile>
EOF
# An earlier Cabrillo log of the contest, whose header the Cabrillo dialog takes over.
cat >"$work/logs/roundup.LOG" <<'EOF'
START-OF-LOG: 3.0
CONTEST: ARRL-RTTY
CALLSIGN: DK5QXW
CATEGORY-OPERATOR: SINGLE-OP
CATEGORY-ASSISTED: NON-ASSISTED
CATEGORY-BAND: ALL
CATEGORY-POWER: LOW
CATEGORY-MODE: RTTY
CATEGORY-STATION: FIXED
CATEGORY-TRANSMITTER: ONE
NAME: Karl Weber
ADDRESS: Hauptstrasse 12
ADDRESS: 52062 Aachen
END-OF-LOG:
EOF

# --- 1. the first start: the DXpedition sample --------------------------------------------
start_window
answer_message Return # "Load sample log file?" Yes
wait_for "^Zelmora - by 1X0ZZ - \[DXpedition" >/dev/null
shot "$docs/window-dxpedition.png"

# --- 2. date folding on the DXpedition log: its first day folded ----------------------------
# The editor's menu opens with nothing selected; from below, on a line that holds a call (so
# that the call-sign lookup is enabled), Fold is the third item.
fold_nearest() { keys Menu Up Up Up Right Down Return; }
keys alt+o Down Down Down Return # Options → Date folding
keys ctrl+Home
for _ in $(seq 1 12); do keys Down; done # a QSO of the first day
fold_nearest
shot "$docs/guide-folding.png"
keys alt+o Down Down Down Return # Date folding off again

# --- 3. the WWFF and SOTA sample -----------------------------------------------------------
load_sample 4 "WWFF and SOTA"
shot "$docs/window-wwff-sota.png"

# --- 4. the contest sample, its Cabrillo log and its LoTW upload ---------------------------
load_sample 3 "Contest Log \(ARRL RTTY"
shot "$docs/window-contest-roundup.png"
keys ctrl+Home
for _ in $(seq 1 12); do keys Down; done # the first QSOs, with their serial numbers
shot "$docs/guide-contest.png"

keys alt+f Down Down Down Down Down Return # File → Export Cabrillo... (Save is not enabled yet)
# An earlier file of the contest: the dialog takes over its header and shows the preview.
choose_file "Export Cabrillo" "$work/logs/roundup.LOG" replace
wait_for "^Export Cabrillo" >/dev/null
shot "$docs/guide-cabrillo.png"
keys Escape
wait_gone "^Export Cabrillo"

keys ctrl+i # Save ADIF File: the header check adds the missing lines, then the file dialog
choose_file "Save ADIF File" "$work/logs/roundup.adi"
answer_message Return # "... QSOs saved to ADIF file"
keys alt+f l # File → Upload ADIF to LoTW...
wait_for "^LoTW ADIF Upload" >/dev/null
shot "$docs/guide-lotw.png"
keys Escape
wait_gone "^LoTW ADIF Upload"

# --- 5. a new log: a first QSO being typed, then an error ----------------------------------
keys alt+l r # Logging → Regular Logging
keys ctrl+n
answer_message n # "Save changes?" No; "ADIF file not saved! Save now?" does not come: it was saved
keys ctrl+a Delete
type_lines "mycall DL1ABC" "mygrid JO62" "date 2025-06-14" "20m CW" "1432 G4XYZ 579 559 @John" \
  "36 F5ABC"
shot "$docs/guide-first-qso.png"

keys ctrl+a Delete
type_lines "mycall DL1ABC" "date 2025-06-14" "20m CW" "1432 G4XYZ 579 559 @John" "36 F5ABC" \
  "1441 Q1ABC 599 589" "2460 EA3XYZ" "1505 OK1XYZ"
keys F5
shot "$docs/guide-error.png"

# --- 6. the user guide itself ----------------------------------------------------------------
if [ -n "${GUIDE_VIEWER_SHOT:-}" ]; then
  keys shift+F1
  viewer=$(wait_for "^Zelmora User Guide")
  fill_screen "$viewer"
  shot "$GUIDE_VIEWER_SHOT"
fi
