#!/usr/bin/env bash
# Checks Zelmora's Debian package as Debian's tools and a user would:
#  1. the files in it: owner root, modes 0755/0644; the desktop entry (desktop-file-validate), the
#     AppStream metainfo (appstreamcli) and the whole package (lintian, no errors allowed);
#  2. installed with apt into a clean Debian 12 root: both programs answer --version, zelmora-cli
#     checks an installed sample log, and the window opens that log under Xvfb with openbox; its
#     title is printed and a screenshot saved to build/package/installed-window.png.
# The clean root is made once with mmdebstrap and kept as a tarball in
# ${XDG_CACHE_HOME:-$HOME/.cache}/zelmora/, named after what goes into it; every run extracts a
# fresh copy into a temporary folder and removes it at the end, also on failure and Ctrl-C.
#
# Usage: scripts/check-package.sh build/release/zelmora_<version>_amd64.deb
#        scripts/check-package.sh --prepare     (only make the cached root)
# Run as root (mounts and chroot).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

fail() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}
step() { echo "== check-package: $*"; }

# --- the clean Debian 12 root -------------------------------------------------------------------
suite=bookworm
mirrors=(
  "deb http://deb.debian.org/debian bookworm main"
  "deb http://deb.debian.org/debian bookworm-updates main"
  "deb http://deb.debian.org/debian-security bookworm-security main"
)
# The test's own tools, not the package's: a virtual display, a window manager, and the X tools
# that find the window.
test_tools=(xvfb xauth x11-utils xdotool openbox)
cache_dir=${XDG_CACHE_HOME:-$HOME/.cache}/zelmora
key=$(printf '%s\n' "$suite" "${mirrors[@]}" "${test_tools[@]}" | sha256sum | cut -c1-16)
root_tarball=$cache_dir/debian-$suite-$key.tar

ensure_root_tarball() {
  if [ -f "$root_tarball" ]; then
    echo "check-package: clean root from the cache: $root_tarball"
    return
  fi
  step "making a clean Debian 12 root with mmdebstrap (once; cached as $root_tarball)"
  command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing: run scripts/bootstrap.sh"
  mkdir -p "$cache_dir"
  local started=$SECONDS part="$root_tarball.part-$$"
  if ! mmdebstrap --quiet --variant=apt --format=tar \
    --include="$(IFS=,; echo "${test_tools[*]}")" "$suite" "$part" "${mirrors[@]}"; then
    rm -f "$part"
    fail "mmdebstrap could not make the Debian 12 root"
  fi
  mv "$part" "$root_tarball" # whole or not at all
  echo "check-package: made the clean root in $((SECONDS - started)) s"
}

if [ "${1:-}" = --prepare ]; then
  ensure_root_tarball
  exit 0
fi
[ $# -eq 1 ] || fail "usage: scripts/check-package.sh PACKAGE.deb"
[ -f "$1" ] || fail "no package file $1"
[ "$(id -u)" -eq 0 ] || fail "run as root: the clean root needs mounts and chroot"
deb=$(realpath "$1")
deb_name=$(basename "$deb")
version=$(dpkg-deb -f "$deb" Version)
total_started=$SECONDS

work=$(mktemp -d /tmp/zelmora-check-package.XXXXXX)
root=$work/root
mounted=()
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  local m
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    m=${mounted[i]}
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
  # Never remove through a mount that is still there.
  if grep -q " $work/" /proc/mounts; then
    echo "check-package: something is still mounted below $work; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'echo "check-package: interrupted" >&2; exit 130' INT TERM

# --- 1. the package's files -----------------------------------------------------------------------
step "contents of $deb_name (owner and modes)"
dpkg-deb -c "$deb" >"$work/contents.txt" || fail "dpkg-deb cannot read $deb"
cat "$work/contents.txt"
bad=$(awk '$2 != "root/root" ||
           ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
           ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")' "$work/contents.txt")
[ -z "$bad" ] || fail "files not owned by root or not 0755/0644:"$'\n'"$bad"
for path in ./usr/bin/zelmora ./usr/bin/zelmora-cli; do
  grep -qE "^-rwxr-xr-x .* $path\$" "$work/contents.txt" || fail "$path is missing or not executable"
done

files=$work/files
dpkg-deb -x "$deb" "$files" || fail "cannot unpack $deb"
desktop=$files/usr/share/applications/io.github.zelmora.Zelmora.desktop
metainfo=$files/usr/share/metainfo/io.github.zelmora.Zelmora.metainfo.xml
step "desktop-file-validate ${desktop#"$files"}"
[ -f "$desktop" ] || fail "the package holds no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate found errors in the desktop entry"
step "appstreamcli validate --no-net ${metainfo#"$files"}"
[ -f "$metainfo" ] || fail "the package holds no AppStream metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli found problems in the metainfo"

step "lintian $deb_name (errors fail; warnings, info and overridden tags are listed)"
lintian --fail-on error --display-info --show-overrides "$deb" || fail "lintian reports errors in $deb_name"

# --- 2. installed in a clean Debian 12 -----------------------------------------------------------
ensure_root_tarball
step "fresh copy of the clean root in $root"
mkdir "$root"
# In memory: quick to fill, and gone at once when it is unmounted.
mount -t tmpfs -o size=6g,mode=0755 tmpfs "$root" || fail "cannot mount a tmpfs for the root"
mounted+=("$root")
tar -xf "$root_tarball" -C "$root" || fail "cannot extract $root_tarball"
for m in proc sys dev; do
  case $m in
  proc) mount -t proc proc "$root/proc" ;;
  sys) mount -t sysfs sysfs "$root/sys" ;;
  dev) mount --bind /dev "$root/dev" ;;
  esac || fail "cannot mount /$m in the root"
  mounted+=("$root/$m")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
install -m 0644 "$deb" "$root/tmp/$deb_name"

# Runs a command in the root, in a PID namespace of its own: whatever it starts ends with it.
in_root() {
  unshare --pid --fork --kill-child chroot "$root" /usr/bin/env -i HOME=/root \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

step "apt-get update"
in_root apt-get update -q >"$work/apt-update.log" 2>&1 || {
  cat "$work/apt-update.log"
  fail "apt-get update in the clean root failed"
}
step "apt-get install -y ./$deb_name (as a user would, recommends included)"
install_started=$(date +%s%N)
in_root sh -c "cd /tmp && apt-get install -y ./$deb_name" >"$work/apt-install.log" 2>&1 || {
  cat "$work/apt-install.log"
  fail "apt-get install of $deb_name failed in the clean root"
}
install_ms=$((($(date +%s%N) - install_started) / 1000000))
grep -E "^(Setting up zelmora|[0-9]+ upgraded|Need to get)" "$work/apt-install.log" || true
echo "check-package: apt-get install took $((install_ms / 1000)).$((install_ms % 1000 / 100)) s"
for recommended in trustedqsl libhamlib-utils; do
  in_root dpkg-query -W -f='${Status}\n' "$recommended" 2>/dev/null | grep -q 'install ok installed' ||
    fail "the recommended package $recommended was not installed with zelmora"
done

step "zelmora --version (no display)"
out=$(in_root zelmora --version) || fail "zelmora --version failed"
echo "$out"
[ "$out" = "zelmora $version" ] || fail "zelmora --version says \"$out\", not \"zelmora $version\""
step "zelmora-cli --version"
out=$(in_root zelmora-cli --version) || fail "zelmora-cli --version failed"
echo "$out"
[ "$out" = "zelmora-cli $version" ] ||
  fail "zelmora-cli --version says \"$out\", not \"zelmora-cli $version\""

sample=/usr/share/zelmora/samples/sample_dxpedition.txt
step "zelmora-cli check --interpolate $sample"
status=0
in_root zelmora-cli check --interpolate "$sample" >"$work/check.out" 2>"$work/check.err" || status=$?
cat "$work/check.out" "$work/check.err"
[ "$status" -eq 0 ] || fail "zelmora-cli check exited $status on the installed sample log"
[ ! -s "$work/check.err" ] || fail "zelmora-cli check reported problems in the installed sample log"
grep -qE '^[1-9][0-9]* QSOs?$' "$work/check.out" ||
  fail "zelmora-cli check did not count the QSOs of the installed sample log"

step "the window under Xvfb and openbox, opening $sample"
cat >"$root/tmp/window.sh" <<'WINDOW'
set -eu
mkdir -p /tmp/fb
mkfifo /tmp/x-ready
# Xvfb takes a free display and writes its number to the pipe once it accepts clients; its
# screen is a file.
Xvfb -screen 0 1280x800x24 -nolisten tcp -fbdir /tmp/fb -displayfd 3 3>/tmp/x-ready 2>/tmp/xvfb.log &
display=$(timeout 30 head -n1 /tmp/x-ready) || { echo "Xvfb did not start" >&2; cat /tmp/xvfb.log >&2; exit 1; }
export DISPLAY=":$display"
openbox >/tmp/openbox.log 2>&1 &
zelmora "$1" >/tmp/zelmora.log 2>&1 &
zelmora_pid=$!
# The title names the log once it is open.
if ! window=$(timeout 60 xdotool search --sync --name "$(basename "$1")" | head -n1); then
  echo "no window titled with $(basename "$1") within 60 s" >&2
  cat /tmp/zelmora.log >&2
  exit 1
fi
echo "title: $(xdotool getwindowname "$window")"
kill -0 "$zelmora_pid"
sleep 1 # let it finish painting the grid
cp /tmp/fb/Xvfb_screen0 /tmp/screen.xwd
WINDOW
in_root sh /tmp/window.sh "$sample" || fail "the installed window did not open $sample"
mkdir -p "$repo/build/package"
shot=$repo/build/package/installed-window.png
convert "xwd:$root/tmp/screen.xwd" "$shot" || fail "cannot convert the screenshot"
echo "check-package: screenshot of the installed window: $shot"
echo "check-package: all checks passed for $deb_name in $((SECONDS - total_started)) s"
