#!/usr/bin/env bash
# check-install.sh BUILD_DIR -- the menu entry and metainfo validate; a per-user install into a
# scratch HOME gives a launcher that leads to a complete, writable game folder, and a reinstall
# keeps the player's files; the portable tarball unpacks to one runnable game folder.
# BUILD_DIR must hold a built game (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
id=de.bubenwunsch.Bubenwunsch
fail() { echo "check-install: $*" >&2; exit 1; }

desktop-file-validate "desktop/$id.desktop"
appstreamcli validate --no-net --strict "desktop/$id.metainfo.xml"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
env -u XDG_DATA_HOME HOME="$home" cmake --install "$build" >/dev/null
share="$home/.local/share"
folder="$share/bubenwunsch"
launcher="$home/.local/bin/bubenwunsch"
[ -L "$launcher" ] || fail "no launcher symlink in ~/.local/bin"
[ "$(readlink -f "$launcher")" = "$folder/bubenwunsch" ] || fail "the launcher leads to $(readlink -f "$launcher")"
[ -x "$folder/bubenwunsch" ] || fail "no executable game in $folder"
for f in data/settings.dat data/score.dat data/images/cards.bmp data/images/font.bmp data/sounds/tada.wav; do
    [ -f "$folder/$f" ] || fail "$f is missing from the game folder"
done
[ -d "$folder/Protokolle" ] || fail "no Protokolle/ in the game folder"
# The game writes its settings, highscores and logs there: all of it must be the player's own and
# writable by its owner (checked on the mode bits, since root may write anywhere).
[ -z "$(find "$folder" ! -user "$(id -u)" -o ! -perm -u+w)" ] || fail "parts of the game folder are not writable for the player"
for size in 48 128 256; do
    cmp -s "data/icons/bubenwunsch_$size.png" "$share/icons/hicolor/${size}x$size/apps/$id.png" \
        || fail "the ${size} px icon is not installed"
done
entry="$share/applications/$id.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=\"$folder/bubenwunsch\"" "$entry" || fail "the menu entry does not start $folder/bubenwunsch"
[ -f "$share/metainfo/$id.metainfo.xml" ] || fail "no metainfo installed"

# Started through the launcher from elsewhere, the installed game comes up and keeps running.
status=0
(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 2 "$launcher") || status=$?
[ "$status" = 124 ] || fail "the installed game ended early with status $status"

# A reinstall keeps what the player has saved.
printf '1,0,1,0,6,1,4\r\n' > "$folder/data/settings.dat"
printf '"Anna",120\r\n' > "$folder/data/score.dat"
env -u XDG_DATA_HOME HOME="$home" cmake --install "$build" >/dev/null
[ "$(cat "$folder/data/settings.dat")" = $'1,0,1,0,6,1,4\r' ] || fail "a reinstall replaced settings.dat"
[ "$(cat "$folder/data/score.dat")" = $'"Anna",120\r' ] || fail "a reinstall replaced score.dat"

# The portable tarball: one folder holding the game, its data with fresh player files, and Protokolle/.
cpack --config "$build/CPackConfig.cmake" -B "$home/package" >/dev/null
tarball=$(ls "$home"/package/bubenwunsch-*.tar.gz)
tar -xzf "$tarball" -C "$home"
top="$home/$(basename "$tarball" .tar.gz)"
[ "$(tar -tzf "$tarball" | cut -d/ -f1 | sort -u)" = "$(basename "$top")" ] || fail "the tarball has more than one top folder"
[ -x "$top/bubenwunsch" ] && [ -d "$top/Protokolle" ] || fail "the tarball lacks the game or Protokolle/"
cmp -s data/settings.dat "$top/data/settings.dat" && cmp -s data/score.dat "$top/data/score.dat" \
    || fail "the tarball's player files are not the fresh ones"
diff -r data/images "$top/data/images" && diff -r data/sounds "$top/data/sounds" || fail "the tarball's data differ"
echo "install: entry and metainfo valid, per-user install complete, tarball $(basename "$tarball") $(du -k "$tarball" | cut -f1) KiB"
