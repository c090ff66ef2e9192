#!/usr/bin/env bash
# window_keys.sh -- the real game in a virtual X server, played by keys alone with the pointer outside its
# window: F2 deals, the arrows and Return lay cards, Z draws, Return confirms a wish; games are played to
# their end, checked through their logs, until one is won; then the result screen, the name entry and
# ZURUECK by keys, and the name in score.dat.
# Usage: window_keys.sh GAME-BINARY
set -euo pipefail
if [ -z "${PLAY_IN_XVFB:-}" ]; then
    PLAY_IN_XVFB=1 exec xvfb-run -a -n 141 -s "-screen 0 1280x800x24" "$0" "$@"
fi
binary=$1
export LC_ALL=C SDL_AUDIODRIVER=dummy
source "$(dirname "$0")/launch.sh"
pid=""
work=$(mktemp -d)
finish() {
    local status=$?
    end_game
    if [ "$status" != 0 ]; then
        echo "-- logs of the failed run:"; cat "$work"/game/Protokolle/*.txt 2>/dev/null | tr -d '\r' | tail -n 40
    fi
    rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/game"
cp -r "$(dirname "$binary")"/. "$work/game/"
# sound on, hidden cards, the human begins, windowed, two cards each, logged; an empty highscore table,
# so that any won game with points reaches the name entry
printf '1,0,0,0,2,1,0\r\n' > "$work/game/data/settings.dat"
: > "$work/game/data/score.dat"
rm -f "$work/game/data/extras.dat" "$work/game/Protokolle/"*

launch_game "$work/game/bubenwunsch" "$work/game/game.out" || fail "the game did not start"
xdotool mousemove 1279 799                      # the pointer stays outside the window all along
eval "$(xdotool getwindowgeometry --shell "$window")"
[ $((X + WIDTH)) -lt 1279 ] || [ $((Y + HEIGHT)) -lt 799 ] || fail "the pointer is not outside the window"
xdotool windowfocus --sync "$window"

key() { xdotool key "$@"; sleep 0.12; }
log() { ls -t "$work"/game/Protokolle/Protokoll_*.txt 2>/dev/null | head -n 1; }
count() { local f; f=$(log); if [ -n "$f" ]; then grep -ac "$1" "$f" || true; else echo 0; fi; }
ended() { [ "$(count 'ist das Spiel zu Ende')" -gt 0 ]; }
# Waits until the log has more lines that match $1 than $2, at most $3 seconds.
wait_for() {
    local i
    for i in $(seq 1 $(($3 * 10))); do
        [ "$(count "$1")" -gt "$2" ] && return 0
        ended && return 0
        sleep 0.1
    done
    return 1
}

# One human turn: try the hand's cards from the first with Return, else draw with Z.
human_turn() {
    local laid before i
    before=$(count '^Der Spieler legt')
    key Home
    for i in $(seq 1 12); do
        key Return
        laid=$(count '^Der Spieler legt')
        [ "$laid" -gt "$before" ] && break
        ended && return
        key Right
    done
    if [ "$laid" -gt "$before" ]; then
        sleep 0.2
        ended && return                         # the last card: the result screen is up, not a wish
        key Return                              # JA, when the card was a Bube; an error sound otherwise
    else
        key z
    fi
}

won=0
for game in $(seq 1 12); do
    echo "-- game $game"
    key F2
    wait_for 'Protokoll Start' 0 5 || fail "F2 dealt no game"
    for turn in $(seq 1 60); do
        ended && break
        computer=$(count '^Der Computer \(legt\|zieht\)')
        human_turn
        ended && break
        wait_for '^Der Computer \(legt\|zieht\)' "$computer" 5 || true
    done
    ended || fail "game $game did not end in 60 turns"
    grep -aq 'Der Spieler legt\|Der Spieler zieht' "$(log)" || fail "the human never moved in game $game"
    if grep -aq 'Der Spieler hat mit [1-9][0-9]* Punkten das Spiel gewonnen' "$(log)"; then won=1; break; fi
    sleep 0.3
    key Return                                  # the result screen: ZURUECK to the menu
    sleep 0.3
done
[ "$won" = 1 ] || fail "no game of twelve was won"
grep -aq 'Der Spieler konnte sich sogar in den Highscore eintragen' "$(log)" || fail "the won game did not qualify"

sleep 0.5
key Return                                      # the result screen's first button: HIGHSCORE
sleep 0.3
xdotool type --delay 60 "Tasten"
key Return                                      # stores the name
sleep 0.3
grep -q '^"Tasten",[1-9]' "$work/game/data/score.dat" || fail "the name was not stored: $(cat "$work/game/data/score.dat")"
key Return                                      # ZURUECK
key F1                                          # the panel of keys, closed by Escape without quitting
key Escape
sleep 0.3
kill -0 "$pid" || fail "Escape in the key help quit the game"
key Escape
for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Escape did not quit"
pid=""
echo "window_keys passed: $game games by keys, the last won and named in score.dat"
