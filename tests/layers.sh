#!/usr/bin/env bash
# layers.sh -- the source folders include one another one way only, from the loop on top down to the
# platform layer: a file may include from its own folder or one below it, never from one above. The texts, the
# rules of the card game and the computer's strategies lie just above the platform, so that they can run
# without the rest of the game; a folder inside another not named here has its rank.
# Usage: layers.sh SOURCE-FOLDER (the repository's src/)
set -euo pipefail
src=$1
rank() {                                        # the rank of folder $1 into $rank, -1 for none
    local folder=$1
    while :; do
        case $folder in
        platform) rank=0 ;; text) rank=1 ;; game/rules) rank=2 ;; game/strategies) rank=3 ;; store) rank=4 ;;
        gfx) rank=5 ;; ui) rank=6 ;; game) rank=7 ;; screens) rank=8 ;; shell) rank=9 ;;
        */*) folder=${folder%/*}; continue ;;
        *) rank=-1 ;;
        esac
        return
    done
}
bad=0
mapfile -t files < <(find "$src" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)
for file in "${files[@]}"; do
    path=${file#"$src"/}
    rank "${path%/*}"
    [ "$rank" -ge 0 ] || { echo "unknown folder: ${path%/*} ($file)"; bad=1; }
done
while IFS= read -r line; do
    path=${line%%:#include*}
    path=${path#"$src"/}
    included=${line#*#include \"}
    included=${included%%\"*}
    [[ $included == */* ]] || continue          # a file of its own folder
    rank "${path%/*}"
    own=$rank
    rank "${included%/*}"
    if [ "$rank" -lt 0 ] || [ "$rank" -gt "$own" ]; then
        echo "$path includes $included from a folder above it"
        bad=1
    fi
done < <(grep -H '^#include "' "${files[@]}")
[ "$bad" = 0 ] && echo "every include points down"
exit "$bad"
