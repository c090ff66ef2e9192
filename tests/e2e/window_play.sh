#!/usr/bin/env bash
# window_play.sh -- the real game in a virtual X server, driven like a player with the mouse: the menu bar,
# options changed and saved, a logged game played to its end with ZIEHEN alone, the result, highscore and
# info screens, Escape; then a start with an empty data folder, one with broken sounds and one whose sound
# is heard. Screenshots of every step are compared pixel by pixel with the game's own pictures; on failure
# they are kept.
# Usage: window_play.sh GAME-BINARY SCREEN-PROBE ARTEFACT-FOLDER
set -euo pipefail
if [ -z "${PLAY_IN_XVFB:-}" ]; then
    PLAY_IN_XVFB=1 exec xvfb-run -a -n 140 -s "-screen 0 1024x768x24" "$0" "$@"
fi
binary=$1
probe=$2
artefacts=$3
export LC_ALL=C
source "$(dirname "$0")/launch.sh"
started=$(date +%s)
pid=""
step=0
step_name=start
work=$(mktemp -d)
shots=$work/shots

finish() {
    local status=$?
    end_game
    if [ "$status" != 0 ]; then
        mkdir -p "$artefacts"
        cp -r "$shots" "$artefacts/" || true
        for f in game.out data/settings.dat data/score.dat Protokolle; do
            if [ -e "$work/game/$f" ]; then cp -r "$work/game/$f" "$artefacts/" || true; fi
        done
        echo "FAILED at step $step ($step_name); screenshots and files kept in $artefacts"
    fi
    rm -rf "$work"
}
trap finish EXIT
mkdir -p "$shots"
rm -rf "$artefacts"

fail() { echo "FAIL ($step_name): $*"; exit 1; }
begin() { step=$((step + 1)); step_name=$1; echo "-- $step. $1"; }

# ---- pixels of the game's pictures and of the screenshots, as rrggbb

bmp_pixel() { "$probe" pixel "$@"; }
shot_pixel() { "$probe" pixel "$@"; }
text_at() { "$probe" text "$1" "$font" "$2" "$3" "$4" 2>>"$shots/text-mismatches.txt"; }   # shot x y text

images=$(dirname "$binary")/data/images
items=$images/items.bmp
font=$images/font.bmp
back=$images/back.bmp
boxes=$images/boxes.bmp

snap() {        # name: a screenshot of the window; prints its path
    local f
    f=$shots/$(printf %02d "$step")-$1.ppm
    import -window "$window" -depth 8 "$f" 2>/dev/null || return 1
    [ "$(head -c 15 "$f")" = "$(printf 'P6\n800 600\n255\n')" ] || return 1
    echo "$f"
}

channel_gap() { # two colours: the largest difference of a channel
    local a=$1 b=$2 d m=0 i
    for i in 0 2 4; do
        d=$(( 16#${a:i:2} - 16#${b:i:2} )); d=${d#-}
        [ "$d" -gt "$m" ] && m=$d
    done
    echo "$m"
}

# A pixel of a sheet where picture A and picture B (at two places of the sheet) are both opaque and
# clearly different: there a highlight or a lit marker shows in any blend.
find_contrast() {   # sheet ax ay bx by xs ys
    local sheet=$1 ax=$2 ay=$3 bx=$4 by=$5 dx dy
    for dy in $7; do for dx in $6; do
        local a b
        a=$(bmp_pixel "$sheet" $((ax + dx)) $((ay + dy))) b=$(bmp_pixel "$sheet" $((bx + dx)) $((by + dy)))
        if [ "$a" != ff00ff ] && [ "$b" != ff00ff ] && [ "$(channel_gap "$a" "$b")" -ge 40 ]; then
            echo "$dx $dy $a"; return 0
        fi
    done; done
    return 1
}

wait_for() {    # seconds description command...: polls until the command succeeds
    poll "$1" "${@:3}" || fail "waited ${1}s for: $2"
}

# ---- the player's hands

rest() { xdotool mousemove --window "$window" 795 595; }

press() {       # x y: move there, hold the left button about 60 ms as a person does, move away
    press_at "$1" "$2"
    rest
}

tap() {         # x y: press and release with no time between, as a fast touchpad tap
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.05
    xdotool mousedown 1 mouseup 1
    sleep 0.1
    rest
}

start_game() {  # folder
    launch_game "$1/bubenwunsch" "$1/game.out" || fail "the game did not start (above: why)"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the window is ${WIDTH}x${HEIGHT}"
    xdotool windowfocus --sync "$window"
    rest
}

quit_game() {   # Escape; the game must end with exit code 0 within a few seconds
    xdotool key --window "$window" Escape
    local waited
    for waited in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the game did not end on Escape"
    local status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" = 0 ] || fail "exit code $status"
}

# ---- the game folder: a copy with fixed settings, scores and an old log that logging must not replace

game=$work/game
cp -r "$(dirname "$binary")" "$game"
rm -f "$game"/Protokolle/*
printf '0,0,0,0,4,0,7\r\n' >"$game/data/settings.dat"
printf '0,0,0,1\r\n' >"$game/data/extras.dat"     # KLASSISCH: the table's pixels are compared as it always was
printf '"Anna",90\r\n"Bert",70\r\n"Cora",55\r\n"Dirk",40\r\n"Emil",30\r\n"Frida",20\r\n"Gero",10\r\n"Hanna",5\r\n' \
    >"$game/data/score.dat"
printf 'an old log\r\n' >"$game/Protokolle/Protokoll_1.txt"
printf '0,0,0,1\r\n' >"$game/data/extras.dat"   # the classic view, whose pixels the steps compare

# Pixels chosen once from the pictures: a button pixel the highlight changes, a turn marker pixel that
# lighting changes, an options panel pixel that the frame background does not share.
read -r hover_dx hover_dy button_colour < <(find_contrast "$items" 1 34 1 70 "$(seq 4 7 95)" "2 4 6") ||
    fail "no pixel where the button highlight shows"
read -r mark_dx mark_dy mark_colour < <(find_contrast "$items" 1 1 34 1 "$(seq 4 4 28)" "$(seq 4 4 28)") ||
    fail "no pixel where the turn marker lights"
panel_colour=$(bmp_pixel "$boxes" $((404 + 15)) $((1 + 12)))
panel_back=$(bmp_pixel "$back" $((170 + 15)) $((175 + 12)))
[ "$panel_colour" != ff00ff ] && [ "$panel_colour" != "$panel_back" ] || fail "the options panel pixel is not telling"

# ---- 1. start

begin "start: the window opens and the menu shows"
start_game "$game"
menu_ready() { local s; s=$(snap menu) && [ "$(shot_pixel "$s" 5 5)" = "$(bmp_pixel "$back" 5 5)" ] &&
    text_at "$s" 65 112 STARTEN; }
wait_for 10 "the first frame of the menu" menu_ready

begin "menu bar: five buttons with their words, no highlight while the pointer rests elsewhere"
shot=$(snap menu-bar)
text_at "$shot" 65 112 STARTEN || fail "STARTEN"
text_at "$shot" 176 112 HIGHSCORE || fail "HIGHSCORE"
text_at "$shot" 305 112 BEENDEN || fail "BEENDEN"
text_at "$shot" 515 112 OPTIONEN || fail "OPTIONEN"
text_at "$shot" 650 112 INFOS || fail "INFOS"
[ "$(shot_pixel "$shot" $((50 + hover_dx)) $((103 + hover_dy)))" = "$button_colour" ] || fail "STARTEN is not calm"
[ "$(shot_pixel "$shot" 400 300)" = "$(bmp_pixel "$back" 400 300)" ] || fail "the background is not drawn"

begin "menu bar: the pointer on STARTEN's box lights it, one pixel outside does not"
xdotool mousemove --window "$window" 148 136
lit() { local s; s=$(snap hover) && [ "$(shot_pixel "$s" $((50 + hover_dx)) $((103 + hover_dy)))" != "$button_colour" ]; }
wait_for 5 "STARTEN highlighted" lit
xdotool mousemove --window "$window" 149 136
calm() { local s; s=$(snap outside) && [ "$(shot_pixel "$s" $((50 + hover_dx)) $((103 + hover_dy)))" = "$button_colour" ]; }
wait_for 5 "STARTEN calm again" calm
rest

# ---- 2. options: ZURUECK drops a change, SPEICHERN stores the others

options_open() { local s; s=$(snap options) && [ "$(shot_pixel "$s" 185 187)" = "$panel_colour" ] &&
    text_at "$s" 210 495 "KARTEN ZU BEGINN: $1"; }
menu_only() { local s; s=$(snap menu-again) && [ "$(shot_pixel "$s" 185 187)" = "$panel_back" ]; }
switch_shows() {   # shot row-y JA|NEIN: the on/off button at (450, y)
    if [ "$3" = JA ]; then text_at "$1" 488 $(($2 + 9)) JA; else text_at "$1" 480 $(($2 + 9)) NEIN; fi
}

begin "options: open, VOLLBILD switched on and dropped with ZURUECK"
press 555 120
wait_for 5 "the options screen with 4 cards" options_open 4
shot=$(snap options-stored)
for y in 235 285 335 385 435; do switch_shows "$shot" $y NEIN || fail "switch at y=$y is not NEIN"; done
press 500 400
wait_for 5 "VOLLBILD shows JA" eval 'switch_shows "$(snap vollbild)" 385 JA'
press 560 550
wait_for 5 "back in the menu" menu_only
[ "$(od -An -c "$game/data/settings.dat" | tr -d ' \n')" = '0,0,0,0,4,0,7\r\n' ] || fail "ZURUECK wrote settings.dat"

begin "options: sound, opponent's cards (an instant tap), computer begins, logging on, VOLLBILD on and off, cards 4 to 3 and not below"
press 555 120
wait_for 5 "the options screen with VOLLBILD reloaded" options_open 4
switch_shows "$(snap reopened)" 385 NEIN || fail "ZURUECK kept VOLLBILD"
press 500 250                           # SOUND
tap 500 300                             # GEGNERISCHE KARTEN ANZEIGEN
press 500 350                           # COMPUTER BEGINNT
press 500 400                           # VOLLBILD on ...
wait_for 5 "VOLLBILD on" eval 'switch_shows "$(snap vollbild-on)" 385 JA'
press 500 400                           # ... and off again
press 500 450                           # SPIELE PROTOKOLLIEREN
press 480 512                           # fewer cards: 3
wait_for 5 "3 cards" options_open 3
press 507 512                           # at 3 the lower arrow does nothing: the upper one then gives 4, not 3
press 480 495
wait_for 5 "4 cards after the lower arrow at 3 and the upper one" options_open 4
press 480 512                           # and back to 3
wait_for 5 "3 cards again" options_open 3
shot=$(snap options-changed)
text_at "$shot" 210 495 "KARTEN ZU BEGINN: 3" || fail "the number of cards left 3"
for y in 235 285 335 435; do switch_shows "$shot" $y JA || fail "switch at y=$y is not JA"; done
switch_shows "$shot" 385 NEIN || fail "VOLLBILD is not back to NEIN"

begin "options: SPEICHERN writes settings.dat byte for byte"
press 440 550
wait_for 5 "back in the menu" menu_only
saved() { [ "$(od -An -c "$game/data/settings.dat" | tr -d ' \n')" = '1,1,1,0,3,1,0\r\n' ]; }
wait_for 5 "settings.dat holding 1,1,1,0,3,1,0 CR LF" saved

# ---- 3. a game by ZIEHEN alone; the computer begins and wins

marker_lit() {  # shot x: the turn marker at (x, 155) glows
    [ "$(shot_pixel "$1" $(($2 + mark_dx)) $((155 + mark_dy)))" != "$mark_colour" ]
}
lost_shown() { text_at "$1" 220 280 "Sie haben leider verloren."; }
# The player's lamp also lights for the one frame in which an 8 skips the player, so the turn counts
# only when a second look 60 ms later still shows it.
human_turn_or_end() {
    turn_shot=$(snap game) || return 1
    if lost_shown "$turn_shot"; then game_over=1; return 0; fi
    marker_lit "$turn_shot" 47 && ! marker_lit "$turn_shot" 693 || return 1
    sleep 0.06
    turn_shot=$(snap game) || return 1
    marker_lit "$turn_shot" 47 && ! marker_lit "$turn_shot" 693
}
computer_turn_or_end() {
    turn_shot=$(snap game) || return 1
    if lost_shown "$turn_shot"; then game_over=1; return 0; fi
    marker_lit "$turn_shot" 693 && ! marker_lit "$turn_shot" 47
}

begin "game: STARTEN deals 3 cards each with the computer to begin; ZIEHEN in each of the player's turns"
# Drawing alone can run the stock dry while the computer holds only cards it cannot lay; then every
# draw is refused and the game can never end (about one game in five). After 20 draws the test deals a
# new game, which begins a new log file; so does a game the computer wins before the player's turn.
games=0 game_over=0
game_table_shown() { turn_shot=$(snap table) && text_at "$turn_shot" 353 459 ZIEHEN && [ "$(shot_pixel "$turn_shot" 5 5)" = "$(bmp_pixel "$back" 5 5)" ]; }
while [ "$game_over" = 0 ]; do
    [ "$games" -lt 8 ] || fail "no game of eight ended by drawing alone"
    press 60 120
    games=$((games + 1))
    wait_for 5 "the table with its ZIEHEN button" game_table_shown
    presses=0
    while [ "$game_over" = 0 ] && [ "$presses" -lt 20 ]; do
        wait_for 15 "the player's turn or the end" human_turn_or_end
        [ "$game_over" = 1 ] && break
        if [ "$presses" = 2 ]; then tap 380 460; else press 380 460; fi
        presses=$((presses + 1))
        wait_for 5 "the turn handed to the computer" computer_turn_or_end
    done
    if [ "$game_over" = 1 ] && [ "$presses" = 0 ]; then
        # The computer can win before the player's first turn (an 8 skips, a 7 makes the player
        # draw): this game showed no ZIEHEN, so leave the result and deal again.
        echo "   game $games ended before the player's first turn; dealing again"
        press 530 360
        wait_for 5 "the menu after a game without a draw" menu_only
        game_over=0
    fi
done
echo "   the computer won game $games after $presses draws of the player"

begin "result screen: the loss on its panel, then ZURUECK"
shot=$(snap result)
text_at "$shot" 220 300 "Vielleicht haben Sie das naechste" || fail "the second line of the loss"
text_at "$shot" 503 349 ZURUECK || fail "the ZURUECK button"
press 530 360
wait_for 5 "the menu after the result" menu_only

begin "settings.dat and the log Protokolle/Protokoll_2.txt beside the old Protokoll_1.txt"
# Logging switched on begins the count again at 1; the old log holds that number, so the games count from 2.
number=$((games + 1))
[ "$(od -An -c "$game/data/settings.dat" | tr -d ' \n')" = "1,1,1,0,3,1,$number\\r\\n" ] || fail "the log number was not saved"
[ "$(cat "$game/Protokolle/Protokoll_1.txt")" = $'an old log\r' ] || fail "the old log was replaced"
log=$game/Protokolle/Protokoll_$number.txt
lf=$(tr -cd '\n' <"$log" | wc -c) cr=$(tr -cd '\r' <"$log" | wc -c) crlf=$(grep -c $'\r$' "$log" || true)
[ "$lf" = "$cr" ] && [ "$lf" = "$crlf" ] && [ "$(tail -c 2 "$log" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "log lines do not all end in CR LF ($lf LF, $cr CR, $crlf CR LF)"
mapfile -t lines < <(sed 's/\r$//' "$log")
header=("*** Bubenwunsch - das Kartenspiel mit dem Wunschbuben ***" "" "DATE" "" $'Die Einstellungen im \xdcberblick: '
        " + Computer beginnt: Ja" " + Gegnerische Karten anzeigen: Ja" " + Karten zu Beginn: 3" "" "Protokoll Start" "")
for i in "${!header[@]}"; do
    if [ "${header[i]}" = DATE ]; then
        [[ ${lines[i]} =~ ^Protokoll\ Nr\.\ $number\ vom\ [01][0-9]-[0-3][0-9]-20[0-9][0-9]\ um\ [0-2][0-9]:[0-5][0-9]:[0-5][0-9]:$ ]] ||
            fail "header line $((i + 1)): '${lines[i]}'"
    else
        [ "${lines[i]}" = "${header[i]}" ] || fail "header line $((i + 1)): '${lines[i]}'"
    fi
done
n=${#lines[@]}
[ "$n" -ge 17 ] || fail "the log has only $n lines"
[[ ${lines[n - 5]} =~ ^Nach\ ([0-9]+)\ Minute(n?)\ ist\ das\ Spiel\ zu\ Ende\.$ ]] || fail "end line: '${lines[n - 5]}'"
if [ "${BASH_REMATCH[1]}" = 1 ]; then plural=""; else plural=n; fi
[ "${BASH_REMATCH[2]}" = "$plural" ] || fail "minutes and plural disagree: '${lines[n - 5]}'"
ends=("Leider hat der Spieler das Spiel verloren." "" "Protokoll Ende" "")
for i in 0 1 2 3; do [ "${lines[n - 4 + i]}" = "${ends[i]}" ] || fail "end line $((i + 2)): '${lines[n - 4 + i]}'"; done
suit='(Herz|Karo|Pik|Kreuz)' value=$'(7|8|9|10|Bube|Dame|K\xf6nig|As)'
player_draws=0 computer_lays=0 computer_draws=0 computer_draws_two=0
for (( i = 11; i < n - 5; i++ )); do
    line=${lines[i]}
    case "$line" in
        $'Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xf6chte.') player_draws=$((player_draws + 1)) ;;
        "Der Spieler muss aufgrund einer 7 zwei Karten ziehen.") ;;
        $'Der Spieler wird aufgrund einer 8 \xfcbersprungen.') ;;
        "Der Computer zieht eine Karte.") computer_draws=$((computer_draws + 1)) ;;
        "Der Computer muss aufgrund einer 7 zwei Karten ziehen.") computer_draws_two=$((computer_draws_two + 1)) ;;
        $'Der Computer wird aufgrund einer 8 \xfcbersprungen.') ;;
        *)
            if [[ $line =~ ^Der\ Computer\ legt\ die\ Karte\ $suit\ $value\.$ ]]; then computer_lays=$((computer_lays + 1))
            elif [[ $line =~ ^Der\ Computer\ w$'\xfc'nscht\ sich\ die\ Farbe\ $suit\.$ ]]; then :
            else fail "log line $((i + 1)) is no move of this game: '$line'"; fi ;;
    esac
done
[ "$player_draws" = "$presses" ] || fail "$presses ZIEHEN pressed (one a tap), $player_draws draws logged"
# a draw from an empty stock is logged but refused, so the computer laid at most what it was given
[ "$computer_lays" -ge 3 ] && [ "$computer_lays" -le $(( 3 + computer_draws + 2 * computer_draws_two )) ] ||
    fail "the computer laid $computer_lays cards but held at most 3 + $computer_draws + 2 x $computer_draws_two"
echo "   log: $n lines; the player drew $player_draws, the computer laid $computer_lays and drew $computer_draws"

# ---- 4. highscore and info, Escape

begin "highscore screen: the table from score.dat"
press 200 120
highscore_shown() { local s; s=$(snap highscore) && text_at "$s" 220 220 "------------- HIGHSCORE ------------" &&
    text_at "$s" 260 290 "2." && text_at "$s" 330 290 "Bert" && text_at "$s" 500 290 "70" &&
    text_at "$s" 330 470 "Hanna" && text_at "$s" 500 470 "5"; }
wait_for 5 "the highscore table" highscore_shown
text_at "$(snap highscore)" 500 514 ZURUECK || fail "ZURUECK on the highscore screen"

begin "info screen by an instant tap on INFOS; ZURUECK back to the menu"
tap 650 120
info_shown() { local s; s=$(snap info) && text_at "$s" 220 220 "-------------- INFOS -------------"; }
wait_for 5 "the info screen" info_shown
press 520 500
wait_for 5 "the menu after the info screen" menu_only

begin "Escape: exit code 0"
quit_game
echo "   the played game took $(( $(date +%s) - started )) s so far"

# ---- 5. an empty data folder: the game starts, shows frames, and quits

begin "an empty data folder: blue blocks for letters on a black page, a game without cards, Escape"
bare=$work/bare
mkdir -p "$bare/data" "$bare/Protokolle"
cp "$game/bubenwunsch" "$bare/"
cp "$game/data/extras.dat" "$bare/data/"        # the classic view's result
start_game "$bare"
blocks() { local s; s=$(snap bare) && [ "$(shot_pixel "$s" 65 112)" = 0000ff ] && [ "$(shot_pixel "$s" 74 129)" = 0000ff ] &&
    [ "$(shot_pixel "$s" 64 112)" = 000000 ] && [ "$(shot_pixel "$s" 5 5)" = 000000 ]; }
wait_for 10 "solid blue letters of STARTEN on black" blocks
press 60 120
# With no cards dealt the player wins at once, unless the first open card is a 7 (one game in eight): then
# the player draws two and the computer, holding none, wins. The won text begins at y 260, the lost at 280.
ended() { local s; s=$(snap bare-result) && [ "$(shot_pixel "$s" 219 260)" = 000000 ] &&
    { [ "$(shot_pixel "$s" 220 260)" = 0000ff ] ||
      { [ "$(shot_pixel "$s" 220 280)" = 0000ff ] && [ "$(shot_pixel "$s" 220 262)" = 000000 ]; }; }; }
wait_for 5 "the result of a game without cards" ended
quit_game
# the game without cards is counted in stats.dat; nothing else appears
[ "$(find "$bare/data" "$bare/Protokolle" -mindepth 1 | sort)" = "$(printf '%s\n' "$bare/data/extras.dat" "$bare/data/stats.dat")" ] ||
    fail "files appeared in the empty folders"
cmp -s "$game/data/extras.dat" "$bare/data/extras.dat" || fail "extras.dat changed"

# ---- 6. broken sounds with sound on: every button still works

begin "broken sound files: empty, cut short, lying about their length, missing; sound on"
noisy=$work/noisy
cp -r "$game" "$noisy"
sounds=$noisy/data/sounds
: >"$sounds/click.wav"
head -c 30 "$game/data/sounds/swash.wav" >"$sounds/swash.wav"
printf 'RIFF\xff\xff\xff\x7fWAVEfmt ' >"$sounds/error.wav"
rm "$sounds/score.wav" "$sounds/tada.wav" "$sounds/boo.wav"
printf '1,0,0,0,3,0,0\r\n' >"$noisy/data/settings.dat"
start_game "$noisy"
wait_for 10 "the menu" menu_ready
press 200 120                           # HIGHSCORE: click and score
press 60 120                            # STARTEN
press 380 460                           # ZIEHEN: click or error
sleep 0.3
press 555 120                           # OPTIONEN
wait_for 5 "the options screen" options_open 3
press 480 512                           # the lower arrow at 3: error
sleep 0.2
kill -0 "$pid" 2>/dev/null || fail "the game ended on a broken sound"
quit_game

# ---- 7. sound heard: SDL's disk driver writes what the game plays into a file

begin "sound on: HIGHSCORE plays its click and its fanfare into the audio output"
loud=$work/loud
cp -r "$game" "$loud"
printf '1,0,0,0,3,0,0\r\n' >"$loud/data/settings.dat"
audio=$work/audio.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio start_game "$loud"
wait_for 10 "the menu" menu_ready
press 200 120
wait_for 5 "the highscore table" highscore_shown
sleep 0.5
quit_game
[ -s "$audio" ] || fail "nothing was played"
loud_bytes=$(od -An -tx1 -v "$audio" | tr -s ' ' '\n' | grep -c '[1-9a-f]' || true)
[ "$loud_bytes" -ge 10000 ] || fail "the audio output is silent ($loud_bytes bytes not zero)"
echo "   $(stat -c %s "$audio") bytes of audio, $loud_bytes of them not zero"

# ---- 8. the second options page: the computer's strength and the four-colour deck, kept in extras.dat

begin "options, second page: MEISTER and four colours stored in extras.dat; settings.dat untouched"
extra=$work/extra
cp -r "$game" "$extra"
# the classic view, whose words the probe reads in font.bmp; the new view's reading font is checked headless
printf '0,0,0,1\r\n' >"$extra/data/extras.dat"
printf '0,1,0,0,3,0,0\r\n' >"$extra/data/settings.dat"
start_game "$extra"
wait_for 10 "the menu" menu_ready
press 555 120                           # OPTIONEN
wait_for 5 "the options screen" options_open 3
text_at "$(snap first-page)" 290 544 "SEITE 2" || fail "no SEITE 2 button on the first page"
press 325 550                           # SEITE 2
second_page() { local s; s=$(snap second-page) && text_at "$s" 185 200 "---------------- MEHR OPTIONEN -------------" &&
    text_at "$s" 210 245 "COMPUTER-STAERKE:" && text_at "$s" 210 295 "VIERFARBIGES BLATT:" && text_at "$s" 470 244 NORMAL &&
    switch_shows "$s" 285 NEIN; }
wait_for 5 "the second page with NORMAL and NEIN" second_page
press 500 250                           # STARK
press 500 250                           # MEISTER
press 500 300                           # four colours
chosen() { local s; s=$(snap chosen) && text_at "$s" 465 244 MEISTER && switch_shows "$s" 285 JA; }
wait_for 5 "MEISTER and JA" chosen
press 440 550                           # SPEICHERN
wait_for 5 "back in the menu" menu_only
extras_saved() { [ "$(od -An -c "$extra/data/extras.dat" 2>/dev/null | tr -d ' \n')" = '2,1,0,1\r\n' ]; }
wait_for 5 "extras.dat holding 2,1,0,1 CR LF" extras_saved
[ "$(od -An -c "$extra/data/settings.dat" | tr -d ' \n')" = '0,1,0,0,3,0,0\r\n' ] || fail "settings.dat changed"
press 60 120                            # STARTEN: a game against MEISTER with the four-colour cards
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the game ended in a game against MEISTER"

begin "F11: full screen and back at once, in the middle of a game; VOLLBILD stays NEIN"
new_window() {  # width height: the game has opened a window of the other kind; the old one may linger
    local w WIDTH HEIGHT
    for w in $(xdotool search --onlyvisible --name '^Bubenwunsch$' 2>/dev/null); do
        WIDTH=0 HEIGHT=0                    # a window gone while asked answers in part, or not at all
        eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
        if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then window=$w; return 0; fi
    done
    return 1
}
# F11 goes to the focused window through the X test extension: the game answers the press by opening
# another window, and a key sent to the old one could not be released there.
xdotool key F11
wait_for 5 "a full-screen window of 1024 x 768" new_window 1024 768
sleep 0.3                               # the window of before is gone for good
xdotool windowfocus --sync "$window" 2>/dev/null || true
table_at() { local s; s=$(snap "$1") && text_at "$s" 65 112 STARTEN; }
xdotool key F11
wait_for 5 "the 800 x 600 window again" new_window 800 600
sleep 0.3
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_for 5 "the menu bar drawn in the window again" table_at window-again
[ "$(od -An -c "$extra/data/settings.dat" | tr -d ' \n')" = '0,1,0,0,3,0,0\r\n' ] || fail "F11 wrote settings.dat"
quit_game

echo "window_play passed in $(( $(date +%s) - started )) s"
