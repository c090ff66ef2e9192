#!/usr/bin/env bash
# layers_plant.sh -- layers.sh catches an upward include wherever it is planted: in the texts, the rules, the
# computer's strategies, the game's turns, the platform's core and a folder inside the platform; and a backend
# that includes another's header.
# Usage: layers_plant.sh SOURCE-FOLDER (the repository's src/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# file the include is planted in : what it includes : where that lies (above unless said)
while IFS=: read -r file included where; do
    rm -rf "$work/src"
    cp -r "$1" "$work/src"
    mkdir -p "$(dirname "$work/src/$file")"
    printf '#include "%s"\n' "$included" >> "$work/src/$file"
    if out=$(bash "$here/layers.sh" "$work/src"); then
        echo "not caught: $file including $included"
        failed=1
    elif ! grep -qx "$file includes $included from a folder ${where:-above} it" <<<"$out"; then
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
platform/render.cpp:platform/sdl/window_sdl.h
platform/backend.h:platform/headless/headless.h
platform/web/display_web.cpp:platform/sdl/window_sdl.h:beside
platform/headless/sound_headless.cpp:platform/web/web.h:beside
CASES
[ "$failed" = 0 ] && echo "every planted upward include is caught"
exit "$failed"
