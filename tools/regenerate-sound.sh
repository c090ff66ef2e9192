#!/usr/bin/env bash
# Rebuilds the sound generator and rewrites data/sounds/*.wav.
# Needs only cmake and a C++17 compiler. The files are byte-identical on
# every run; the script generates twice and stops if the two runs differ.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SOUND_BUILD_DIR:-$root/build-sound}"
out="$root/data/sounds"

cmake -S "$root/tools" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target make_sounds >/dev/null

mkdir -p "$out"
"$build/make_sounds" "$out"

again="$(mktemp -d)"
trap 'rm -rf "$again"' EXIT
"$build/make_sounds" "$again" >/dev/null
for f in click swash tada boo score error; do
  cmp -s "$out/$f.wav" "$again/$f.wav" || { echo "$f.wav differs between two runs" >&2; exit 1; }
done
echo "data/sounds: six files written, second run identical"
