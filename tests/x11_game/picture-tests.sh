#!/usr/bin/env bash
# The window shows exactly what a whole redraw of the picture would show, at every size and
# at random moments of a whole game: the game, asked by SIGUSR1 (KK_PICTURE_FILE set), shows
# what changed the usual way, writes the picture and stops itself; xprobe then compares the
# window with the picture scaled whole, and the game goes on.
# Usage (under xvfb-run.sh): picture-tests.sh TEST GAME XPROBE; TEST is sizes or randomgame.
set -u
test_name=$1 game=$2 probe=$3 shot_prefix=picture-test
source "$(dirname "$0")/../x11/window-lib.sh"
export KK_PICTURE_FILE=$work/picture
compared=0

start_game() {
    (cd "$work" && exec "$game" >"$work/out" 2>"$work/err" </dev/null) &
    prog_pid=$!
    find_window
}

# Stops the game at this moment and compares its window with the picture it wrote.
compare_now() {
    rm -f "$KK_PICTURE_FILE"
    kill -USR1 "$prog_pid"
    local state=
    for _ in $(seq 400); do
        state=$(awk '{ print $3 }' "/proc/$prog_pid/stat" 2>/dev/null)
        [ "$state" = T ] && [ -f "$KK_PICTURE_FILE" ] && break
        kill -0 "$prog_pid" 2>/dev/null || fail "the program ended"
        sleep 0.005
    done
    [ "$state" = T ] || fail "the game did not stop for the picture within 2 s"
    local said
    said=$("$probe" compare "$WINDOW" "$KK_PICTURE_FILE")
    local status=$?
    kill -CONT "$prog_pid"
    [ $status -eq 0 ] || fail "$1: the window is not a whole redraw: $said"
    compared=$((compared + 1))
}

# A few moments of the current screen, the blinking deal button's among them.
compare_moments() {
    for i in 1 2 3 4; do
        sleep "0.$((RANDOM % 4))$((RANDOM % 10))"
        compare_now "$1, moment $i"
    done
}

# The title and the game screen at each size: 2x as it opens, 1x, 1000 x 900, full screen.
test_sizes() {
    start_game
    compare_moments "title at 2x"
    xdotool key --delay 60 space space space space space Return
    compare_moments "game screen at 2x"
    xdotool windowsize --sync "$WINDOW" 640 480 || fail "cannot resize"
    compare_moments "game screen at 1x"
    xdotool windowsize --sync "$WINDOW" 1000 900 || fail "cannot resize"
    compare_moments "game screen at 1000 x 900"
    xdotool key space
    compare_moments "dealing at 1000 x 900"
    xdotool key 1
    compare_moments "hold selection, blinking, at 1000 x 900"
    # Xvfb runs no window manager: the test does what one does for a window that asks for
    # full screen, and for one that leaves it.
    xdotool key F11
    sleep 0.3
    xdotool windowmove --sync "$WINDOW" 0 0 windowsize --sync "$WINDOW" 1600 1200 || fail "cannot fill the screen"
    compare_moments "hold selection in full screen"
    xdotool key F11
    sleep 0.3
    xdotool windowsize --sync "$WINDOW" 1000 900 || fail "cannot resize"
    compare_moments "back from full screen"
}

# A whole game of random keys with random pauses, compared at 60 random moments. The keys are
# those of the game screen and its help; Enter and v stay out, so that the game never leaves
# for the menu and its items.
test_randomgame() {
    start_game
    xdotool key --delay 60 space space space space space Return
    local keys=(space space space 1 2 3 4 5 p t a s h Escape F1)
    RANDOM=$$
    for moment in $(seq 60); do
        for _ in $(seq $((RANDOM % 4))); do
            xdotool key "${keys[$((RANDOM % ${#keys[@]}))]}"
            sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
        done
        context="moment $moment"
        compare_now "moment $moment"
    done
    context=
}

case "$test_name" in
    sizes | randomgame) "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "ok ($test_name): $compared moments compared"
