#!/usr/bin/env bash
# window_keys.sh -- the real game in a virtual X server, played by keys alone with the pointer outside its
# window: F2 deals, the arrows and Return lay cards, Z draws, Return confirms a wish; games are played to
# their end, checked through their logs, until one is won; then the result screen, the name entry and
# ZURUECK by keys, and the name in score.dat; REGELN by R and left by Escape.
# Usage: window_keys.sh GAME-BINARY
set -euo pipefail
if [ -z "${PLAY_IN_XVFB:-}" ]; then
    PLAY_IN_XVFB=1 exec xvfb-run -a -n 141 -s "-screen 0 1280x800x24" "$0" "$@"
fi
binary=$1
export LC_ALL=C
source "$(dirname "$0")/launch.sh"
pid=""
work=$(mktemp -d)
trap 'end_and_remove "$work/game/Protokolle"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/game"
cp -r "$(dirname "$binary")"/. "$work/game/"
# sound on, hidden cards, the human begins, windowed, two cards each, logged; an empty highscore table,
# so that any won game with points reaches the name entry
printf '1,0,0,0,2,1,0\r\n' > "$work/game/data/settings.dat"
: > "$work/game/data/score.dat"
rm -f "$work/game/Protokolle/"*
printf '0,0,0,1\r\n' > "$work/game/data/extras.dat"   # the classic view: its result's first button is the way on

launch_game "$work/game/bubenwunsch" "$work/game/game.out" || fail "the game did not start"
xdotool mousemove 1279 799                      # the pointer stays outside the window all along
eval "$(xdotool getwindowgeometry --shell "$window")"
[ $((X + WIDTH)) -lt 1279 ] || [ $((Y + HEIGHT)) -lt 799 ] || fail "the pointer is not outside the window"
xdotool windowfocus --sync "$window"

# Keys wait in the game's queue and are handled in order, one a frame: nothing waits after sending one.
key() { xdotool key "$@"; }
log() { ls -t "$work"/game/Protokolle/Protokoll_*.txt 2>/dev/null | head -n 1; }
count() { local f; f=$(log); if [ -n "$f" ]; then grep -ac "$1" "$f" || true; else echo 0; fi; }
logs() { ls "$work"/game/Protokolle | wc -l; }
more_logs() { [ "$(logs)" -gt "$1" ]; }
ended() { [ "$(count 'ist das Spiel zu Ende')" -gt 0 ]; }
more_or_ended() { [ "$(count "$1")" -gt "$2" ] || ended; }
# Waits until the log has more lines that match $1 than $2, or the game ended, at most $3 seconds.
wait_for() { poll "$3" more_or_ended "$1" "$2"; }

# One human turn: try the hand's cards from the first with Return, else draw with Z. A card that fits is
# in the log within a frame or two; one that does not leaves no line, so each try waits a short while for
# its line and then goes on to the next card.
human_turn() {
    local laid=0 before i
    before=$(count '^Der Spieler legt')
    key Home
    for i in $(seq 1 12); do
        key Return
        if wait_for '^Der Spieler legt' "$before" 0.3; then
            laid=$(count '^Der Spieler legt')
            [ "$laid" -gt "$before" ] && break
            return 0                            # the game ended
        fi
        key Right
    done
    if [ "$laid" -gt "$before" ]; then
        # A Bube asks for a wish, JA answers it; the end is logged in the frame of the last card, so a Bube
        # laid last shows the result instead and gets no Return.
        grep -a '^Der Spieler legt' "$(log)" | tail -n 1 | grep -q 'Bube\.' || return 0
        ended && return
        local wishes
        wishes=$(count '^Der Spieler w.nscht sich')
        key Return
        wait_for '^Der Spieler w.nscht sich' "$wishes" 5 || fail "JA did not take the wish"
    else
        key z
    fi
}

won=0
for game in $(seq 1 30); do                    # a game of two cards each is lost often: 30 make a win all but sure
    echo "-- game $game"
    logs=$(logs)
    key F2
    poll 5 more_logs "$logs" || fail "F2 dealt no game"
    wait_for 'Protokoll Start' 0 5 || fail "F2 dealt no game"
    for turn in $(seq 1 60); do
        ended && break
        computer=$(count '^Der Computer \(legt\|zieht\)')
        human_turn
        ended && break
        wait_for '^Der Computer \(legt\|zieht\)' "$computer" 5 || true
    done
    ended || fail "game $game did not end in 60 turns"
    # An open 8 and the computer's own 8 can skip the human until the computer's two cards are gone: such a
    # game gives the keys no turn. Any other game the human ended without a move means the keys went unheard.
    grep -aq 'Der Spieler legt\|Der Spieler zieht\|Der Spieler wird aufgrund einer 8' "$(log)" ||
        fail "the human never moved in game $game"
    if grep -aq 'Der Spieler hat mit [1-9][0-9]* Punkten das Spiel gewonnen' "$(log)"; then won=1; break; fi
    key Return                                  # the result screen (up in the frame of the end): ZURUECK
done
[ "$won" = 1 ] || fail "no game of thirty was won"
grep -aq 'Der Spieler konnte sich sogar in den Highscore eintragen' "$(log)" || fail "the won game did not qualify"

key Return                                      # the result screen's first button: HIGHSCORE
xdotool type --delay 60 "Tasten"
key Return                                      # stores the name
named() { grep -q '^"Tasten",[1-9]' "$work/game/data/score.dat"; }
poll 5 named || fail "the name was not stored: $(cat "$work/game/data/score.dat")"
key Return                                      # ZURUECK
key F1                                          # the panel of keys, closed by Escape without quitting
key Escape
# The key help's Escape and the next key are handled in order: when F4 has stored reading aloud, the
# Escape before it was handled and left the game running.
key F4
poll 5 grep -q '^0,0,1' "$work/game/data/extras.dat" || fail "Escape in the key help quit the game"
key r                                           # REGELN, turned a page on; its Escape goes back, not out
key Next
key Escape
key F4
poll 5 grep -q '^0,0,0' "$work/game/data/extras.dat" || fail "Escape on REGELN quit the game"
key Escape
poll 3 process_ended "$pid" || fail "Escape did not quit"
pid=""
echo "window_keys passed: $game games by keys, the last won and named in score.dat"
