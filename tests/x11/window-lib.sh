# Helpers shared by the window tests; sourced after setting test_name, probe and shot_prefix.
# Every wait is bounded; a failure says why and leaves a screenshot as PREFIX-TEST.png.
work=$(mktemp -d)
# A game started in an empty folder plays in the player's data folder: keep it in the scratch one.
export XDG_DATA_HOME=$work/data
context=
prog_pid=
xvfb_pid=
trap '[ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
      rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($test_name${context:+, $context}): $*" >&2
    echo "--- program output:" >&2
    cat "$work/out" "$work/err" >&2 2>/dev/null
    [ -n "${DISPLAY:-}" ] && "$probe" png "$shot_prefix-$test_name.png" 2>/dev/null &&
        echo "screenshot: $PWD/$shot_prefix-$test_name.png" >&2
    exit 1
}

# Waits up to 10 s for the program's window; sets WINDOW, X, Y, WIDTH, HEIGHT and SCALE.
find_window() {
    WINDOW=$(timeout 10 xdotool search --sync --name '^Kultakuningas$' | head -1)
    [ -n "$WINDOW" ] || fail "no window named Kultakuningas within 10 s"
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    SCALE=$((WIDTH / 640))
    [ "$SCALE" -ge 1 ] && [ $((HEIGHT / 480)) -eq "$SCALE" ] || fail "window is ${WIDTH}x$HEIGHT"
    timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
}

# Waits up to 10 s for the program to end by itself; fails unless its status is $1.
wait_program_end() {
    for _ in $(seq 200); do
        kill -0 "$prog_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$prog_pid" 2>/dev/null && fail "the program did not end"
    wait "$prog_pid"
    local status=$?
    prog_pid=
    [ "$status" -eq "$1" ] || fail "the program ended with status $status, not $1"
}

# Waits up to $1 ms for the program to end by itself; fails unless its status is $2. Sets
# ended_after_ms.
wait_program_end_within() {
    local start=$(date +%s%N) status
    said_after_ms=
    while kill -0 "$prog_pid" 2>/dev/null; do
        [ -z "$said_after_ms" ] && [ -s "$work/err" ] && said_after_ms=$((($(date +%s%N) - start) / 1000000))
        [ $((($(date +%s%N) - start) / 1000000)) -lt "$1" ] || break
        sleep 0.01
    done
    local took=$((($(date +%s%N) - start) / 1000000))
    if kill -0 "$prog_pid" 2>/dev/null; then
        kill -KILL "$prog_pid" 2>/dev/null
        wait "$prog_pid" 2>/dev/null
        prog_pid=
        fail "the program was still running after $took ms (stderr written after ${said_after_ms:-?} ms)"
    fi
    wait "$prog_pid"
    status=$?
    prog_pid=
    ended_after_ms=$took
    [ "$status" -eq "$2" ] || fail "the program ended with status $status, not $2, after $took ms"
}

# The root-window point at the centre of a 640x480 screen pixel.
root_x() { echo $((X + $1 * SCALE + SCALE / 2)); }
root_y() { echo $((Y + $1 * SCALE + SCALE / 2)); }

# expect_colours "x y RRGGBB" ...: the screen pixels show these colours within 5 s.
expect_colours() {
    local points=() want=() got=
    for p in "$@"; do
        set -- $p
        points+=("$(root_x "$1")" "$(root_y "$2")")
        want+=("$3")
    done
    for _ in $(seq 100); do
        got=$("$probe" pixel "${points[@]}" | tr '\n' ' ')
        [ "$got" = "${want[*]} " ] && return 0
        sleep 0.05
    done
    fail "colours at $* are $got, expected ${want[*]}"
}
