#!/usr/bin/env bash
# layer_calls_plant.sh -- layer_calls.sh catches a call planted up the folders wherever it is, declared by hand
# as no include would show it: the store calling the game's moves, the rules using a record of the store, the
# strategies, the texts, the screens calling the shell, the platform's core calling a function only the tests'
# backend has, and the desktop's backend calling the tests'. A call down passes, and so does the core's call of
# the seam.
# Usage: layer_calls_plant.sh C++-COMPILER OBJECT-FILE... (as layer_calls.sh takes them)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cxx=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# the program's part : the file planted : its code : what the check says of it (nothing: it passes)
while IFS='|' read -r target file code expected; do
    object="$work/CMakeFiles/$target.dir/src/$file.o"
    mkdir -p "$(dirname "$object")"
    "$cxx" -std=c++20 -c -x c++ -o "$object" - <<<"$code"
    if out=$(bash "$here/layer_calls.sh" "$@" "$object"); then
        [ -z "$expected" ] || { echo "not caught: $expected"; failed=1; }
    elif [ -z "$expected" ]; then
        echo "caught, but it points down: $file: $out"
        failed=1
    elif ! grep -qxF "$expected" <<<"$out"; then
        echo "caught, but not named: $expected: $out"
        failed=1
    fi
    rm -f "$object"
done <<'CASES'
game_core|store/planted.cpp|void dealCards(); void planted() { dealCards(); }|store/planted.cpp calls dealCards() from game/moves.cpp, a folder above it
game_rules|game/rules/planted.cpp|struct Settings; extern Settings settings; Settings* planted() { return &settings; }|game/rules/planted.cpp uses settings from store/settings.cpp, a folder above it
game_rules|game/strategies/planted.cpp|void opponentNewGame(); void planted() { opponentNewGame(); }|game/strategies/planted.cpp calls opponentNewGame() from game/opponent.cpp, a folder above it
game_rules|text/planted.cpp|void emptyHands(); void planted() { emptyHands(); }|text/planted.cpp calls emptyHands() from game/rules/cards.cpp, a folder above it
game_core|screens/planted.cpp|void startNewGame(); void planted() { startNewGame(); }|screens/planted.cpp calls startNewGame() from shell/gamescreen.cpp, a folder above it
game_core|platform/planted.cpp|namespace headless { int presentCount(); } int planted() { return headless::presentCount(); }|platform/planted.cpp calls headless::presentCount() from platform/headless/display_headless.cpp, a folder above it
bubenwunsch|platform/sdl/planted.cpp|namespace headless { int presentCount(); } int planted() { return headless::presentCount(); }|platform/sdl/planted.cpp calls headless::presentCount() from platform/headless/display_headless.cpp, a folder beside it
game_core|shell/planted.cpp|void dealCards(); void planted() { dealCards(); }|
game_core|platform/planted.cpp|void presentPage(); void planted() { presentPage(); }|
CASES
[ "$failed" = 0 ] && echo "every planted upward call is caught"
exit "$failed"
