# launch.sh -- sourced by the window tests: starts the game and finds its window (of a size, too), ends it, and polls.
# launch_game BINARY LOG sets pid and window, or prints why not and returns 1.
# The virtual X server resets whenever its last client leaves, and a game that connects in that moment
# finds no display: it says so and ends with exit code 1. Then it is started once more.
launch_game() {
    local binary=$1 log=$2 attempt status
    for attempt in 1 2 3; do
        "$binary" >"$log" 2>&1 &
        pid=$!
        window=""
        for _ in $(seq 1 100); do
            window=$(xdotool search --onlyvisible --name '^Bubenwunsch$' 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && return 0
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            end_game
            echo "no window appeared"
            return 1
        fi
        status=0
        wait "$pid" || status=$?
        pid=""
        if [ "$status" != 1 ] || ! grep -q "Bubenwunsch: kein Fenster" "$log"; then
            echo "the game ended with exit code $status before its window appeared"
            return 1
        fi
        echo "   the X server was resetting; starting the game again"
    done
    echo "no display in three starts"
    return 1
}

# end_game: the game of pid, if it still runs, is ended and waited for, so that nothing it writes on its way
# out lands in a folder that is being removed; then pid is "".
end_game() {
    if [ -n "${pid:-}" ]; then
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            poll 5 process_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    fi
    pid=""
}
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# end_and_remove LOG-FOLDER: a window test's way out (its EXIT trap): the game is ended; when the test failed,
# the end of the game's logs in LOG-FOLDER is shown; the test's folder $work goes.
end_and_remove() {
    local status=$?
    end_game
    if [ "$status" != 0 ]; then
        echo "-- logs of the failed run:"; cat "$1"/*.txt 2>/dev/null | tr -d '\r' | tail -n 40
    fi
    rm -rf "$work"
}

# poll SECONDS COMMAND...: runs the command every 50 ms until it succeeds (0) or the time is up (1);
# SECONDS may have a fraction. The nanoseconds are printed as %.0f: mawk's %d stops at 2^31, some 2.1 s.
poll() {
    local until=$(( $(date +%s%N) + $(awk -v s="$1" 'BEGIN { printf "%.0f", s * 1e9 }') ))
    shift
    while [ "$(date +%s%N)" -lt "$until" ]; do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# press X Y: moves there and holds the left button about 60 ms, as a person does; the caller moves away.
press_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.05
    xdotool mousedown 1
    sleep 0.06
    xdotool mouseup 1
    sleep 0.05
}

# find_window SIZE WHAT: the game's window of SIZE ("W x H") in window, focused, its size in WIDTH and HEIGHT;
# the game opens a new window to change between full screen and the window. WHAT names it for the test's fail.
WIDTH=0 HEIGHT=0
sized() { eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" && [ "$WIDTH x $HEIGHT" = "$1" ]; }
find_window() {
    for _ in $(seq 1 150); do
        # a window that goes while xdotool looks through them all makes it fail: it is asked again
        window=$(xdotool search --onlyvisible --name '^Bubenwunsch$' 2>/dev/null | tail -n 1 || true)
        sized "$1" && break
        sleep 0.1
    done
    sized "$1" || fail "no window of $1 for $2 (the last one is $WIDTH x $HEIGHT)"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    poll 15 focused || fail "the window of $1 for $2 never took the focus"
}
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

# page_point X Y: the point of the window (of WIDTH x HEIGHT, from find_window) that shows page pixel (X, Y):
# the page is fitted in with its shape kept and centred.
page_point() {
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 800 < h / 600 ? w / 800 : h / 600
        printf "%d %d", (w - 800 * s) / 2 + (x + 0.5) * s, (h - 600 * s) / 2 + (y + 0.5) * s }'
}

# on_screens "WxH ..." COMMAND...: the command once in a virtual X server of each size, the size added as
# its last argument; the first that fails ends the test.
on_screens() {
    local screen screens=$1
    shift
    for screen in $screens; do xvfb-run -a -s "-screen 0 ${screen}x24" "$@" "$screen"; done
}

# woke: how often the game's threads have woken so far. resting: a frame showed nothing new, and the game
# waits for the player: a quarter of a second without a wakeup in ten says it does.
woke() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
resting() { local b; b=$(woke); sleep 0.25; [ $(( $(woke) - b )) -lt 10 ]; }
