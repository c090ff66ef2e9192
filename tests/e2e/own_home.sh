#!/usr/bin/env bash
# own_home.sh COMMAND... -- runs a test that starts the real game as on a machine that never ran it and apart from
# the tester's session: with a home (HOME) and a runtime folder (XDG_RUNTIME_DIR) of its own, both empty, none of
# the tester's XDG folders, no session bus and no speech server, and SDL's dummy sound driver. A test about sound
# or speech names its own driver or server. Whatever the game or the tools leave in that home or runtime folder
# fails the test, named; both go when it ends.
set -euo pipefail
own=$(mktemp -d "${TMPDIR:-/tmp}/own-home.XXXXXX")
trap 'rm -rf "$own"' EXIT
mkdir -m 700 "$own/home" "$own/run"
# The sound library makes its folders in the home and the runtime folder (or in TMPDIR without one) only when a
# real driver opens; the bus and the speech socket named here are never there, so nothing is started for them.
status=0
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$own/home" XDG_RUNTIME_DIR="$own/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$own/run/no-bus" \
    SDL_AUDIODRIVER=dummy SPEECHD_ADDRESS="unix_socket:$own/run/no-speech.sock" SPEECHD_CMD=/bin/false \
    "$@" || status=$?
left=$(cd "$own" && find home run -mindepth 1 -maxdepth 3 | sort | head -n 20)
if [ -n "$left" ]; then
    echo "FAIL: left in the test's own home (home/) or runtime folder (run/):"
    echo "$left"
    [ "$status" != 0 ] || status=1
fi
exit "$status"
