#!/usr/bin/env bash
# window_sharp.sh -- the real game full screen on a large screen: at 2x (1600 x 1200) and at 1.8x
# (1920 x 1080). Clicks land on the page's controls wherever the page sits; the picture is drawn for that
# size, not made of doubled pixels; F11 goes to the window and back; the menu at rest waits for input.
# usage: window_sharp.sh build/game/bubenwunsch [screen]
set -euo pipefail
binary=$1
if [ -z "${2:-}" ]; then
    for screen in 1600x1200 1920x1080; do
        xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$binary" "$screen"
    done
    exit 0
fi
screen=$2
source "$(dirname "$0")/launch.sh"
pid=""
work=$(mktemp -d)
trap 'end_game; rm -rf "$work"' EXIT
cp -r "$(dirname "$binary")"/. "$work/"
printf '0,0,0,1,5,0,0\r\n' >"$work/data/settings.dat"   # full screen from the start, sound off
fail() { echo "FAIL ($screen): $*"; exit 1; }

launch_game "$work/bubenwunsch" "$work/game.out" || fail "the game did not start"
WIDTH=0 HEIGHT=0
sized() { eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" && [ "$WIDTH x $HEIGHT" = "$1" ]; }
find_window() { # size what: the game's window of that size, focused; the game opens a new one to change
    for _ in $(seq 1 50); do
        # a window that goes while xdotool looks through them all makes it fail: it is asked again
        window=$(xdotool search --onlyvisible --name '^Bubenwunsch$' 2>/dev/null | tail -n 1 || true)
        sized "$1" && break
        sleep 0.1
    done
    sized "$1" || fail "no window of $1 for $2 (the last one is $WIDTH x $HEIGHT)"
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
find_window "${screen/x/ x }" "the full screen the game starts with"
page() {        # x y on the page -> the screen point showing it
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 800 < h / 600 ? w / 800 : h / 600
        printf "%d %d", (w - 800 * s) / 2 + (x + 0.5) * s, (h - 600 * s) / 2 + (y + 0.5) * s }'
}
press() { xdotool mousemove $(page "$1" "$2"); sleep 0.1; xdotool click 1; sleep 0.3; }
settings_are() { [ "$(od -An -c "$work/data/settings.dat" | tr -d ' \n')" = "$1" ]; }

sleep 1.5                                   # the pictures at twice the size are read in the background
press 555 120                               # OPTIONEN
press 500 250                               # SOUND
press 440 550                               # SPEICHERN
settings_are '1,0,0,1,5,0,0\r\n' || fail "the clicks did not reach the options (settings: $(cat -v "$work/data/settings.dat"))"

# Drawn for this size: averaged over 2 x 2 blocks and blown up again, a doubled-pixel picture would come
# back unchanged; the cards and the menu bar do not.
# A black screen gives 0 too.
drawn_for_size() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -filter box -resize 50% -filter point -resize 200% "$work/blocks.png"
    changed=$(compare -metric AE -fuzz 5% "$work/shot.png" "$work/blocks.png" null: 2>&1 || true)
    echo "$screen, $1: $changed of $(( ${screen%x*} * ${screen#*x} )) pixels are finer than 2 x 2 blocks"
    [ "${changed%%.*}" -gt 10000 ] || fail "$1: the picture is made of doubled pixels, or missing"
}
press 60 120                                # STARTEN
xdotool mousemove $(page 795 595)
sleep 0.5
drawn_for_size "the table"

xdotool key F11
find_window "800 x 600" "F11's window"
xdotool key F11
find_window "${screen/x/ x }" "F11's full screen"
drawn_for_size "the table after F11 there and back"   # the new window is drawn into at once

# The menu at rest: the game's threads sleep until input comes, where a frame loop would wake ~100 times a
# second. Then a click acts as ever.
press 525 120                               # OPTIONEN, then ZURUECK: back on the menu
press 560 550
xdotool mousemove $(page 400 590)
sleep 1
woke() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
before=$(woke); sleep 2; after=$(woke)
echo "$screen: $(( after - before )) wakeups in 2 s at rest"
[ $(( after - before )) -lt 100 ] || fail "the menu at rest still draws frame after frame"
press 555 120
press 500 250                               # SOUND off again
press 440 550
settings_are '0,0,0,1,5,0,0\r\n' || fail "a click after the rest did not act"
xdotool key Escape
wait "$pid" || fail "exit code $?"
pid=""
echo "window_sharp passed at $screen"
