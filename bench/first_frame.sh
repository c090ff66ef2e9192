#!/usr/bin/env bash
# first_frame.sh -- milliseconds from exec to the loading screen and to the first frame of the menu in a
# real window, over ten starts; the game runs under its own virtual X server with a small preloaded shim.
# usage: bench/first_frame.sh build/game/bubenwunsch
set -euo pipefail
source "$(dirname "$0")/in_window.sh" "$0" "$@"
here=$(cd "$(dirname "$0")" && pwd)
shim=$(mktemp -d)
trap 'rm -rf "$shim"' EXIT
cc -shared -fPIC -O2 -o "$shim/shim.so" "$here/first_frame_shim.c" -ldl
for run in $(seq 1 10); do
    start=$(date +%s%N)
    LD_PRELOAD="$shim/shim.so" "$1" 2> "$shim/log" &
    pid=$!
    for _ in $(seq 1 200); do grep -q "update 2" "$shim/log" 2>/dev/null && break; sleep 0.01; done
    kill "$pid"; wait "$pid" 2>/dev/null || true
    loading=$(awk '$2 == 1 {print $4}' "$shim/log"); menu=$(awk '$2 == 2 {print $4}' "$shim/log")
    echo "start $run: loading screen $(( (loading - start) / 1000000 )) ms, first menu frame $(( (menu - start) / 1000000 )) ms"
done
