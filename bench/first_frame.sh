#!/usr/bin/env bash
# first_frame.sh -- milliseconds from exec to the loading screen and to the first frame of the menu in a
# real window, each counted when X has taken the pixels; twenty starts, then the medians. The game runs
# under its own virtual X server with a small preloaded shim that ends it after the menu's first frame.
# usage: bench/first_frame.sh build/game/bubenwunsch [starts]
set -euo pipefail
source "$(dirname "$0")/in_window.sh" "$0" "$@"
with_shim
cc -O2 -o "$work/exec_clock" "$here/exec_clock.c"
starts=${2:-20}
for run in $(seq 1 "$starts"); do
    sleep 1                                 # the last start has wholly ended, as when a player starts it
    FIRST_FRAME_STOP=2 LD_PRELOAD="$work/shim.so" "$work/exec_clock" "$1" 2> "$work/log" || true
    loading=$(awk '$1 == "update" && $2 == 1 {print $6}' "$work/log")
    menu=$(awk '$1 == "update" && $2 == 2 {print $6}' "$work/log")
    echo "start $run: loading screen $loading ms, first menu frame $menu ms"
    echo "$loading $menu" >> "$work/all"
done
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f (%.1f-%.1f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
echo "loading screen: median $(awk '{print $1}' "$work/all" | median) ms; first menu frame: median $(awk '{print $2}' "$work/all" | median) ms"
