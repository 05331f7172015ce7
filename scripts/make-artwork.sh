#!/usr/bin/env bash
# Regenerates korva's own artwork under modules/img/ with ImageMagick (the results are
# committed; the build does not run this).
set -euo pipefail
cd "$(dirname "$0")/../modules/img"
FONT=DejaVu-Sans-Bold
ORANGE='#cf3e00'

# Tray and window icon: an orange K on a dark disc, 16 to 256 pixels.
convert -size 256x256 xc:none \
  -fill '#1a1a1a' -stroke "$ORANGE" -strokewidth 14 -draw 'circle 128,128 128,14' \
  -stroke none -fill "$ORANGE" -font "$FONT" -pointsize 170 -gravity center -annotate +6+4 'K' \
  -define icon:auto-resize=64,48,32,16 logo.ico

# Window background: a dark panel with rounded corners and a faint diagonal sheen.
convert -size 1024x640 gradient:'#202226-#0c0c0e' \
  \( -size 1024x640 xc:none -fill white -draw 'roundrectangle 0,0 1023,639 14,14' \) \
  -alpha off -compose CopyOpacity -composite -strip -define png:compression-level=9 background.png

# Title bar strip with an orange hairline below it.
convert -size 1024x44 xc:'#141416' -fill "$ORANGE" -draw 'rectangle 16,42 1007,43' \
  \( -size 1024x44 xc:none -fill white -draw 'roundrectangle 0,0 1023,60 14,14' \) \
  -compose CopyOpacity -composite -strip titleBar.png

convert -background none -fill white -font "$FONT" -pointsize 18 label:'KORVA' \
  \( -background none -fill "$ORANGE" -font "$FONT" -pointsize 18 label:' K418' \) +append -strip titleLogo.png

convert -background none -fill '#969696' -font DejaVu-Sans -pointsize 11 label:'korva.example.org' -strip www.png

# Start-up logo (group index).
convert -size 360x140 xc:none \
  -fill none -stroke "$ORANGE" -strokewidth 6 -draw 'circle 70,70 70,14' \
  -stroke none -fill "$ORANGE" -font "$FONT" -pointsize 72 -annotate +44+96 'K' \
  -fill white -font "$FONT" -pointsize 54 -annotate +148+92 'KORVA' \
  -fill '#969696' -font DejaVu-Sans -pointsize 16 -annotate +152+122 'gaming mouse utility' \
  -strip skin1/index/powerOn.png
