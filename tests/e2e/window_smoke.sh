#!/usr/bin/env bash
# window_smoke.sh -- the real game in a virtual X server: it opens its window, runs, and quits
# with exit code 0 on Escape and on the window's close box, about a quarter second later; and without a
# display it says so and ends with exit code 1 instead of running on unseen.
set -euo pipefail
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    SMOKE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
binary=$1
close_window=$2
source "$(dirname "$0")/launch.sh"
pid=""
work=$(mktemp -d)
trap 'end_game; rm -rf "$work"' EXIT
cp -r "$(dirname "$binary")"/. "$work/"

run_once() {   # $1: how to end the game (escape | close)
    local how=$1 window
    launch_game "$work/bubenwunsch" "$work/game.err" || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH" != 800 ] || [ "$HEIGHT" != 600 ]; then echo "window is ${WIDTH}x${HEIGHT}"; end_game; return 1; fi
    sleep 0.5
    kill -0 "$pid" || { echo "the game ended by itself"; return 1; }
    xdotool windowfocus --sync "$window"
    local start=$(date +%s%N)
    if [ "$how" = escape ]; then
        xdotool key Escape
    else
        "$close_window" "$window"
    fi
    local status=0
    wait "$pid" || status=$?
    local ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "$how: exit code $status after $ms ms"
    [ "$status" = 0 ] && [ "$ms" -ge 200 ] && [ "$ms" -lt 3000 ]
}

run_once escape
run_once close

no_display() {
    local status=0 start=$(date +%s%N)
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999 timeout 10 "$work/bubenwunsch" 2>"$work/no-display.err" || status=$?
    local ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "no display: exit code $status after $ms ms: $(tr -d '\n' <"$work/no-display.err" | tail -c 120)"
    [ "$status" = 1 ] && grep -q "Bubenwunsch: kein Fenster" "$work/no-display.err"
}
no_display
