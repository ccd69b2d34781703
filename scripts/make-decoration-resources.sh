#!/bin/bash
# Draws the decoration resources compiled into the program: border frames, backgrounds and
# stencil masks at 300 dpi, and a thumbnail beside every frame, background, stencil, line type
# and shape outline (the two stool outlines have none). The SVG outlines and line types are
# written by hand; this script only draws their thumbnails. The drawn files are committed, so a
# build never runs this script. Needs the ImageMagick command line (package imagemagick).
#
# Usage: scripts/make-decoration-resources.sh   (from anywhere; writes into resources/)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)/resources"
border="$root/stretchImage/border"
background="$root/stretchImage/background"
stencil="$root/stencil"
linetype="$root/linetype"
shapepath="$root/shapepath"

if ! convert -version 2>/dev/null | grep -q ImageMagick; then
    echo "make-decoration-resources: the ImageMagick command line (convert) is needed" >&2
    exit 1
fi

mkdir -p "$border" "$background" "$stencil"
dpi=(-density 300 -units PixelsPerInch)
# No time stamps or other run-dependent chunks, so a second run gives the same bytes.
strip=(-strip -define png:exclude-chunks=date,time)

thumb() { # source, thumbnail
    convert -background white "$1" -flatten -resize 80x80 -quality 85 -strip "$2"
}

# A frame of size px with a band of band px: outer colour, an inner line, transparent centre.
frame() { # file, size, band, outer, line, pattern
    local file="$1" size="$2" band="$3" outer="$4" line="$5" pattern="$6"
    local inner=$((size - band - 1)) lineStart=$((band / 3)) lineEnd=$((size - band / 3 - 1))
    convert -size "${size}x${size}" "$pattern" -fill "$outer" -colorize 60% \
        -fill none -stroke "$line" -strokewidth 4 -draw "rectangle $lineStart,$lineStart $lineEnd,$lineEnd" \
        \( -size "${size}x${size}" xc:white -fill black -draw "rectangle $band,$band $inner,$inner" \) \
        -alpha off -compose CopyOpacity -composite "${dpi[@]}" "${strip[@]}" "PNG32:$file"
}

# Borders: the group ids and numbers of the index file.
index="$border/border.xml"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<xml>'
} > "$index"
image_id=0
border_group() { # group id, name, count, outer colour, line colour, pattern
    local gid="$1" name="$2" count="$3" outer="$4" line="$5" pattern="$6"
    echo "  <group id=\"$gid\" name=\"$name\">" >> "$index"
    for n in $(seq 1 "$count"); do
        local id file
        id=$(printf '%s%02d' "$name" "$n")
        file="$border/$id.png"
        frame "$file" 240 $((48 + 4 * (n % 4))) "$outer" "$line" "$pattern"
        thumb "$file" "$border/${id}_thumb.jpg"
        local slice=$((48 + 4 * (n % 4)))
        echo "    <image id=\"$image_id\" filename=\"$id.png\" sliceX=\"$slice\" sliceY=\"$slice\" offsetTop=\"$((slice - 8))\" offsetBottom=\"$((slice - 8))\" offsetRight=\"$((slice - 8))\" offsetLeft=\"$((slice - 8))\"/>" >> "$index"
        image_id=$((image_id + 1))
    done
    echo '  </group>' >> "$index"
}
border_group 0 vintage 15 '#8a6a45' '#3b2a18' 'pattern:checkerboard'
border_group 1 polaroid 7 '#f4f4f0' '#d0d0c8' 'xc:white'
border_group 2 fabric 6 '#6d7fa8' '#2a3350' 'pattern:crosshatch'
border_group 3 graphic 8 '#202020' '#e04040' 'pattern:vertical'
border_group 4 wood 9 '#9b6b3a' '#5a3a1a' 'pattern:horizontal2'
# The grunge frames of old documents are not shipped; their numbers are skipped.
image_id=$((image_id + 5))
border_group 6 paint 4 '#3c8f5a' '#f0e040' 'pattern:hexagons'
# The photo-strip frames: a white band with the holes of a film strip.
echo '  <group id="7" name="photostrip">' >> "$index"
for n in 1 2 3 4; do
    id=$(printf 'photostrip%02d' "$n")
    file="$border/$id.png"
    frame "$file" 240 40 '#101010' "#$(printf '%02x' $((40 * n)))4040" 'pattern:gray50'
    thumb "$file" "$border/${id}_thumb.jpg"
    echo "    <image filename=\"$id.png\" sliceX=\"40\" sliceY=\"40\" offsetTop=\"36\" offsetBottom=\"36\" offsetRight=\"36\" offsetLeft=\"36\"/>" >> "$index"
done
echo '  </group>' >> "$index"
echo '</xml>' >> "$index"

# Backgrounds: painted through, centre included.
bindex="$background/background.xml"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<xml>'
} > "$bindex"
background_group() { # name, colour, pattern
    local name="$1" colour="$2" pattern="$3"
    echo "  <group name=\"$name\">" >> "$bindex"
    for n in 1 2 3; do
        local id file
        id=$(printf '%s%02d' "$name" "$n")
        file="$background/$id.png"
        convert -size 240x240 "$pattern" -fill "$colour" -colorize $((50 + 10 * n))% \
            -fill none -stroke '#00000060' -strokewidth 6 -draw "rectangle 12,12 227,227" \
            "${dpi[@]}" "${strip[@]}" "PNG32:$file"
        thumb "$file" "$background/${id}_thumb.jpg"
        echo "    <image filename=\"$id.png\" sliceX=\"60\" sliceY=\"60\" offsetTop=\"30\" offsetBottom=\"30\" offsetRight=\"30\" offsetLeft=\"30\"/>" >> "$bindex"
    done
    echo '  </group>' >> "$bindex"
}
background_group basic '#f0f0f0' 'xc:white'
background_group paper '#efe6cf' 'pattern:gray10'
background_group vintage '#c8a070' 'pattern:checkerboard'
background_group shadow '#707070' 'pattern:gray25'
echo '</xml>' >> "$bindex"

# Stencils: grey masks stored with a palette (white keeps the photo, black hides it).
stencil_shape() { # number, draw command
    local file
    file="$stencil/$(printf 'stencil_%02d' "$1").png"
    convert -size 300x300 xc:black -fill white -draw "$2" -colorspace Gray -type Palette \
        "${dpi[@]}" "${strip[@]}" "PNG8:$file"
    thumb "$file" "${file%.png}_thumb.jpg"
}
stencil_shape 1 'circle 150,150 150,10'
stencil_shape 2 'roundrectangle 20,20 279,279 60,60'
stencil_shape 3 'polygon 150,10 290,150 150,290 10,150'
stencil_shape 4 'ellipse 150,150 140,90 0,360'

# Thumbnails of the hand-written outlines and line types.
for file in "$shapepath"/*.svg; do
    case "$(basename "$file")" in stool_*) continue ;; esac
    thumb "$file" "${file%.svg}_thumb.jpg"
done
for file in "$linetype"/*.svg; do
    if [ "$(basename "$file")" = common_35.svg ]; then
        # One line type keeps a PNG thumbnail, the catalogue's fall-back name.
        convert -background white "$file" -flatten -resize 80x80 "${strip[@]}" "${file%.svg}_thumb.png"
    else
        thumb "$file" "${file%.svg}_thumb.jpg"
    fi
done
