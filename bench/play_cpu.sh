#!/usr/bin/env bash
# play_cpu.sh -- processor time of whole games in the real window, the new view and the classic one side by
# side: each game dealt from the same seed (a preloaded shim gives the seed) and played by the same clicks
# (JA, every card of the hand's first column and three of the second, ZIEHEN, round and round) until its log ends. Printed per game:
# the processor seconds of the game's process from STARTEN to the end, the seconds it took, and the share.
# usage: [BENCH_SCREEN=1920x1080 BENCH_FULL_SCREEN=1] bench/play_cpu.sh build/game/bubenwunsch [rounds] [views]
# views: "0 1" (NEU, then KLASSISCH, the default), or one of them
set -euo pipefail
source "$(dirname "$0")/in_window.sh" "$0" "$@"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/seed.so" "$here/seed_shim.c"
rounds=${2:-2}
views=${3:-0 1}
name() { [ "$1" = 0 ] && echo NEU || echo KLASSISCH; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

play() {        # view seed: one game, its figures on one line
    local view=$1 seed=$2 game=$work/game-$1-$2
    cp -r "$(dirname "$binary")"/. "$game/"
    rm -f "$game/Protokolle/"*
    # no sound, hidden cards, the human begins, five cards, logged: the log tells when the game is over
    printf '0,0,0,%s,5,1,0\r\n' "${BENCH_FULL_SCREEN:-0}" >"$game/data/settings.dat"
    printf '0,0,0,%s\r\n' "$view" >"$game/data/extras.dat"
    BENCH_SEED=$seed LD_PRELOAD="$work/seed.so" SDL_AUDIODRIVER=dummy "$game/bubenwunsch" 2>/dev/null &
    local pid=$! window
    window=$(wait_for_window)
    sleep 1.5                                   # at 2x the pictures for that size are read in the background
    eval "$(xdotool getwindowgeometry --shell "$window")"
    at() { awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600
        printf "%d %d", (w - 800 * s) / 2 + (x + 0.5) * s, (h - 600 * s) / 2 + (y + 0.5) * s }'; }
    press() { xdotool mousemove --window "$window" $(at "$1" "$2") click 1; sleep 0.1; }
    ended() { grep -aqs '^Protokoll Ende' "$game"/Protokolle/Protokoll_1.txt; }
    local before started
    before=$(ticks "$pid")
    started=$(date +%s.%N)
    press 60 120                                # STARTEN
    until ended; do
        press 500 377
        for y in 222 252 282 312 342 372 402 432; do press 125 "$y"; done
        for y in 222 252 282; do press 200 "$y"; done
        press 382 466
        sleep 0.3
    done
    local cpu seconds
    cpu=$(( $(ticks "$pid") - before ))
    seconds=$(echo "$(date +%s.%N) - $started" | bc)
    xdotool key Escape
    wait "$pid" || true
    awk -v v="$(name "$view")" -v s="$seed" -v t="$cpu" -v hz="$(getconf CLK_TCK)" -v w="$seconds" \
        -v m="$(grep -ac '^Der ' "$game"/Protokolle/Protokoll_1.txt)" \
        'BEGIN { printf "%-9s seed %s: %.2f s of processor in %.1f s of play (%.1f %% of a core), %d moves\n", v, s, t / hz, w, 100 * t / (hz * w), m }'
    echo "$view $cpu $seconds" >>"$work/all"
}

binary=$1
echo "screen ${BENCH_SCREEN:-1024x768}, full screen ${BENCH_FULL_SCREEN:-0}"
for round in $(seq 1 "$rounds"); do
    for view in $views; do play "$view" "$round"; done
done
awk -v hz="$(getconf CLK_TCK)" '{ t[$1] += $2; w[$1] += $3 } END {
    for (v in t) printf "%s: %.2f s of processor in %.1f s, %.1f %% of a core\n", v == 0 ? "NEU" : "KLASSISCH", t[v] / hz, w[v], 100 * t[v] / (hz * w[v])
    if ((0 in t) && (1 in t)) printf "NEU against KLASSISCH: %.2f times the processor share\n", (t[0] / w[0]) / (t[1] / w[1]) }' "$work/all"
