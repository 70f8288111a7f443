#!/usr/bin/env bash
# Renders every icon in src/ to the PNGs beside this script: NAME.png (24x24) and NAME@2x.png
# (48x48); the program icon also to zelmora-64.png and zelmora-256.png, and to the desktop's icon
# theme in hicolor/NxN/apps/io.github.zelmora.Zelmora.png, which the package installs.
#
# Each picture is drawn 16 times larger than its target by rsvg-convert (package librsvg2-bin) and
# then scaled down by ImageMagick's convert (package imagemagick), averaging every 16x16 block
# into one pixel. Debian's ImageMagick has no SVG reader of its own: it hands SVG files to
# rsvg-convert without the density, so `convert -density 384 file.svg` would scale up a
# 24-pixel picture instead.
#
# Usage: data/icons/render.sh [NAME...]   (without names: every SVG in src/)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for tool in rsvg-convert convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "render.sh: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2
    exit 1
  fi
done

render() { # svg size output
  local big=$(($2 * 16))
  if [ "$big" -gt 4096 ]; then
    big=4096 # plenty for the large sizes, and within ImageMagick's memory
  fi
  rsvg-convert --width "$big" --height "$big" --background-color none "$1" |
    convert png:- -filter Box -resize "$2x$2" -depth 8 -strip \
      -define png:exclude-chunks=date,time "$3"
}

if [ $# -eq 0 ]; then
  set -- "$here"/src/*.svg
fi

for arg in "$@"; do
  name=$(basename "$arg" .svg)
  svg="$here/src/$name.svg"
  if [ ! -f "$svg" ]; then
    echo "render.sh: no $svg" >&2
    exit 1
  fi
  render "$svg" 24 "$here/$name.png"
  render "$svg" 48 "$here/$name@2x.png"
  if [ "$name" = zelmora ]; then
    render "$svg" 64 "$here/$name-64.png"
    render "$svg" 256 "$here/$name-256.png"
    for size in 16 22 24 32 48 64 128 256 512; do
      mkdir -p "$here/hicolor/${size}x$size/apps"
      render "$svg" "$size" "$here/hicolor/${size}x$size/apps/io.github.zelmora.Zelmora.png"
    done
  fi
done
