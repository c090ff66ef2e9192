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
socket_there() { [ -S "$work/speechd/speechd.sock" ]; }
poll 10 socket_there || { cat "$work/server.out"; fail "the speech server did not start"; }
export SPEECHD_ADDRESS="unix_socket:$work/speechd/speechd.sock" SPEECHD_CMD=/bin/false

game=$work/game
cp -r "$(dirname "$binary")" "$game"
printf '0,0,0,0,5,0,0\r\n' >"$game/data/settings.dat"   # no sound, the human begins with five cards
rm -f "$game/data/extras.dat"

heard() { cat "$work/speechd/said.txt" 2>/dev/null || true; }
lines() { heard | wc -l; }
at_least() { [ "$(lines)" -ge "$1" ]; }
wait_heard() {  # count pattern: line number count matches the extended regular expression, within 10 s
    poll 10 at_least "$1" || true
    heard | sed -n "$1p" | grep -Eq "$2" || fail "line $1 is not /$2/"
}
# Keys wait in the game's queue and are handled in order, one a frame: nothing waits after sending one.
key() { xdotool key --window "$window" "$1"; }
extras_are() { [ "$(od -An -c "$game/data/extras.dat" 2>/dev/null | tr -d ' \n')" = "$1" ]; }
# After the deal the table waits for the human once the last line said is none that more lines follow: an 8
# skips the human (a skip, then the computer's move), a 7 laid makes the human draw two, a Bube is followed
# by its wish; a Bube dealt open asks the human for one.
humans_turn() {
    local last; last=$(heard | tail -n 1)
    case $last in
    *"Neues Spiel. Offene Karte: "*" 8."*) return 1 ;;
    *"Neues Spiel."*|*"Der Spieler muss aufgrund einer 7"*|*"Der Computer zieht eine Karte."*) return 0 ;;
    *"w"?"nscht sich"*|*"Welche Farbe w"?"nschen Sie sich?"*) return 0 ;;
    *"Der Computer legt die Karte "*" 7."|*"Der Computer legt die Karte "*" 8."|*"Der Computer legt die Karte "*" Bube.") return 1 ;;
    *"Der Computer legt die Karte "*) return 0 ;;
    esac
    return 1
}

launch_game "$game/bubenwunsch" "$game/game.out" || fail "the game did not start"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 795 595
poll 10 resting || fail "the menu never came to rest after the start"

key F4
wait_heard 1 '^de\|Vorlesen an$'
poll 5 extras_are '0,0,1\r\n' || fail "F4 did not store the switch at once"

key h                                          # the menu: H reads nothing
xdotool mousemove --window "$window" 60 120 mousedown 1
sleep 0.03
xdotool mouseup 1 mousemove --window "$window" 795 595
wait_heard 2 '^de\|Neues Spiel\. Offene Karte: [A-Za-z]+ [0-9A-Za-zö]+\.$'
poll 10 humans_turn || fail "the table never waited for the human"
n=$(lines)

card='[A-Z][a-z]+ [0-9A-Za-zö]+'
key h
wait_heard $((n + 1)) "^de\\|Ihre Karten: ($card, ){4,}$card\\.$"
key o
wait_heard $((n + 2)) '^de\|Offene Karte: .*\. Der Computer hat [0-9]+ Karten\.$'

key F4
poll 5 extras_are '0,0\r\n' || fail "F4 did not store the switch off"
key h
key o
key F4
wait_heard $((n + 3)) '^de\|Vorlesen an$'
# Whatever H and O had said while reading aloud was off would stand before "Vorlesen an"; after it, Escape
# goes through the same queue, so a line said after the switch would be heard before the game ends.


xdotool key --window "$window" Escape
status=0
poll 5 process_ended "$pid" || true
wait "$pid" || status=$?
[ "$(lines)" = $((n + 3)) ] || fail "something was said while reading aloud was off, or after"
pid=""
[ "$status" = 0 ] || fail "the game ended with exit code $status"
echo "-- heard:"
heard
