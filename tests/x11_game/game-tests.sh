#!/usr/bin/env bash
# The built game in a real window: the title screen's colours, the mouse switch, the farewell,
# and the message without a display.
# Usage (under xvfb-run.sh, except nodisplay): game-tests.sh TEST GAME XPROBE
#   TEST is title, mouselabel, staleclick, queuedkeys, sharpscale, farewell, close, signals,
#   displaydeath or nodisplay
#   (displaydeath and nodisplay run without xvfb-run.sh).
set -u
test_name=$1 game=$2 probe=$3 shot_prefix=game-test
source "$(dirname "$0")/../x11/window-lib.sh"

# Starts the game in an empty directory and waits for its window; sets WINDOW, X, Y,
# WIDTH, HEIGHT and SCALE.
start_game() {
    (cd "$work" && exec "$game" >"$work/out" 2>"$work/err" </dev/null) &
    prog_pid=$!
    find_window
    [ "$SCALE" -eq 2 ] && [ "$HEIGHT" -eq 960 ] || fail "window is ${WIDTH}x$HEIGHT, not 1280x960"
}

# The rightmost screen x from 262 to 345, rows 308 to 324, that shows the label's light red.
label_right_edge() {
    local points=() xs=() x y i=0 right=0
    for y in $(seq 308 2 324); do
        for x in $(seq 262 345); do
            points+=("$(root_x "$x")" "$(root_y "$y")")
            xs+=("$x")
        done
    done
    for colour in $("$probe" pixel "${points[@]}"); do
        [ "$colour" = FF5555 ] && [ "${xs[$i]}" -gt "$right" ] && right=${xs[$i]}
        i=$((i + 1))
    done
    echo "$right"
}

# Waits up to 5 s for the label beside "Hiiri" to read $1: "OFF" reaches past x 316, "ON" not.
expect_label() {
    local right
    for _ in $(seq 50); do
        right=$(label_right_edge)
        if [ "$1" = OFF ] && [ "$right" -gt 316 ]; then return 0; fi
        if [ "$1" = ON ] && [ "$right" -gt 290 ] && [ "$right" -le 316 ]; then return 0; fi
        sleep 0.1
    done
    fail "the mouse label should read $1; its ink ends at x $right"
}

# Brown background, the yellow face of "Hiiri", grey faces, the card back's edges, body,
# panel and emblem, the prompt's first letter.
title_colours=("600 300 AA5500" "20 20 AA5500" "134 318 FFFF55" "134 288 AAAAAA"
               "134 348 AAAAAA" "134 438 AAAAAA" "155 290 AA5500" "114 280 FFFFFF"
               "153 298 555555" "40 130 AAAAAA" "140 130 555555" "45 130 5555FF"
               "62 130 AA0000" "88 128 FFFF55" "115 255 FFFF55")

test_title() {
    start_game
    expect_colours "${title_colours[@]}"
    expect_label ON
    xdotool key --delay 60 space space space space Return
    wait_program_end 0
    # Without a sound card the game plays silently, and says nothing about it.
    [ ! -s "$work/err" ] || fail "the game wrote to stderr: $(cat "$work/err")"
}

test_mouselabel() {
    start_game
    expect_colours "${title_colours[@]}"
    xdotool key Return
    expect_label OFF
    expect_colours "115 255 AA5500" "134 318 FFFF55"
    # With the mouse on, a click on "Hiiri" switches it back and the prompt returns.
    xdotool mousemove "$(root_x 130)" "$(root_y 318)" click 1
    expect_label ON
    expect_colours "115 255 FFFF55"
    xdotool key --delay 60 space space space space Return
    wait_program_end 0
}

test_farewell() {
    start_game
    expect_colours "134 318 FFFF55"
    xdotool key --delay 60 space space space space
    expect_colours "134 318 AAAAAA" "134 438 FFFF55"
    xdotool key Return
    wait_program_end 0
    xdotool search --name '^Kultakuningas$' >/dev/null 2>&1 && fail "the window is still open"
    [ "$(cat "$work/out")" = "KIITOS ja HEI HEI" ] ||
        fail "standard output is '$(cat "$work/out")', not the goodbye line"
}

# A click on "Aloita peli" while the keys drive the menu chooses nothing, also once Enter on
# "Hiiri" has switched the mouse on with the pointer still there.
test_staleclick() {
    start_game
    expect_colours "${title_colours[@]}"
    xdotool mousemove "$(root_x 134)" "$(root_y 288)" click 1
    sleep 0.3
    xdotool key Return
    expect_label OFF
    sleep 0.5
    expect_colours "${title_colours[@]:0:2}" "134 318 FFFF55" "134 288 AAAAAA" "115 255 AA5500"
    xdotool mousemove "$(root_x 134)" "$(root_y 318)" click 1
    expect_label ON
    xdotool key --delay 60 space space space space Return
    wait_program_end 0
}

# Keys typed while the mouse drives the menu do nothing, then or when the keys take over:
# three Spaces and an Enter would light "Jatka vanhasta" and choose it; a lone Enter would
# switch the mouse straight back on.
test_queuedkeys() {
    start_game
    expect_colours "${title_colours[@]}"
    for typed in "space space space Return" "Return"; do
        xdotool key Return
        expect_label OFF
        xdotool key --delay 40 $typed
        sleep 0.2
        xdotool mousemove "$(root_x 134)" "$(root_y 318)" click 1
        expect_label ON
        sleep 0.5
        expect_label ON
        expect_colours "134 318 FFFF55" "134 408 AAAAAA" "115 255 FFFF55"
    done
    xdotool key --delay 60 space space space space Return
    wait_program_end 0
}

# The total ink of each of the card back's 17 dotted columns (source x 49..51 + 5k, in red
# on light blue) across one row of the window, that shows source row ROW at SCALE from the
# window's top left plus the picture's offset OFFSET_Y: the sum of each pixel's share of the
# line colour, from half a gap left of the column to half a gap right of it.
column_inks() {
    local scale=$1 offset_y=$2 source_row=$3
    local y=$(awk -v s="$scale" -v o="$offset_y" -v r="$source_row" 'BEGIN { printf "%d", o + (r + 0.5) * s }')
    local width=$(awk -v s="$scale" 'BEGIN { printf "%d", 140 * s }')
    "$probe" row "$X" $((Y + y)) "$width" | awk -v s="$scale" '
        function hex(h) { return index("0123456789ABCDEF", h) - 1 }
        function byte(c, i) { return hex(substr(c, i, 1)) * 16 + hex(substr(c, i + 1, 1)) }
        {
            r = byte($1, 1); g = byte($1, 3); b = byte($1, 5)
            # line AA0000, background 5555FF: the share of the way from one to the other
            share = ((r - 85) * 85 + (g - 85) * -85 + (b - 255) * -255) / (85 * 85 + 85 * 85 + 255 * 255)
            centre = (NR - 1 + 0.5) / s
            k = int((centre - 48) / 5)
            if (centre >= 48 && k < 17) ink[k] += share
        }
        END { for (k = 0; k < 17; ++k) printf "%.3f ", ink[k]; print "" }'
}

# At 1000 x 900 the picture is 1000 x 750 at a scale of 1.5625, 75 pixels from the top. Every
# dotted column of the card back, 3 screen pixels wide, shows about the same ink, 4.69 pixels,
# within 0.3 of each other: nearest pixels would make them 4 or 5 wide. The window asks for at
# least 640 x 480.
test_sharpscale() {
    start_game
    expect_colours "${title_colours[@]}"
    [ "$("$probe" minsize "$WINDOW")" = "640 480" ] || fail "minimum size is $("$probe" minsize "$WINDOW")"
    xdotool windowsize --sync "$WINDOW" 1000 900 || fail "cannot resize the window"
    sleep 0.5
    local inks
    inks=$(column_inks 1.5625 75 86)
    echo "ink of the 17 columns: $inks"
    echo "$inks" | awk '{
        lo = 1e9; hi = 0
        for (i = 1; i <= NF; ++i) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
        if (NF != 17 || hi - lo > 0.3 || lo < 4.69 - 0.3 || hi > 4.69 + 0.3) exit 1
    }' || fail "the columns differ: $inks"
    xdotool key --delay 60 space space space space Return
    wait_program_end 0
}

# The close button ends the game at once with status 0: on the title screen, in the pause of
# the mouse switch and in the middle of the farewell's scroll.
test_close() {
    for moment in title switch farewell; do
        start_game
        expect_colours "134 318 FFFF55"
        case $moment in
            switch) xdotool key Return ;;
            farewell) xdotool key --delay 60 space space space space Return; sleep 0.15 ;;
        esac
        local sent=$(date +%s%N)
        "$probe" close "$WINDOW" || fail "cannot send the close request"
        wait_program_end 0
        local took=$((($(date +%s%N) - sent) / 1000000))
        [ "$took" -lt 1000 ] || fail "closing during $moment took $took ms"
        [ "$moment" = farewell ] || [ ! -s "$work/out" ] || fail "output on closing: $(cat "$work/out")"
    done
}

# SIGINT and SIGTERM end the game cleanly with the signal's usual status.
test_signals() {
    for signal in INT:130 TERM:143; do
        start_game
        expect_colours "134 318 FFFF55"
        kill -"${signal%:*}" "$prog_pid"
        wait_program_end "${signal#*:}"
        xdotool search --name '^Kultakuningas$' >/dev/null 2>&1 && fail "the window is still open"
    done
}

# Starts a private Xvfb for one trial; sets xvfb_pid and DISPLAY.
start_own_display() {
    local dpyfile=$work/display
    : >"$dpyfile"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$dpyfile" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$dpyfile" ] && break
        sleep 0.05
    done
    [ -s "$dpyfile" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '[:space:]' <"$dpyfile")"
}

# The X server dies under a running game, ten times, in the title wait, in the mouse-on wait
# and in the mouse switch's pause, by SIGKILL and by SIGTERM: every time the game leaves
# within 1 s with status 1 and a one-line reason on stderr, and no game process is left.
test_displaydeath() {
    local moments=(title mouse pause) signals=(KILL TERM) pids=()
    for trial in $(seq 0 9); do
        local moment=${moments[$((trial % 3))]} signal=${signals[$((trial % 2))]}
        start_own_display
        start_game
        pids+=("$prog_pid")
        expect_colours "134 318 FFFF55"
        case $moment in
            mouse) xdotool key Return; expect_label OFF ;;
            pause) xdotool key Return ;;
        esac
        local sent=$(date +%s%N)
        kill -"$signal" "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
        context="trial $trial, $moment wait, SIG$signal"
        wait_program_end_within 1000 1
        echo "trial $trial ($moment wait, SIG$signal): ended after $ended_after_ms ms"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "stderr should hold one line: $(cat "$work/err")"
    done
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2>/dev/null && fail "game process $pid is still running"
    done
    return 0
}

test_nodisplay() {
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" \
        >"$work/out" 2>"$work/err" </dev/null)
    local status=$?
    [ "$status" -eq 1 ] || fail "status $status, not 1"
    head -1 "$work/out" | grep -q '^ Grafiikkahäiriö : .' || fail "no graphics message"
}

case "$test_name" in
    title | mouselabel | staleclick | queuedkeys | sharpscale | farewell | close | signals | displaydeath | \
        nodisplay)
        "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "ok ($test_name)"
