#!/bin/sh
# Renders the committed PNG icons from the scalable one. Run it by hand after
# changing si.vodogled.Vodogled.svg, so that the build itself needs no SVG tool.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" si.vodogled.Vodogled.svg \
        --output "si.vodogled.Vodogled-$size.png"
done
