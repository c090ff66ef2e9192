#!/usr/bin/env bash
# layers.sh -- the source folders include one another one way only, from the loop on top down to the
# platform layer: a file may include from its own folder or one below it, never from one above, and no backend
# includes another (the ranks: layer_ranks.sh). layer_calls.sh checks the same of the calls.
# Usage: layers.sh SOURCE-FOLDER (the repository's src/)
set -euo pipefail
src=$1
source "$(dirname "$0")/layer_ranks.sh"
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
