#!/usr/bin/env bash
# leaving_no_trace.sh COMMAND... -- runs the command as on a machine that never ran the tests: with a temporary
# folder (TMPDIR) and a home (HOME) of its own, both empty, and without the tester's runtime folder, session bus
# and XDG folders. Both must be empty again when it ends, or it fails and names what was left. So a machine whose
# home holds what an earlier run left there checks the same as a fresh one. Other programs' files in the system's
# temporary folder do not matter to it. The X server makes its socket folder in /tmp when there is none: that
# goes again too, once empty.
set -euo pipefail
had_x11=0
[ -e /tmp/.X11-unix ] && had_x11=1
own=$(mktemp -d "${TMPDIR:-/tmp}/bubenwunsch-check.XXXXXX")
mkdir "$own/tmp" "$own/home"
chmod 755 "$own" "$own/tmp"                     # tests that run as an ordinary user reach in too
chmod 700 "$own/home"
status=0
env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
    -u XDG_STATE_HOME TMPDIR="$own/tmp" HOME="$own/home" "$@" || status=$?
left_in() { (cd "$own/$1" && find . -mindepth 1 -maxdepth "$2" | sort | head -n 20); }
left_tmp=$(left_in tmp 2) left_home=$(left_in home 3)
chmod -R u+rwx "$own" 2>/dev/null || true
rm -rf "$own"
[ "$had_x11" = 1 ] || rmdir /tmp/.X11-unix 2>/dev/null || true
if [ -n "$left_tmp" ]; then
    echo "$* left in the temporary folder:"
    echo "$left_tmp"
fi
if [ -n "$left_home" ]; then
    echo "$* left in the home:"
    echo "$left_home"
fi
if [ -n "$left_tmp$left_home" ]; then
    [ "$status" != 0 ] || status=1
else
    echo "$* left nothing in the temporary folder and the home"
fi
exit "$status"
