#!/usr/bin/env bash
# The SDL host in a real window, driven with xdotool and read back with xprobe.
# Usage (under xvfb-run.sh, except nodisplay): window-tests.sh TEST WINDOW_DEMO XPROBE
#   TEST is pattern, keys, mouse or nodisplay. Every wait is bounded; a failure says why
#   and leaves a screenshot as window-test-TEST.png.
set -u
test_name=$1 demo=$2 probe=$3
work=$(mktemp -d)
demo_pid=
trap '[ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($test_name): $*" >&2
    echo "--- program output:" >&2
    cat "$work/out" "$work/err" >&2 2>/dev/null
    [ -n "${DISPLAY:-}" ] && "$probe" png "window-test-$test_name.png" 2>/dev/null &&
        echo "screenshot: $PWD/window-test-$test_name.png" >&2
    exit 1
}

# Waits up to 10 s for a line in the program's output.
wait_for_line() {
    for _ in $(seq 200); do
        grep -qx -- "$1" "$work/out" 2>/dev/null && return 0
        kill -0 "$demo_pid" 2>/dev/null || fail "the program ended before printing '$1'"
        sleep 0.05
    done
    fail "no '$1' within 10 s"
}

# Starts the demo and waits for its window; sets WINDOW, X, Y, WIDTH, HEIGHT and SCALE.
start_demo() {
    "$demo" "$1" >"$work/out" 2>"$work/err" </dev/null &
    demo_pid=$!
    wait_for_line "$2"
    WINDOW=$(timeout 10 xdotool search --sync --name '^Kultakuningas$' | head -1)
    [ -n "$WINDOW" ] || fail "no window named Kultakuningas"
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    SCALE=$((WIDTH / 640))
    [ "$SCALE" -ge 1 ] && [ $((HEIGHT / 480)) -eq "$SCALE" ] || fail "window is ${WIDTH}x$HEIGHT"
    timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
}

# Waits until the program has ended by itself, with status 0.
wait_demo_end() {
    for _ in $(seq 200); do
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$demo_pid" 2>/dev/null && fail "the program did not end"
    wait "$demo_pid"
    local status=$?
    demo_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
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

test_pattern() {
    start_demo pattern drawn
    # Bar i covers x = 40i .. 40i+39; the top row is a white line.
    expect_colours "20 240 000000" "60 240 0000AA" "140 240 00AAAA" "260 240 AA5500" \
                   "580 240 FFFF55" "620 240 FFFFFF" "300 0 FFFFFF" "20 479 FFFFFF"
    xdotool key p
    wait_for_line "palette 0"
    # setpalette(1, 62) and setpalette(14, 68): already drawn pixels change, others keep.
    expect_colours "20 240 000000" "60 240 FFFF55" "140 240 00AAAA" "260 240 AA5500" \
                   "580 240 AA0000" "620 240 FFFFFF"
    xdotool key b
    wait_for_line "palette 1"
    # setbkcolor(4): index 0 takes entry 4's colour.
    expect_colours "20 240 AA0000" "60 240 FFFF55" "180 240 AA0000" "620 240 FFFFFF"
    xdotool key q
    wait_demo_end
}

test_keys() {
    start_demo keys ready
    # Letters, Enter, a Finnish letter, an arrow, the host's fullscreen keys (never seen),
    # Shift, Ctrl, Space, a function key, Backspace, Esc, Tab.
    xdotool key --delay 40 a Return adiaeresis Up F11 F11 shift+a ctrl+b space F1 \
        alt+Return alt+Return BackSpace Escape Tab
    xdotool type --delay 40 'ö'
    xdotool key q
    wait_demo_end
    local got want="97 13 132 0 72 65 2 32 0 59 8 27 9 148 113"
    got=$(tr '\n' ' ' <"$work/out" | sed 's/^ready //; s/ $//')
    [ "$got" = "$want" ] || fail "getch gave '$got', expected '$want'"
}

test_mouse() {
    start_demo mouse ready
    [ "$SCALE" -eq 2 ] || fail "the window should open at scale 2 on 1600x1200, is $SCALE"
    xdotool mousemove "$(root_x 100)" "$(root_y 50)" click 1
    wait_for_line "100 50 1"
    xdotool mousemove "$(root_x 639)" "$(root_y 479)" click 1
    wait_for_line "639 479 1"
    xdotool mousemove "$(root_x 320)" "$(root_y 240)" click 3
    wait_for_line "320 240 2"
    wait_demo_end
}

test_nodisplay() {
    for display in unset ":97"; do
        local setting=(DISPLAY="$display")
        [ "$display" = unset ] && setting=(-u DISPLAY)
        env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${setting[@]}" "$demo" nodisplay \
            >"$work/out" 2>"$work/err" </dev/null
        status=$?
        [ "$status" -eq 0 ] || fail "DISPLAY='$display': status $status"
        # graphresult is negative and the message carries SDL's reason.
        grep -Eq '^initgraph failed -[0-9]+: .*x11 not available' "$work/out" ||
            fail "DISPLAY='$display': no failure with SDL's reason"
    done
}

case "$test_name" in
    pattern | keys | mouse | nodisplay) "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "ok ($test_name)"
