#!/usr/bin/env bash
# traces_plant.sh -- the two checks that tests leave nothing behind catch what is planted: e2e/own_home.sh (a
# window test's own home and runtime folder, SDL's dummy sound driver) and scripts/leaving_no_trace.sh (a stage's
# own temporary folder and home, as on a machine that never ran the tests). Each runs a command that leaves a
# file where a sound or speech library would, one that fails, and one that looks at the environment it is given;
# and each takes its own folders away again.
# Usage: traces_plant.sh SOURCE-FOLDER (the repository)
set -euo pipefail
source_folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export OUTER_HOME=$HOME
# What a command sees: a home that is not the tester's and empty, none of the tester's XDG folders.
fresh_home='[ "$HOME" != "$OUTER_HOME" ] && [ -d "$HOME" ] && [ -z "$(ls -A "$HOME")" ]'
no_xdg='[ -z "${XDG_CONFIG_HOME+x}${XDG_CACHE_HOME+x}${XDG_DATA_HOME+x}${XDG_STATE_HOME+x}" ]'
# check | command | the exit status it must end with | what its output must name
while IFS='|' read -r check command want named; do
    case $check in
    own_home) run=("$source_folder/tests/e2e/own_home.sh") ;;
    no_trace) run=(bash "$source_folder/scripts/leaving_no_trace.sh") ;;
    *) continue ;;
    esac
    rm -rf "$work/tmp"
    mkdir "$work/tmp"
    status=0
    out=$(cd "$work" && TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus \
          XDG_RUNTIME_DIR=$work "${run[@]}" bash -c "$command" 2>&1) || status=$?
    if [ "$status" != "$want" ]; then
        echo "$check ended with $status, not $want, on: $command"; echo "$out"; failed=1
    elif [ -n "$named" ] && ! grep -qF -- "$named" <<<"$out"; then
        echo "$check caught, but did not name '$named': $command"; echo "$out"; failed=1
    fi
    left=$(cd "$work/tmp" && find . -mindepth 1)
    [ -z "$left" ] || { echo "$check left its own folders: $left"; failed=1; }
done <<CASES
own_home|true|0|
own_home|$fresh_home && $no_xdg && [ "\$SDL_AUDIODRIVER" = dummy ] && [ "\$SPEECHD_CMD" = /bin/false ]|0|
own_home|[ "\$XDG_RUNTIME_DIR" != "$work" ] && [ -z "\$(ls -A "\$XDG_RUNTIME_DIR")" ]|0|
own_home|[ "\$DBUS_SESSION_BUS_ADDRESS" != unix:path=$work/bus ] && [ ! -e "\${DBUS_SESSION_BUS_ADDRESS#unix:path=}" ]|0|
own_home|mkdir -p "\$HOME/.config/pulse"|1|home/.config/pulse
own_home|mkdir -p "\$HOME/.cache/speech-dispatcher"|1|home/.cache/speech-dispatcher
own_home|mkdir "\$XDG_RUNTIME_DIR/pulse"|1|run/pulse
own_home|exit 3|3|
own_home|mkdir "\$HOME/.dbus"; exit 3|3|home/.dbus
no_trace|true|0|
no_trace|$fresh_home && $no_xdg && [ -z "\${XDG_RUNTIME_DIR+x}\${DBUS_SESSION_BUS_ADDRESS+x}" ] && [ -z "\$(ls -A "\$TMPDIR")" ]|0|
no_trace|mkdir -p "\$HOME/.config/pulse"|1|left in the home:
no_trace|mkdir "\$TMPDIR/pulse-abc"|1|left in the temporary folder:
no_trace|exit 3|3|
no_trace|touch "\$HOME/.x"; exit 3|3|./.x
CASES
exit "$failed"
