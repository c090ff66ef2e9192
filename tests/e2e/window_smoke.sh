#!/usr/bin/env bash
# window_smoke.sh -- the real game in a virtual X server: it opens its window, runs, and quits
# with exit code 0 on Escape and on the window's close box, about a quarter second later.
set -euo pipefail
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    SMOKE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
binary=$1
close_window=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$binary")"/. "$work/"

run_once() {   # $1: how to end the game (escape | close)
    local how=$1
    "$work/bubenwunsch" &
    local pid=$!
    local window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --sync --onlyvisible --name '^Bubenwunsch$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then echo "no window appeared"; kill "$pid"; return 1; fi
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
