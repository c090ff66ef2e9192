#!/usr/bin/env bash
# pace.sh -- how long 100 frames take in the real game: during a game the lit turn marker pulses, so every
# frame sends its changed tiles to X, and a preloaded shim notes the time of each send.
# usage: bench/pace.sh build/game/bubenwunsch
set -euo pipefail
source "$(dirname "$0")/in_window.sh" "$0" "$@"
with_shim
cp -r "$(dirname "$1")"/. "$work/game/"
printf '0,0,1,0,8,0,0\r\n' > "$work/game/data/settings.dat"   # the computer begins
LD_PRELOAD="$work/shim.so" "$work/game/bubenwunsch" 2> "$work/log" &
pid=$!
window=$(wait_for_window)
xdotool mousemove --window "$window" 60 120 click 1
sleep 3
xdotool key Escape
wait "$pid" || true
# the frames after STARTEN: the last 250 sends before Escape are all game frames
grep '^update' "$work/log" | awk '{print $4}' | tail -n 260 | head -n 250 > "$work/times"
awk '{ t[NR] = $1 } END { for (i = 1; i + 100 <= NR; i += 10) printf "%.1f\n", (t[i + 100] - t[i]) / 1e6 }' "$work/times" |
    sort -n | awk '{ d[NR] = $1 } END {
        printf "100 frames: median %.1f ms, min %.1f ms, max %.1f ms over %d windows\n", d[int((NR + 1) / 2)], d[1], d[NR], NR }'
