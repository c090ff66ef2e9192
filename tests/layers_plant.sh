#!/usr/bin/env bash
# layers_plant.sh -- layers.sh catches an upward include wherever it is planted: in the texts, the rules, the
# computer's strategies, the game's turns, and a folder inside the platform.
# Usage: layers_plant.sh SOURCE-FOLDER (the repository's src/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# file the include is planted in : what it includes
while IFS=: read -r file included; do
    rm -rf "$work/src"
    cp -r "$1" "$work/src"
    mkdir -p "$(dirname "$work/src/$file")"
    printf '#include "%s"\n' "$included" >> "$work/src/$file"
    if out=$(bash "$here/layers.sh" "$work/src"); then
        echo "not caught: $file including $included"
        failed=1
    elif ! grep -qx "$file includes $included from a folder above it" <<<"$out"; then
        echo "caught, but not named: $file including $included: $out"
        failed=1
    fi
done <<'CASES'
game/rules/cards.cpp:store/settings.h
text/texts.cpp:game/rules/cards.h
game/rules/rules.h:game/strategies/strategy.h
game/strategies/normal.cpp:game/opponent.h
game/strategies/strategy.h:game/moves.h
game/human.cpp:screens/menu.h
platform/backend/display_x.cpp:store/sound.h
CASES
[ "$failed" = 0 ] && echo "every planted upward include is caught"
exit "$failed"
