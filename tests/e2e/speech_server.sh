#!/usr/bin/env bash
# speech_server.sh FOLDER -- runs a speech server of the tests' own in the foreground: its socket is
# FOLDER/speechd.sock, and its voice a command that appends every text it gets, as "language|text", to
# FOLDER/said.txt. No sound device is needed and nothing is heard; it runs as root and without a session bus,
# and leaves nothing outside FOLDER.
# It leaves a minute after its last client, after five minutes in any case, and on SIGTERM.
set -euo pipefail
folder=$1
mkdir -p "$folder/conf/modules" "$folder/log"
# The generic module needs an audio output it can open: ALSA's null device takes it.
cat >"$folder/conf/speechd.conf" <<END
LogLevel 3
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
END
# No delimiter but one the game never says: each text reaches the command whole.
cat >"$folder/conf/modules/recorder.conf" <<END
GenericExecuteSynth "printf '%s|%s\\\\n' \\'\$LANGUAGE\\' \\'\$DATA\\' >> $folder/said.txt"
GenericLanguage "de" "de" "utf-8"
GenericDelimiters "#"
GenericMaxChunkLength 100000
AddVoice "de" "male1" "de"
DefaultVoice "de"
END
# Its cache and runtime folders (made whatever the log, pid and socket paths) are in FOLDER too, not in the
# tester's home and session.
mkdir -p -m 700 "$folder/run"
export XDG_CACHE_HOME=$folder/cache XDG_RUNTIME_DIR=$folder/run
exec timeout 300 speech-dispatcher --run-single --timeout 60 --config-dir "$folder/conf" --log-dir "$folder/log" \
    --communication-method unix_socket --socket-path "$folder/speechd.sock" --pid-file "$folder/speechd.pid"
