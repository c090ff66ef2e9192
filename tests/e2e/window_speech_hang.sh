#!/usr/bin/env bash
# window_speech_hang.sh BINARY SILENT_SOCKET -- the real game in a virtual X server with reading aloud stored on
# and a speech server that takes the connection and never answers (silent_socket): the game starts, its keys
# act while the server hangs, and Escape ends it at once.
set -euo pipefail
if [ -z "${SPEECH_IN_XVFB:-}" ]; then
    SPEECH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
binary=$1
silent_socket=$2
here=$(dirname "$0")
work=$(mktemp -d)
silent_pid=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$silent_pid" ] && kill "$silent_pid" 2>/dev/null && wait "$silent_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$work/game/game.out" 2>/dev/null || true; exit 1; }
source "$here/launch.sh"

"$silent_socket" "$work/silent.sock" 60 >"$work/silent.out" 2>&1 &
silent_pid=$!
poll 5 test -S "$work/silent.sock" || fail "the silent socket did not open"
export SPEECHD_ADDRESS="unix_socket:$work/silent.sock" SPEECHD_CMD=/bin/false

game=$work/game
cp -r "$(dirname "$binary")" "$game"
printf '0,0,0,0,5,0,0\r\n' >"$game/data/settings.dat"
printf '0,0,1\r\n' >"$game/data/extras.dat"    # reading aloud stored on

stored() { [ "$(cat "$game/data/extras.dat")" = "$1" ]; }
gone() { ! kill -0 "$pid" 2>/dev/null; }

launch_game "$game/bubenwunsch" "$game/game.out" || fail "the game did not start"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 795 595
# Tab moves the focus in the menu: its label is the first text said, and the game connects to the socket.
xdotool key --window "$window" Tab
poll 5 grep -q taken "$work/silent.out" || fail "the game did not connect to the speech server"
# F4 stores the switch at once, off and on again: the frames go on while the server never answers.
xdotool key --window "$window" F4
poll 2 stored $'0,0\r' || fail "F4 did not switch reading aloud off while the server hangs"
xdotool key --window "$window" F4
poll 2 stored $'0,0,1\r' || fail "F4 did not switch reading aloud on while the server hangs"

start=$(date +%s%N)
xdotool key --window "$window" Escape
poll 2 gone || fail "2 s after Escape the game still runs"
echo "Escape to exit: $(( ($(date +%s%N) - start) / 1000000 )) ms"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the game ended with exit code $status"
