#!/usr/bin/env bash
# window_speech.sh BINARY -- the real game in a virtual X server speaks through a speech server of the test's
# own (speech_server.sh): F4 switches reading aloud on and off and stores it, STARTEN says the deal, H reads
# the hand, O the table; switched off, the keys say nothing until F4 switches it on again.
set -euo pipefail
if [ -z "${SPEECH_IN_XVFB:-}" ]; then
    SPEECH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
binary=$1
here=$(dirname "$0")
source "$here/launch.sh"
server_pid=""
pid=""
work=$(mktemp -d)
cleanup() {
    end_game
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "-- heard:"; cat "$work/speechd/said.txt" 2>/dev/null || true; exit 1; }

"$here/speech_server.sh" "$work/speechd" >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do [ -S "$work/speechd/speechd.sock" ] && break; sleep 0.1; done
[ -S "$work/speechd/speechd.sock" ] || { cat "$work/server.out"; fail "the speech server did not start"; }
export SPEECHD_ADDRESS="unix_socket:$work/speechd/speechd.sock" SPEECHD_CMD=/bin/false

game=$work/game
cp -r "$(dirname "$binary")" "$game"
printf '0,0,0,0,5,0,0\r\n' >"$game/data/settings.dat"   # no sound, the human begins with five cards
rm -f "$game/data/extras.dat"

heard() { cat "$work/speechd/said.txt" 2>/dev/null || true; }
lines() { heard | wc -l; }
wait_heard() {  # count pattern: line number count matches the extended regular expression, within 10 s
    local _
    for _ in $(seq 1 100); do
        [ "$(lines)" -ge "$1" ] && break
        sleep 0.1
    done
    heard | sed -n "$1p" | grep -Eq "$2" || fail "line $1 is not /$2/"
}
key() { xdotool key --window "$window" "$1"; sleep 0.3; }

launch_game "$game/bubenwunsch" "$game/game.out" || fail "the game did not start"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 795 595
sleep 0.5

key F4
wait_heard 1 '^de\|Vorlesen an$'
[ "$(cat "$game/data/extras.dat")" = $'0,0,1\r' ] || fail "F4 did not store the switch at once"

key h                                          # the menu: H reads nothing
xdotool mousemove --window "$window" 60 120 click 1
sleep 0.3
xdotool mousemove --window "$window" 795 595
wait_heard 2 '^de\|Neues Spiel\. Offene Karte: [A-Za-z]+ [0-9A-Za-zö]+\.$'
# An 8 dealt open skips the human, and the computer takes its turn: after it the table waits for the human.
sleep 2.5
n=$(lines)

card='[A-Z][a-z]+ [0-9A-Za-zö]+'
key h
wait_heard $((n + 1)) "^de\\|Ihre Karten: ($card, ){4,}$card\\.$"
key o
wait_heard $((n + 2)) '^de\|Offene Karte: .*\. Der Computer hat [0-9]+ Karten\.$'

key F4
[ "$(cat "$game/data/extras.dat")" = $'0,0\r' ] || fail "F4 did not store the switch off"
key h
key o
key F4
wait_heard $((n + 3)) '^de\|Vorlesen an$'
sleep 0.5
[ "$(lines)" = $((n + 3)) ] || fail "something was said while reading aloud was off, or after"

xdotool key --window "$window" Escape
status=0
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the game ended with exit code $status"
echo "-- heard:"
heard
