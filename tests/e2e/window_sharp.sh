#!/usr/bin/env bash
# window_sharp.sh -- the real game full screen on a large screen: at 2x (1600 x 1200) and at 1.8x
# (1920 x 1080). Clicks land on the page's controls wherever the page sits; the picture is drawn for that
# size, not made of doubled pixels; F11 goes to the window and back; the menu at rest waits for input, and so
# does the table in the human's turn once no input came for a few seconds.
# usage: window_sharp.sh build/game/bubenwunsch [screen]
set -euo pipefail
binary=$1
source "$(dirname "$0")/launch.sh"
if [ -z "${2:-}" ]; then
    on_screens "1600x1200 1920x1080" "$0" "$binary"
    exit 0
fi
screen=$2
pid=""
work=$(mktemp -d)
trap 'end_game; rm -rf "$work"' EXIT
cp -r "$(dirname "$binary")"/. "$work/"
printf '0,0,0,1,5,0,0\r\n' >"$work/data/settings.dat"   # full screen from the start, sound off
fail() { echo "FAIL ($screen): $*"; exit 1; }

launch_game "$work/bubenwunsch" "$work/game.out" || fail "the game did not start"
find_window "${screen/x/ x }" "the full screen the game starts with"
# A click as a hand makes it: the pointer comes to rest, the button is held a moment; what it does is then
# waited for.
press() { xdotool mousemove $(page_point "$1" "$2"); sleep 0.05; xdotool mousedown 1; sleep 0.06; xdotool mouseup 1; sleep 0.05; }
settings_are() { [ "$(od -An -c "$work/data/settings.dat" | tr -d ' \n')" = "$1" ]; }
# shows X Y RGB: the screen point showing page pixel (X, Y) has that colour (hex, as ImageMagick writes it)
shows() {
    local at; at=$(page_point "$1" "$2")
    [ "$(import -window root -crop "1x1+${at% *}+${at#* }" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n 1)" = "#$3" ]
}
options_shown() { shows 300 460 F8F0DA; }   # the options panel's paper, where the menu shows its pattern

poll 20 resting || fail "the menu never came to rest after the start"   # loaded and drawn: clicks count now
press 555 120                               # OPTIONEN
poll 15 options_shown || fail "OPTIONEN did not open the options"
press 500 250                               # SOUND
press 440 550                               # SPEICHERN
poll 15 settings_are '1,0,0,1,5,0,0\r\n' ||
    fail "the clicks did not reach the options (settings: $(cat -v "$work/data/settings.dat"))"

# Drawn for this size: averaged over 2 x 2 blocks and blown up again, a doubled-pixel picture would come
# back unchanged; the cards and the menu bar do not.
# A black screen gives 0 too.
# The pictures at twice the size are read in the background: until they are there, the page is blown up.
finer_than_blocks() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -filter box -resize 50% -filter point -resize 200% "$work/blocks.png"
    changed=$(compare -metric AE -fuzz 5% "$work/shot.png" "$work/blocks.png" null: 2>&1 || true)
    [ "${changed%%.*}" -gt 10000 ]
}
drawn_for_size() {
    poll 30 finer_than_blocks || fail "$1: the picture is made of doubled pixels, or missing ($changed pixels finer)"
    echo "$screen, $1: $changed of $(( ${screen%x*} * ${screen#*x} )) pixels are finer than 2 x 2 blocks"
}
press 60 120                                # STARTEN
xdotool mousemove $(page_point 795 595)
drawn_for_size "the table"

xdotool key F11
find_window "800 x 600" "F11's window"
xdotool key F11
find_window "${screen/x/ x }" "F11's full screen"
drawn_for_size "the table after F11 there and back"   # the new window is drawn into at once

# The menu at rest: the game's threads sleep until input comes, where a frame loop would wake ~100 times a
# second. Then a click acts as ever.
press 525 120                               # OPTIONEN, then ZURUECK: back on the menu
poll 15 options_shown || fail "OPTIONEN did not open the options the second time"
press 560 550
menu_only() { ! options_shown; }
poll 15 menu_only || fail "ZURUECK did not leave the options"
xdotool mousemove $(page_point 400 590)
poll 15 resting || fail "the menu never came to rest"
before=$(woke); sleep 2; after=$(woke)      # a measurement over two seconds, not a wait
echo "$screen: $(( after - before )) wakeups in 2 s at rest"
[ $(( after - before )) -lt 100 ] || fail "the menu at rest still draws frame after frame"
press 555 120
poll 15 options_shown || fail "a click after the rest did not open the options"
press 500 250                               # SOUND off again
press 440 550
poll 15 settings_are '0,0,0,1,5,0,0\r\n' || fail "a click after the rest did not act"

# The table at rest: in the human's turn, three seconds after the last input, the game waits for the player
# as the menu does (the computer's turn, should an 8 come first, and the cards dealt run first); a move of the
# mouse wakes it, and it draws frame by frame again.
press 60 120                                # STARTEN: the human begins
xdotool mousemove $(page_point 795 595)
poll 12 resting || fail "the table never came to rest in the human's turn"
before=$(woke); sleep 2; after=$(woke)      # a measurement over two seconds, not a wait
echo "$screen: $(( after - before )) wakeups in 2 s at rest on the table"
[ $(( after - before )) -lt 100 ] || fail "the table at rest still draws frame after frame"
xdotool mousemove $(page_point 790 590)
! resting || fail "a move of the mouse did not wake the table"
xdotool key Escape
wait "$pid" || fail "exit code $?"
pid=""
echo "window_sharp passed at $screen"
