#!/usr/bin/env bash
# The SDL host in a real window, driven with xdotool and read back with xprobe.
# Usage (under xvfb-run.sh, except nodisplay): window-tests.sh TEST WINDOW_DEMO XPROBE
#   TEST is pattern, keys, mouse or nodisplay.
set -u
test_name=$1 demo=$2 probe=$3 shot_prefix=window-test
source "$(dirname "$0")/window-lib.sh"

# Waits up to 10 s for a line in the program's output.
wait_for_line() {
    for _ in $(seq 200); do
        grep -qx -- "$1" "$work/out" 2>/dev/null && return 0
        kill -0 "$prog_pid" 2>/dev/null || fail "the program ended before printing '$1'"
        sleep 0.05
    done
    fail "no '$1' within 10 s"
}

# Starts the demo and waits for its window; sets WINDOW, X, Y, WIDTH, HEIGHT and SCALE.
start_demo() {
    "$demo" "$1" >"$work/out" 2>"$work/err" </dev/null &
    prog_pid=$!
    wait_for_line "$2"
    find_window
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
    wait_program_end 0
}

test_keys() {
    start_demo keys ready
    # Letters, Enter, a Finnish letter, an arrow, the host's fullscreen keys (never seen),
    # Shift, Ctrl, Space, a function key, Backspace, Esc, Tab. The Finnish letter is bound to
    # a key for the whole test, as a Finnish layout has it: a binding made by xdotool for the
    # moment of the press is gone again when a slow program reads the event.
    "$probe" bindkey adiaeresis >/dev/null
    xdotool key --delay 40 a Return adiaeresis Up F11 F11 shift+a ctrl+b space F1 \
        alt+Return alt+Return BackSpace Escape Tab
    # A letter missing from the server's US keymap, on a key bound to it as a Finnish layout has.
    "$probe" bindkey odiaeresis >/dev/null
    xdotool key odiaeresis
    xdotool key q
    wait_program_end 0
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
    wait_program_end 0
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
