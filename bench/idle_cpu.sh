#!/usr/bin/env bash
# idle_cpu.sh -- CPU share and wakeups of the real game in a window, and of the X server that shows it, at
# rest: on the main menu, on the game table during the human's turn (in each view, NEU and KLASSISCH), and
# on the info screen after sounds, read per thread from /proc/PID/task/*/schedstat and the voluntary context
# switches; and the game's peak memory. Each figure is taken over 10 s, from 5 s after the last input on: three quiet
# seconds let a screen rest, and the audio device closes after four silent ones. Sound is on, played through
# SDL's dummy audio driver, so the mixer's libraries and its audio thread count too. Runs under its own
# virtual X server.
# usage: [BENCH_SCREEN=1920x1080 BENCH_FULL_SCREEN=1] bench/idle_cpu.sh build/game/bubenwunsch [views]
# views: "0 1" (NEU, then KLASSISCH, the default), or one of them
set -euo pipefail
source "$(dirname "$0")/in_window.sh" "$0" "$@"
binary=$1
views=${2:-0 1}
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
xserver=$(pgrep -P "$PPID" -x Xvfb | head -n 1)   # xvfb-run started it beside this script

# Per thread, "tid nanoseconds-on-a-core wakeups" (voluntary context switches).
threads() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" 'FNR == 1 && FILENAME ~ /schedstat$/ {ns = $1}
            /^voluntary_ctxt_switches/ {print tid, ns, $2}' "$task/schedstat" "$task/status" 2>/dev/null || true
    done
}
# The change from the first to the second snapshot, over the threads in both: one that starts or ends
# meanwhile (the mixer's, the pictures' reader) would count all it ever did, or take it away.
change() { awk 'NR == FNR {ns[$1] = $2; w[$1] = $3; next} ($1 in ns) {t += $2 - ns[$1]; n += $3 - w[$1]}
               END {printf "%.0f %d", t, n}' "$1" "$2"; }
share() {   # seconds: percent of one core the game and the X server used over that time, how often they woke
    threads "$pid" >"$work/game.0"; threads "$xserver" >"$work/x.0"
    sleep "$1"
    threads "$pid" >"$work/game.1"; threads "$xserver" >"$work/x.1"
    read -r t w < <(change "$work/game.0" "$work/game.1")
    read -r xt xw < <(change "$work/x.0" "$work/x.1")
    awk -v t="$t" -v w="$w" -v xt="$xt" -v xw="$xw" -v s="$1" 'BEGIN {
        printf "game %.3f %% of one core, %.1f wakeups a second; X server %.3f %%, %.1f wakeups a second",
               t * 100 / (1e9 * s), w / s, xt * 100 / (1e9 * s), xw / s }'
}
name() { [ "$1" = 0 ] && echo NEU || echo KLASSISCH; }

for view in $views; do
    game=$work/game-$view
    mkdir -p "$game"
    cp -r "$(dirname "$binary")"/. "$game/"
    # sound on; human begins, so the table waits for us; BENCH_FULL_SCREEN=1 starts it full screen
    printf '1,0,0,%s,5,0,0\r\n' "${BENCH_FULL_SCREEN:-0}" >"$game/data/settings.dat"
    printf '0,0,0,%s\r\n' "$view" >"$game/data/extras.dat"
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
    echo "$(name "$view"), window ${WIDTH} x ${HEIGHT}"
    xdotool mousemove --window "$window" $(page 400 300)
    sleep 5
    echo "  main menu:                  $(share 10)"
    xdotool mousemove --window "$window" $(page 60 120) click 1   # STARTEN, with its click sound
    sleep 0.2
    xdotool mousemove --window "$window" $(page 600 560)
    sleep 5
    echo "  game table, human's turn:   $(share 10)"
    xdotool mousemove --window "$window" $(page 700 120) click 1   # INFOS, with its click sound
    sleep 0.2
    xdotool mousemove --window "$window" $(page 400 590)
    sleep 5
    echo "  info screen, after sounds:  $(share 10)"
    echo "  peak memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
    xdotool key Escape
    wait "$pid"
    pid=""
done
