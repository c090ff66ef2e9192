#!/usr/bin/env bash
# window_ground.sh -- no black bars: full screen on a 16:9 (1920 x 1080) and a 16:10 (1920 x 1200) screen,
# and a window made wider than 4:3, show the background's damask from the page to the edges; a press there
# does nothing (not even close the key help, which any press on the page closes).
# usage: window_ground.sh build/game/bubenwunsch build/tests/screen_probe [screen]
set -euo pipefail
binary=$1
probe=$2
source "$(dirname "$0")/launch.sh"
if [ -z "${3:-}" ]; then
    on_screens "1920x1080 1920x1200" "$0" "$binary" "$probe"
    exit 0
fi
screen=$3
pid=""
work=$(mktemp -d)
trap 'end_and_remove "$work/Protokolle"' EXIT
cp -r "$(dirname "$binary")"/. "$work/"
printf '0,0,0,1,5,0,0\r\n' >"$work/data/settings.dat"   # full screen from the start, sound off
fail() { echo "FAIL ($screen): $*"; exit 1; }

launch_game "$work/bubenwunsch" "$work/game.out" || fail "the game did not start"
shot() { import -window "$window" "$work/shot.ppm" 2>/dev/null; }
ground_shown() { shot && "$probe" ground "$work/shot.ppm" "$work/data/images/back.bmp" >"$work/ground.txt"; }
# the colour of window pixel (X, Y) in the last shot
colour() { "$probe" pixel "$work/shot.ppm" "$1" "$2"; }

find_window "${screen/x/ x }" "the full screen the game starts with"
poll 20 resting || fail "the menu never came to rest after the start"
poll 15 ground_shown || fail "beside the page: $(cat "$work/ground.txt")"
echo "$screen, full screen: $(cat "$work/ground.txt")"

# The key help open; a press in the ground beside the page, level with STARTEN, leaves it open; one on the
# page closes it.
mid_x=$(( WIDTH / 2 )); mid_y=$(( HEIGHT / 2 ))
xdotool mousemove $(( WIDTH / 2 + 300 )) $(( HEIGHT - 20 ))   # the game's pointer away from the middle
sleep 0.3
shot; menu=$(colour $mid_x $mid_y)
xdotool key F1
help_open() { shot && [ "$(colour $mid_x $mid_y)" != "$menu" ]; }
poll 15 help_open || fail "F1 showed no key help"
helped=$(colour $mid_x $mid_y)
side=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600; printf "%d %d", (w - 800 * s) / 4, (h - 600 * s) / 2 + 120 * s }')
xdotool mousemove $side; sleep 0.05; xdotool mousedown 1; sleep 0.06; xdotool mouseup 1
sleep 0.5
shot
[ "$(colour $mid_x $mid_y)" = "$helped" ] || fail "a press beside the page closed the key help"
help_closed() { shot && [ "$(colour $mid_x $mid_y)" = "$menu" ]; }
xdotool mousemove $(( WIDTH / 2 + 300 )) $(( HEIGHT - 20 )); sleep 0.05; xdotool mousedown 1; sleep 0.06; xdotool mouseup 1
poll 15 help_closed || fail "a press on the page did not close the key help"

# A window wider than 4:3: F11, then the window made 1000 x 600.
xdotool key F11
find_window "800 x 600" "F11's window"
xdotool windowsize --sync "$window" 1000 600 2>/dev/null || true
poll 15 sized "1000 x 600" || fail "the window did not take 1000 x 600 (it is $WIDTH x $HEIGHT)"
poll 15 ground_shown || fail "beside the page in a window of 1000 x 600: $(cat "$work/ground.txt")"
echo "$screen, a window of 1000 x 600: $(cat "$work/ground.txt")"
xdotool key Escape
wait "$pid" || fail "exit code $?"
pid=""
echo "window_ground passed at $screen"
