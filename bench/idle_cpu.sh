#!/usr/bin/env bash
# idle_cpu.sh -- CPU share of the real game in a window, idle for 10 s on the main menu and on the
# game table during the human's turn, read from /proc/PID/stat, and its peak memory. Sound is on, played
# through SDL's dummy audio driver, so the mixer's libraries and its audio thread count too. Runs under its
# own virtual X server.
# usage: [BENCH_SCREEN=1920x1080 BENCH_FULL_SCREEN=1] bench/idle_cpu.sh build/game/bubenwunsch
set -euo pipefail
source "$(dirname "$0")/in_window.sh" "$0" "$@"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp -r "$(dirname "$1")"/. "$game/"
# sound on; human begins, so the table waits for us; BENCH_FULL_SCREEN=1 starts it full screen
printf '1,0,0,%s,5,0,0\r\n' "${BENCH_FULL_SCREEN:-0}" > "$game/data/settings.dat"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
share() {   # pid seconds: percent of one core used over that time, and how often its threads woke
    local before after woke slept
    before=$(ticks "$1"); slept=$(switches "$1"); sleep "$2"; after=$(ticks "$1"); woke=$(switches "$1")
    awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$2" -v w="$((woke - slept))" \
        'BEGIN { printf "%.1f %% of one core, %.0f wakeups a second", t * 100 / (hz * s), w / s }'
}

SDL_AUDIODRIVER=dummy "$game/bubenwunsch" 2>/dev/null &
pid=$!
window=$(wait_for_window)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
page() {        # x y on the page -> the window's point showing it, the page scaled with its aspect kept
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 800 < h / 600 ? w / 800 : h / 600
        printf "%d %d", (w - 800 * s) / 2 + (x + 0.5) * s, (h - 600 * s) / 2 + (y + 0.5) * s }'
}
echo "window: ${WIDTH} x ${HEIGHT}"
xdotool mousemove --window "$window" $(page 400 300)
sleep 1
echo "main menu: $(share "$pid" 10)"
xdotool mousemove --window "$window" $(page 60 120) click 1
sleep 1
xdotool mousemove --window "$window" $(page 600 560)
sleep 1
echo "game table, human's turn: $(share "$pid" 10)"
xdotool mousemove --window "$window" $(page 700 120) click 1   # INFOS, with its click sound
sleep 0.2
xdotool mousemove --window "$window" $(page 400 590)
sleep 5                                 # the audio device closes after a few seconds of silence
echo "info screen at rest, after sounds: $(share "$pid" 10)"
echo "peak memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
xdotool key Escape
wait "$pid"
