#!/usr/bin/env bash
# Rebuilds the picture generator and rewrites data/images/*.bmp (the reading font letters.bmp, the
# four-colour deck's cards_4.bmp and suits_4.bmp among them), the same eleven
# files drawn at twice the size in data/images/2x, and the menu icons
# data/icons/bubenwunsch_{48,128,256}.png.
#
# Needs cmake, a C++17 compiler, pkg-config and these Debian packages:
#   libcairo2-dev libfreetype-dev zlib1g-dev  (drawing, title font, .gz)
#   console-setup-linux                       (bold 10 x 18 and 16 x 32 pixel fonts)
#   fonts-urw-base35                          (the serif of the title, the sans of the large card indices)
# Run as root, the script installs whichever of them is missing.
# The files are byte-identical on every run; the script generates twice
# and stops if the two runs differ.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ART_BUILD_DIR:-$root/build-art}"
out="$root/data/images"
icons="$root/data/icons"
pixel_font=/usr/share/consolefonts/Uni2-TerminusBold18x10.psf.gz
pixel_font_2x=/usr/share/consolefonts/Uni2-TerminusBold32x16.psf.gz
title_font=/usr/share/fonts/opentype/urw-base35/C059-Bold.otf

packages=(pkg-config libcairo2-dev libfreetype-dev zlib1g-dev console-setup-linux fonts-urw-base35)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "missing packages: ${missing[*]} (install them or run as root)" >&2
    exit 1
  fi
fi

cmake -S "$root/tools" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target make_art >/dev/null

mkdir -p "$out" "$icons"
"$build/make_art" "$out" "$pixel_font" "$title_font" "$pixel_font_2x"
"$build/make_art" --icons "$icons"

again="$(mktemp -d)"
trap 'rm -rf "$again"' EXIT
"$build/make_art" "$again" "$pixel_font" "$title_font" "$pixel_font_2x"
"$build/make_art" --icons "$again"
for f in back back_1 back_2 boxes cards cards_4 font items kartenfeld letters suits_4; do
  cmp -s "$out/$f.bmp" "$again/$f.bmp" || { echo "$f.bmp differs between two runs" >&2; exit 1; }
  cmp -s "$out/2x/$f.bmp" "$again/2x/$f.bmp" || { echo "2x/$f.bmp differs between two runs" >&2; exit 1; }
done
for f in bubenwunsch_48 bubenwunsch_128 bubenwunsch_256; do
  cmp -s "$icons/$f.png" "$again/$f.png" || { echo "$f.png differs between two runs" >&2; exit 1; }
done
echo "data/images: eleven files written (with the four-colour cards_4.bmp and suits_4.bmp and the reading font letters.bmp) and again at twice the size in 2x, data/icons: three icons; second run identical"
