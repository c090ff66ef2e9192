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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$binary")"/. "$work/"

# The virtual X server resets whenever its last client leaves; a game that connects in that moment finds
# no display, says so and ends with exit code 1. Then it is started once more.
run_once() {   # $1: how to end the game (escape | close)
    local how=$1 pid window="" attempt status
    for attempt in 1 2 3; do
        "$work/bubenwunsch" 2>"$work/game.err" &
        pid=$!
        for _ in $(seq 1 100); do
            window=$(xdotool search --onlyvisible --name '^Bubenwunsch$' 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$window" ] && break
        if kill -0 "$pid" 2>/dev/null; then echo "no window appeared"; kill "$pid"; return 1; fi
        status=0
        wait "$pid" || status=$?
        if [ "$status" != 1 ] || ! grep -q "Bubenwunsch: kein Fenster" "$work/game.err"; then
            echo "the game ended with exit code $status before its window appeared"; return 1
        fi
        echo "the X server was resetting; starting the game again"
    done
    if [ -z "$window" ]; then echo "no display in three starts"; return 1; fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH" != 800 ] || [ "$HEIGHT" != 600 ]; then echo "window is ${WIDTH}x${HEIGHT}"; kill "$pid"; return 1; fi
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
