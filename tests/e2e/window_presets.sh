#!/usr/bin/env bash
# window_presets.sh -- one whole game by keys in the real window under each of the house rules' presets KNEIPE
# and FAMILIE, and under EIGENE with every switch on: F2 deals, Return and the arrows lay, Z draws (or keeps a
# drawn card), M says Mau, Return takes a wish. Each game's log names its house rules in its header and ends
# with a winner, whichever side the deal favours. A game's length is the deal's luck: the three are played at
# once, each in a virtual X server of its own.
# Usage: window_presets.sh GAME-BINARY (each game: window_presets.sh GAME-BINARY PRESET in its X server)
set -euo pipefail
if [ -z "${PLAY_IN_XVFB:-}" ]; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    runs=()
    for preset in KNEIPE FAMILIE EIGENE; do
        display=$(( 143 + 3 * ${#runs[@]} ))
        PLAY_IN_XVFB=1 xvfb-run -a -n "$display" -s "-screen 0 1280x800x24" "$0" "$1" "$preset" \
            >"$out/$preset" 2>&1 &
        runs+=($!)
    done
    status=0
    for run in "${runs[@]}"; do wait "$run" || status=1; done
    cat "$out"/KNEIPE "$out"/FAMILIE "$out"/EIGENE
    [ "$status" = 0 ] || { echo "FAIL: a game under a preset failed"; exit 1; }
    echo "window_presets passed: a whole game by keys under KNEIPE, FAMILIE and EIGENE with every switch on"
    exit 0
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
# hidden cards, the human begins, windowed, two cards each, logged
printf '1,0,0,0,2,1,0\r\n' > "$work/game/data/settings.dat"

key() { xdotool key "$@"; }
log() { ls -t "$work"/game/Protokolle/Protokoll_*.txt 2>/dev/null | head -n 1; }
count() { local f; f=$(log); if [ -n "$f" ]; then grep -ac "$1" "$f" || true; else echo 0; fi; }
ended() { [ "$(count 'ist das Spiel zu Ende')" -gt 0 ]; }
more_or_ended() { [ "$(count "$1")" -gt "$2" ] || ended; }
wait_for() { poll "$3" more_or_ended "$1" "$2"; }

# One human turn: the hand's cards tried from the first with Return (a card that does not fit leaves no
# line), six at most, else Z: a card that fits and goes untried only makes the game a turn longer. M after a card laid says Mau when it is due and does nothing otherwise.
human_turn() {
    local before wishes
    before=$(count '^Der Spieler legt')
    key Home
    for _ in $(seq 1 6); do
        key Return
        if wait_for '^Der Spieler legt' "$before" 0.25; then
            [ "$(count '^Der Spieler legt')" -gt "$before" ] || return 0   # the game ended
            key m
            grep -a '^Der Spieler legt' "$(log)" | tail -n 1 | grep -q 'Bube\.' || return 0
            ended && return 0                   # a Bube laid last shows the result, no wish
            wishes=$(count '^Der Spieler w.nscht sich')
            key Return
            wait_for '^Der Spieler w.nscht sich' "$wishes" 5 || fail "JA did not take the wish"
            return 0
        fi
        key Right
    done
    key z
}

# play_preset NAME EXTRAS HEADER: one game under the extras.dat line EXTRAS (the classic view); its log's
# header must hold HEADER (a pattern).
play_preset() {
    local name=$1 computer started
    started=$(date +%s)
    rm -f "$work/game/Protokolle/"*
    printf '%s\r\n' "$2" > "$work/game/data/extras.dat"
    launch_game "$work/game/bubenwunsch" "$work/game/game.out" || fail "the game did not start for $name"
    xdotool mousemove 1279 799                  # the pointer outside the window: keys alone
    xdotool windowfocus --sync "$window"
    key F2
    poll 5 log >/dev/null || fail "F2 dealt no game under $name"
    wait_for 'Protokoll Start' 0 5 || fail "F2 dealt no game under $name"
    for _ in $(seq 1 60); do
        ended && break
        computer=$(count '^Der Computer \(legt\|zieht\)')
        human_turn
        ended && break
        wait_for '^Der Computer \(legt\|zieht\)' "$computer" 5 || true
    done
    ended || fail "the game under $name did not end in 60 turns"
    tr -d '\r' <"$(log)" | grep -aq "^ + Hausregeln: $3\$" ||
        fail "the log under $name does not name its house rules: $(grep -a Hausregeln "$(log)" || echo none)"
    grep -aq 'Der Spieler hat mit [0-9]* Punkten das Spiel gewonnen\.\|Leider hat der Spieler das Spiel verloren\.' "$(log)" ||
        fail "the game under $name names no winner"
    echo "   $name: $(grep -a 'gewonnen\.\|verloren\.' "$(log)" | head -n 1 | tr -d '\r')" \
         "($(count '^Der Spieler \(legt\|zieht\)') moves by keys, $(count 'Der Spieler sagt Mau') Mau, $(( $(date +%s) - started )) s)"
    key Escape                                  # the result screen's Escape quits
    poll 3 process_ended "$pid" || end_game
    end_game
}

case $2 in
KNEIPE) play_preset KNEIPE '0,0,0,1,1' 'KNEIPE (7er addieren, Kein Bube auf Bube, Ass setzt aus)' ;;
FAMILIE) play_preset FAMILIE '0,0,0,1,2' 'FAMILIE (7er addieren, Mau sagen)' ;;
EIGENE) play_preset EIGENE '0,0,0,1,3,1,1,1,1,1,1,1,1' 'EIGENE (7er addieren, 8er weitergeben, Kein Bube auf Bube, Ass setzt aus, Gezogene Karte legen, Bis eine passt, Mau sagen, Bube zum Schluss z.hlt doppelt)' ;;
*) fail "no preset $2" ;;
esac
