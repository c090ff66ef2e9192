#!/usr/bin/env bash
# window_deals.sh BINARY -- two copies of the real game, started in the same moment, deal different games:
# the deal comes from the system's randomness, not from the clock. Each deals with F2 (the human begins,
# five cards), and the pictures of the two hands are compared.
set -euo pipefail
if [ -z "${DEALS_IN_XVFB:-}" ]; then
    DEALS_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1660x640x24" "$0" "$@"
fi
binary=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/launch.sh"
export LC_ALL=C

for copy in 1 2; do
    cp -r "$(dirname "$binary")" "$work/game$copy"
    printf '0,0,0,0,5,0,0\r\n' >"$work/game$copy/data/settings.dat"   # no sound, the human begins, five cards
done
for copy in 1 2; do "$work/game$copy/bubenwunsch" >"$work/game$copy.out" 2>&1 & pids+=($!); done

window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Bubenwunsch$' 2>/dev/null | head -n 1; }
# A copy's window, or the copy ended without one. A copy that met the virtual X server resetting found no
# display (see launch.sh): it is started once more, alone; any other end fails the test.
window_or_end() { window_of "$1" >/dev/null || ! kill -0 "$1" 2>/dev/null; }
windows=()
for copy in 0 1; do
    for attempt in 1 2 3; do
        poll 20 window_or_end "${pids[$copy]}" || fail "copy $((copy + 1)) showed no window: $(cat "$work/game$((copy + 1)).out")"
        window_of "${pids[$copy]}" >/dev/null && break
        status=0
        wait "${pids[$copy]}" || status=$?
        if [ "$status" != 1 ] || ! grep -q "Bubenwunsch: kein Fenster" "$work/game$((copy + 1)).out" || [ "$attempt" = 3 ]; then
            fail "copy $((copy + 1)) ended with exit code $status before its window: $(cat "$work/game$((copy + 1)).out")"
        fi
        echo "   copy $((copy + 1)) found the X server resetting; started again"
        "$work/game$((copy + 1))/bubenwunsch" >"$work/game$((copy + 1)).out" 2>&1 &
        pids[$copy]=$!
    done
    windows+=("$(window_of "${pids[$copy]}")")
done
xdotool windowmove --sync "${windows[0]}" 0 0
xdotool windowmove --sync "${windows[1]}" 830 0
xdotool mousemove 1650 630                      # the pointer over neither game

hand() {  # window file: the human's first card column as a picture
    import -window "$1" -crop 80x300+90+210 +repage -depth 8 "$2" 2>/dev/null
}
for copy in 0 1; do
    xdotool windowfocus --sync "${windows[$copy]}"
    xdotool key --window "${windows[$copy]}" F2
done
sleep 1
for copy in 0 1; do
    poll 10 hand "${windows[$copy]}" "$work/hand$copy.png" || fail "no picture of copy $((copy + 1))"
done
differing=$(compare -metric AE "$work/hand0.png" "$work/hand1.png" null: 2>&1 || true)
echo "pixels that differ between the two hands: $differing"
[ "${differing%% *}" -gt 1000 ] 2>/dev/null || fail "both copies dealt the same hand"
for copy in 0 1; do xdotool key --window "${windows[$copy]}" Escape; done
for p in "${pids[@]}"; do wait "$p" || fail "a copy ended with an error"; done
pids=()
echo "two copies started together dealt two games"
