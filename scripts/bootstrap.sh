#!/usr/bin/env bash
# Installs every package Zelmora needs to build, run and test, from Debian's registry.
# Run as root (or with sudo available) on Debian 12. Does nothing when all is installed.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # the code style check
  clang-format-14
  # the sanitizer build and the fuzz targets: clang with its sanitizer runtimes and libFuzzer
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  # Qt 6 (Core, Widgets, Network, Test, Xml, platform plugins, TLS) and QScintilla
  qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
  # passwords in the desktop's secret store; a real store and a private D-Bus session for its tests
  qtkeychain-qt6-dev gnome-keyring dbus-daemon dbus-bin libsecret-tools
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # headless window runs (with a window manager, as an operator has one), screenshots and fonts
  xvfb xauth x11-utils xdotool openbox imagemagick librsvg2-bin fonts-liberation fonts-liberation2 fonts-dejavu-core
  # real peers for the upload tests: TLS certificates, local servers, TQSL
  openssl python3 trustedqsl
  # the Debian package: its tools and checks, and a clean Debian root to install it in
  dpkg-dev fakeroot file lintian desktop-file-utils appstream mmdebstrap
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
