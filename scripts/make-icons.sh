#!/usr/bin/env bash
# Renders the icon packaging/tockly2011.svg to the PNG sizes of the hicolor
# theme with rsvg-convert (librsvg2-bin); the results are committed, so this
# runs only when the drawing changes.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" packaging/tockly2011.svg -o "packaging/icons/tockly2011-$size.png"
done
