#!/usr/bin/env bash
# window_motion.sh -- the real game in the new view (the default) played to its end by clicks: in the
# 800 x 600 window, and full screen at 2x (1600 x 1200), where the cards move over the pictures drawn for
# that size. A card is also dragged onto the pile. Each game is checked through its log.
# Usage: window_motion.sh GAME-BINARY [screen]
set -euo pipefail
binary=$1
source "$(dirname "$0")/launch.sh"
if [ -z "${2:-}" ]; then
    on_screens "1024x768 1600x1200" "$0" "$binary"
    exit 0
fi
screen=$2
export LC_ALL=C
pid=""
work=$(mktemp -d)
trap 'end_and_remove "$work/Protokolle"' EXIT
fail() { echo "FAIL ($screen): $*"; exit 1; }

cp -r "$(dirname "$binary")"/. "$work/"
full=0
[ "$screen" = 1600x1200 ] && full=1
# no sound, hidden cards, the human begins, five cards, logged; no extras.dat: the new view
printf '0,0,0,%d,5,1,0\r\n' "$full" >"$work/data/settings.dat"
rm -f "$work/data/extras.dat" "$work/Protokolle/"*

launch_game "$work/bubenwunsch" "$work/game.out" || fail "the game did not start"
expected_size=800x600
[ "$full" = 1 ] && expected_size=$screen
find_window "${expected_size/x/ x }" "the start"
sleep 1.5                                       # at 2x the pictures for that size are read in the background

move() { xdotool mousemove --window "$window" $(page_point "$1" "$2"); }
press() { move "$1" "$2"; sleep 0.05; xdotool click 1; sleep 0.1; }
log() { ls -t "$work"/Protokolle/Protokoll_*.txt 2>/dev/null | head -n 1; }
count() { local f; f=$(log); if [ -n "$f" ]; then grep -ac "$1" "$f" || true; else echo 0; fi; }
ended() { [ "$(count 'ist das Spiel zu Ende')" -gt 0 ]; }

has_log() { [ -n "$(log)" ]; }
press 60 120                                    # STARTEN
poll 5 has_log || fail "STARTEN logged no game"

# A drag: the first card pressed, carried over the pile and let go there. Laid when it fits, else it goes
# back; either way the game goes on.
move 125 222
xdotool mousedown 1
for p in "150 250" "220 290" "300 330" "370 360"; do move $p; sleep 0.05; done
xdotool mouseup 1
sleep 0.3

# Then clicks alone, as a player makes them: Herz on the wish panel, then the hand's cards from the top until
# one is laid, else ZIEHEN; then the computer's move is awaited (it takes 1.42 s a turn). A card that does
# not fit, or a click in the computer's turn, only sounds its error.
moved() { [ "$(count '^Der Spieler \(legt\|zieht\)')" -gt "$1" ] || ended; }
computer_moved() { [ "$(count '^Der Computer \(legt\|zieht\)')" -gt "$1" ] || ended; }
started=$(date +%s)
until ended; do
    [ $(( $(date +%s) - started )) -lt 360 ] || fail "the game did not end within six minutes"
    kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
    before=$(count '^Der Spieler \(legt\|zieht\)')
    computer=$(count '^Der Computer \(legt\|zieht\)')
    press 286 247                               # Herz, on the wish panel above the pile
    for spot in "125 222" "125 252" "125 282" "125 312" "125 342" "125 372" "125 402" "125 432" \
                "200 222" "200 252" "200 282" "200 312" "200 342" "200 372" "200 402" "200 432"; do
        press $spot
        moved "$before" && break
    done
    moved "$before" || press 382 466            # ZIEHEN
    press 286 247                               # a Bube just laid waits for its wish
    poll 4 computer_moved "$computer" || true
done
laid=$(count '^Der Spieler legt')
echo "$screen: the game in the new view ended after $laid cards laid by the player, $(( $(date +%s) - started )) s"
[ "$laid" -gt 0 ] || fail "no card was ever laid by a click"
grep -aq '^Protokoll Ende' "$(log)" || fail "the log has no end"
xdotool key Escape
poll 5 process_ended "$pid" || fail "Escape did not end the game"
pid=""
