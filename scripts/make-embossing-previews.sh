#!/bin/sh
# Draws the embossing preview pictures: a swatch of each cover material with a raised band and
# a monogram frame in each embossing colour the material allows. Needs ImageMagick's convert.
set -e
out="$(dirname "$0")/../resources/embossing"
mkdir -p "$out"
# material id, base colour, grain colour
materials="linen-grey:#8a8d90:#7c7f82 leather-black:#1e1c1b:#2a2827"
# colour id, ink colour
colors_linen_grey="gold:#c9a23f silver:#c0c0c0"
colors_leather_black="gold:#c9a23f silver:#c0c0c0 blind:#141312"
for material in $materials; do
    id=${material%%:*}; rest=${material#*:}; base=${rest%%:*}; grain=${rest#*:}
    list=$(echo "$id" | tr '-' '_')
    eval colors=\$colors_$list
    for color in $colors; do
        cid=${color%%:*}; ink=${color#*:}
        convert -size 240x120 "xc:$base" \
            -seed 7 -attenuate 0.35 +noise Uniform -fill "$grain" -colorize 0 \
            -stroke "$ink" -strokewidth 3 -fill none -draw "roundrectangle 70,20 170,100 8,8" \
            -stroke none -fill "$ink" -draw "rectangle 90,56 150,64" -draw "circle 120,40 120,34" \
            -draw "circle 120,80 120,74" -quality 88 -strip "$out/${id}_${cid}.jpg"
    done
done
