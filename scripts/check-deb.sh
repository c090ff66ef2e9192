#!/usr/bin/env bash
# check-deb.sh BUILD_DIR -- the Debian package: built by cpack, clean for lintian (no error, no warning),
# holding what a distribution's game holds; unpacked into a scratch root and played there in a virtual
# X server by an ordinary user (one made for the test when run as root), whose options and highscore
# land in their ~/.local/share/bubenwunsch while the unpacked tree stays exactly as it was.
# BUILD_DIR must hold a built game with its tests (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
fail() { echo "check-deb: $*" >&2; exit 1; }

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$build/package/bubenwunsch_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null
[ -f "$deb" ] || fail "cpack made no $deb"
work=$(mktemp -d)
user=""
cleanup() {
    local status=$?
    if [ -n "$user" ]; then
        # deb_play.sh ends the player's processes; a run cut short may leave some, which would keep the user
        pkill -KILL -U "$user" 2>/dev/null || true
        for _ in $(seq 1 50); do pgrep -U "$user" >/dev/null || break; sleep 0.1; done
        userdel "$user" || { echo "check-deb: the test's user $user stays on the machine" >&2; status=1; }
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
chmod 755 "$work"
# lintian leaves a file of its own in the temporary folder: it gets one that goes with the test's
mkdir "$work/lintian"
TMPDIR=$work/lintian lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
    fail "lintian is not content (above)"

# What the package holds and asks for.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "section $(field Section)"
[[ $(field Depends) == *libsdl2-2.0-0* ]] || fail "no dependency on SDL2: $(field Depends)"
[[ $(field Recommends) == *libsdl2-mixer-2.0-0* && $(field Recommends) == *speech-dispatcher* ]] ||
    fail "Recommends: $(field Recommends)"
root=$work/root
dpkg-deb -x "$deb" "$root"
id=de.bubenwunsch.Bubenwunsch
doc=$root/usr/share/doc/bubenwunsch
for f in usr/games/bubenwunsch usr/share/games/bubenwunsch/data/settings.dat usr/share/games/bubenwunsch/data/score.dat \
         usr/share/man/man6/bubenwunsch.6.gz usr/share/doc/bubenwunsch/copyright usr/share/doc/bubenwunsch/changelog.gz \
         "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"; do
    [ -f "$root/$f" ] || fail "the package lacks /$f"
done
diff -r data/images "$root/usr/share/games/bubenwunsch/data/images" && diff -r data/sounds "$root/usr/share/games/bubenwunsch/data/sounds" ||
    fail "the package's pictures or sounds differ from data/"
for size in 48 128 256; do
    cmp -s "data/icons/bubenwunsch_$size.png" "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" || fail "the $size px icon"
done
for licence in Zlib OFL-1.1 CC0-1.0; do grep -qx "License: $licence" "$doc/copyright" || fail "no $licence in copyright"; done
[ "$(zcat "$doc/changelog.gz" | head -n 1 | cut -d' ' -f2)" = "($version)" ] || fail "the changelog is not at $version"
zcat "$root/usr/share/man/man6/bubenwunsch.6.gz" | grep -q '^\.SH KEYS' || fail "no KEYS in the manual page"

# Played by an ordinary user; the unpacked tree, its modes and owners included, must not change.
manifest() { (cd "$root" && find . -printf '%p %M %u %g %s\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
manifest >"$work/before"
home=$work/home
mkdir "$home"
if [ "$(id -u)" = 0 ]; then
    user=bwdeb$$
    useradd --no-create-home --home-dir "$home" --shell /usr/sbin/nologin --user-group "$user"
    chown "$user:" "$home"
fi
bash tests/e2e/deb_play.sh "$root" "$home" "$build/tests/screen_probe" "$build/deb-artefacts" ${user:+"$user"}
manifest >"$work/after"
diff "$work/before" "$work/after" || fail "playing changed the unpacked tree (above)"
echo "deb: $(basename "$deb") $(du -k "$deb" | cut -f1) KiB, lintian clean, played by ${user:-$(id -un)} with the files in their home"
