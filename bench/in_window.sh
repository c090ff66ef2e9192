# in_window.sh -- sourced by the window measurements: run under a virtual X server of our own, find the game
# usage: source bench/in_window.sh "$0" "$@"   (re-runs the calling script under Xvfb when not there yet)
# BENCH_SCREEN=1920x1080 gives the virtual screen another size.
if [ -z "${BENCH_IN_XVFB:-}" ]; then
    BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${BENCH_SCREEN:-1024x768}x24" "$@"
fi

# Prints the game's window id once it is shown, and gives it the keyboard.
wait_for_window() {
    local window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --name '^Bubenwunsch$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$window"
    echo "$window"
}

# A scratch folder in $work, removed at exit, with the update-timing shim built into $work/shim.so.
with_shim() {
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cc -shared -fPIC -O2 -o "$work/shim.so" "$here/first_frame_shim.c" -ldl
}
