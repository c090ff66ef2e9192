#!/usr/bin/env bash
# deb_play.sh -- the game of an unpacked Debian package, played in a virtual X server by an ordinary
# user: the first start makes ~/.local/share/bubenwunsch from the shipped files, options saved on the
# options screen land there, and so does a highscore won and named; the game writes nothing else named after
# it in the home. The player has a session bus of the test's own, as on a desktop, and when the game has
# ended no process of the player's stays. Screenshots stay in ARTEFACTS on failure.
# Usage: deb_play.sh ROOT PLAYER-HOME SCREEN-PROBE ARTEFACTS [USER]
#   ROOT: where the package was unpacked; PLAYER-HOME: the player's empty home; USER: whom to play as
#   (needs root; without it the game runs as whoever runs this script).
set -euo pipefail
if [ -z "${DEB_PLAY_IN_XVFB:-}" ]; then
    DEB_PLAY_IN_XVFB=1 exec xvfb-run -a -n 150 -s "-screen 0 1024x768x24" "$0" "$@"
fi
root=$1 home=$2 probe=$3 artefacts=$4 user=${5:-}
export LC_ALL=C
pid="" step_name=start sessions=()
folder=$home/.local/share/bubenwunsch
shipped=$root/usr/share/games/bubenwunsch/data
font=$shipped/images/font.bmp
letters=$shipped/images/letters.bmp            # the new view's reading font: a first start shows the new view

# The player's processes: all of the player's account when the test made one, else those of the sessions
# the game was started in (the services its session bus started among them).
player_processes() {
    if [ -n "$user" ]; then
        pgrep -U "$user" || true
    else
        local s
        for s in "${sessions[@]}"; do pgrep -s "$s" || true; done
    fi
}
signal_player_processes() {
    local p
    for p in $(player_processes); do kill -s "$1" "$p" 2>/dev/null || true; done
}
none_left() { [ -z "$(player_processes)" ]; }
# Ends whatever of the player's still runs, then unmounts what such a service mounted in the home (the
# document portal mounts a folder there that only the player may read). Prints how many processes it ended.
end_player_processes() {
    local left mount
    left=$(player_processes | wc -l)
    if [ "$left" != 0 ]; then
        signal_player_processes TERM
        poll 5 none_left || signal_player_processes KILL
        poll 5 none_left || echo "   processes of the player's would not end: $(player_processes | tr '\n' ' ')" >&2
    fi
    while read -r mount; do
        umount --lazy "$mount" 2>/dev/null || fusermount3 -u -z "$mount" 2>/dev/null || fusermount -u -z "$mount" 2>/dev/null ||
            echo "   cannot unmount $mount" >&2
    done < <(awk -v home="$home/" 'index($5, home) == 1 { print $5 }' /proc/self/mountinfo)
    echo "$left"
}

source "$(dirname "$0")/launch.sh"
work=$(mktemp -d)
shots=$work/shots
finish() {
    local status=$?
    end_game
    end_player_processes >/dev/null
    if [ "$status" != 0 ]; then
        mkdir -p "$artefacts"
        cp -r "$shots" "$work"/game.out "$artefacts/" 2>/dev/null || true
        [ -d "$folder" ] && cp -r "$folder" "$artefacts/player-folder"
        echo "FAILED ($step_name); screenshots and the player's folder kept in $artefacts"
    fi
    rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL ($step_name): $*"; exit 1; }
begin() { step_name=$1; echo "-- $1"; }
chmod 755 "$work"
mkdir "$shots"
rm -rf "$artefacts"

# The player's own start of the game: a clean environment with the virtual display and a session bus of its
# own, which ends with the game; in a session of its own, so that what the game starts can be told apart.
cp "$XAUTHORITY" "$work/xauth"
as_player=()
if [ -n "$user" ]; then
    chown "$user:" "$work/xauth"
    as_player=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --init-groups)
fi
cat >"$work/play" <<EOF
#!/bin/sh
exec setsid ${as_player[*]} env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="$work/xauth" \
    SDL_AUDIODRIVER=dummy dbus-run-session -- "$root/usr/games/bubenwunsch"
EOF
chmod 755 "$work/play"

snap() {
    local f=$shots/$1.ppm
    import -window "$window" -depth 8 "$f" 2>/dev/null || return 1
    echo "$f"
}
shows() { local s; s=$(snap "$1") && "$probe" text "$s" "$font" "$2" "$3" "$4" 2>/dev/null; }   # name x y text
shows_new() { local s; s=$(snap "$1") && "$probe" letters "$s" "$letters" "$2" "$3" "$4" 2>/dev/null; }
wait_for() { local seconds=$1; shift 2; poll "$seconds" "$@"; }   # seconds what command...
press() {
    press_at "$1" "$2"
    xdotool mousemove --window "$window" 795 595
}
menu_shown() { shows_new menu 10 580 "Bubenwunsch 1.0" || shows menu 20 580 "Bubenwunsch 1.0"; }   # either view
start_game() {
    launch_game "$work/play" "$work/game.out" || fail "the game did not start (above: why)"
    sessions+=("$pid")
    xdotool windowfocus --sync "$window"
    wait_for 10 "the menu" menu_shown || fail "no menu"
}
quit_game() {
    xdotool key Escape
    local status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" = 0 ] || fail "exit code $status"
}
bytes() { od -An -c "$1" | tr -d ' \n'; }

begin "first start: the player's folder is made from the shipped options and table"
[ ! -e "$home/.local" ] || fail "the home is not empty"
start_game
cmp -s "$shipped/settings.dat" "$folder/data/settings.dat" || fail "no shipped settings.dat in $folder/data"
cmp -s "$shipped/score.dat" "$folder/data/score.dat" || fail "no shipped score.dat in $folder/data"
[ -d "$folder/Protokolle" ] || fail "no Protokolle/ in $folder"
[ "$(bytes "$shipped/settings.dat")" = '1,0,0,0,5,0,0\r\n' ] || fail "the shipped settings changed; adjust this test"

begin "options: sound off and four cards, saved with SPEICHERN"
press 555 120                               # OPTIONEN
wait_for 5 "the options" shows_new options 200 495 "KARTEN ZU BEGINN: 5" || fail "no options screen"
press 500 250                               # SOUND
press 480 512                               # fewer cards
wait_for 5 "four cards" shows_new four 200 495 "KARTEN ZU BEGINN: 4" || fail "the cards did not go down to 4"
press 440 550                               # SPEICHERN
saved() { [ "$(bytes "$folder/data/settings.dat")" = '0,0,0,0,4,0,0\r\n' ]; }
wait_for 5 "settings.dat saved" saved || fail "settings.dat holds $(bytes "$folder/data/settings.dat")"
quit_game

begin "a highscore: one card each, the player begins; dealt again until laying it wins"
# A single card is laid at once when it fits the open card, which ends the game with the computer's card
# still in hand: a score worth a place in the empty table.
printf '0,0,0,0,1,0,0\r\n' >"$folder/data/settings.dat"
# the classic view, whose result this step reads; written as the player, whose file it is
"${as_player[@]}" sh -c 'printf "0,0,0,1\r\n" >"$1"' sh "$folder/data/extras.dat"
start_game
won=0
for deal in $(seq 1 40); do
    press 60 120                            # STARTEN, also in a running game
    wait_for 5 "the table" shows table 353 459 ZIEHEN || fail "no table after STARTEN"
    press 110 250                           # the one card of the player's hand
    if wait_for 1 "a win" shows result 220 260 "Sie haben gewonnen!"; then won=$deal; break; fi
done
[ "$won" != 0 ] || fail "no win in 40 deals"
echo "   won deal $won"
shows entry 220 320 "bis in den Highscore geschafft!" || fail "the win did not make the highscore"
press 538 362                               # HIGHSCORE
wait_for 5 "the name entry" shows name 220 515 "Ihr Name:" || fail "no name entry"
xdotool type --delay 60 Tester
xdotool key Return
named() { head -n 1 "$folder/data/score.dat" | grep -q '^"Tester",[1-9][0-9]*'$'\r''$'; }
wait_for 5 "score.dat with the name" named || fail "score.dat begins with $(head -n 1 "$folder/data/score.dat")"
quit_game

begin "after BEENDEN: what the desktop's services left running of the player's is ended"
echo "   $(end_player_processes) of the player's processes still ran, and are ended"

begin "the player's folder holds the player's files alone, all the player's own, and nothing else is the game's"
found=$(cd "$folder" && find . | sort | tr '\n' ' ')
want=". ./Protokolle ./data ./data/extras.dat ./data/score.dat ./data/settings.dat ./data/stats.dat "
[ "$found" = "$want" ] || fail "the player's folder holds: $found"
elsewhere=$(cd "$home" && find . -path ./.local/share/bubenwunsch -prune -o -iname '*bubenwunsch*' -print)
[ -z "$elsewhere" ] || fail "named after the game elsewhere in the home: $elsewhere"
owner=${user:-$(id -un)}
[ -z "$(find "$home" ! -user "$owner")" ] || fail "files in the home that are not $owner's"
echo "deb_play passed: options and highscore in $folder"
