#!/usr/bin/env bash
# layers.sh -- the source folders include one another one way only, from the loop on top down to the
# platform layer: a file may include from its own folder or one below it, never from one above.
# Usage: layers.sh SOURCE-FOLDER (the repository's src/)
set -euo pipefail
src=$1
rank() {
    case $1 in
    platform) echo 0 ;; store) echo 1 ;; gfx) echo 2 ;; ui) echo 3 ;; game) echo 4 ;; screens) echo 5 ;; shell) echo 6 ;;
    *) echo -1 ;;
    esac
}
bad=0
for file in "$src"/*/*.h "$src"/*/*.cpp "$src"/*/*.inc; do
    [ -e "$file" ] || continue
    folder=$(basename "$(dirname "$file")")
    own=$(rank "$folder")
    [ "$own" -ge 0 ] || { echo "unknown folder: $folder ($file)"; bad=1; continue; }
    while read -r included; do
        target=${included%%/*}
        [ "$target" != "$included" ] || continue        # a file of its own folder
        other=$(rank "$target")
        if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then
            echo "${file#"$src"/} includes $included from a folder above it"
            bad=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done
[ "$bad" = 0 ] && echo "every include points down"
exit "$bad"
