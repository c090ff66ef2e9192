#!/usr/bin/env bash
# layers.sh -- the source folders include one another one way only, from the loop on top down to the
# platform layer: a file may include from its own folder or one below it, never from one above. At the bottom
# lies the platform's own core; the backends (SDL, the browser, the tests' headless one) stand on it side by
# side, and none includes another. The texts, the rules of the card game and the computer's strategies lie
# just above, so that they can run without the rest of the game. The views' seam (views/view.h, the record of
# functions every view fills) lies under the game and the screens, which call through it; each view's folder
# lies above the screens, whose pieces it draws with, side by side with the other views: none includes
# another. Only the loop above them all chooses one. A folder inside another not named here has its rank.
# Usage: layers.sh SOURCE-FOLDER (the repository's src/)
set -euo pipefail
src=$1
rank() {                                        # the rank of folder $1 into $rank, -1 for none; its name into $named
    local folder=$1
    while :; do
        named=$folder
        case $folder in
        platform) rank=0 ;; platform/sdl | platform/web | platform/headless) rank=1 ;; text) rank=2 ;;
        game/rules) rank=3 ;; game/strategies) rank=4 ;; store) rank=5 ;; gfx) rank=6 ;;
        ui) rank=7 ;; views) rank=8 ;; game) rank=9 ;; screens) rank=10 ;;
        views/classic | views/neu) rank=11 ;; shell) rank=12 ;;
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
    own=$rank ownName=$named
    rank "${included%/*}"
    if [ "$rank" -lt 0 ] || [ "$rank" -gt "$own" ]; then
        echo "$path includes $included from a folder above it"
        bad=1
    elif [ "$rank" = "$own" ] && [ "$named" != "$ownName" ]; then
        echo "$path includes $included from a folder beside it"
        bad=1
    fi
done < <(grep -H '^#include "' "${files[@]}")
[ "$bad" = 0 ] && echo "every include points down"
exit "$bad"
