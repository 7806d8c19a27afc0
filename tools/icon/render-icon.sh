#!/bin/sh
# Renders the 256 px icon from the vector original. Run after editing the SVG
# and keep both files together (needs rsvg-convert from librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")/../../packaging/icons" && pwd)
rsvg-convert --width 256 --height 256 "$here/vorlan.svg" --output "$here/vorlan-256.png"
echo "wrote $here/vorlan-256.png"
