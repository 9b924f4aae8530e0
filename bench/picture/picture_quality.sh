#!/usr/bin/env bash
# pcxshape's colours beside ImageMagick's own 256-colour reduction, in one
# run: the bench's four pictures, each resized to 320x200 by ImageMagick;
# that picture is the reference, reduced by `convert IN -resize 320x200!
# -colors 256` and by pcxshape (with --fit stretch, so it is not resized
# again) in each dither mode. One JSON line a picture and mode: the mean
# squared errors against the reference and their ratio, and pcxshape's time.
#   picture_quality.sh BIN_DIR   (BENCH_JSON: where the lines go)
set -euo pipefail
# Both taken as absolute paths before the run moves into its own folder.
bin="$(cd "$1" && pwd)"
out="$(realpath -m "${BENCH_JSON:-/dev/stdout}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The pictures, larger than the screen and of another shape, as people have them.
convert -size 640x480 -seed 7 plasma:fractal plasma.png
convert -size 640x480 xc:'#f4efe4' -strokewidth 4 \
  -stroke '#202020' -fill '#e0b040' -draw 'circle 200,240 320,300' \
  -fill '#3070c0' -draw 'rectangle 360,80 600,330' \
  -fill '#c03838' -draw 'polygon 40,440 170,60 300,440' \
  -fill none -stroke '#208040' -draw 'bezier 20,20 300,200 400,0 620,460' drawing.png
convert -size 640x480 xc:white -fill '#0b3d91' -draw 'circle 320,240 320,40' \
  -fill white -draw 'circle 320,240 320,90' -fill '#fc3d21' -draw 'polygon 150,300 320,120 490,180 340,260' \
  -fill '#0b3d91' -draw 'roundrectangle 230,200 410,280 20,20' logo.png
convert -size 640x480 gradient:'#ff3000-#0030ff' \( -size 480x640 gradient:'#ffffff-#202020' -rotate -90 \) \
  -compose multiply -composite gradient.png

# The mean squared error of two pictures, in 8-bit units (compare's status
# says whether they differ).
mse() { { compare -metric MSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/' | awk '{ printf "%.4f", $1 * 255 * 255 }'; }

for picture in plasma drawing logo gradient; do
  convert "$picture.png" -resize '320x200!' "$picture-ref.png"
  convert "$picture.png" -resize '320x200!' -colors 256 "$picture-im.png"
  im="$(mse "$picture-ref.png" "$picture-im.png")"
  for dither in none fs; do
    start="$(date +%s.%N)"
    "$bin/pcxshape" --fit stretch --dither "$dither" "$picture-ref.png" "$picture-$dither.pcx" >/dev/null
    end="$(date +%s.%N)"
    ours="$(mse "$picture-ref.png" "$picture-$dither.pcx")"
    printf '{"name": "%s %s", "mse": %s, "imagemagick_mse": %s, "ratio": %s, "ms": %s}\n' "$picture" "$dither" \
      "$ours" "$im" "$(awk -v a="$ours" -v b="$im" 'BEGIN { printf "%.4f", a / b }')" \
      "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')" >>"$out"
  done
done
