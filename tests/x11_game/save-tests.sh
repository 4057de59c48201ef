#!/usr/bin/env bash
# Saving and resuming in the real window: a game resumed from a DOS-written POKER.DAT, its
# stake raised and collected, saved under a typed name; then a new run of the program in the
# same folder resumes that name and starts with credits 0 and the saved money and stake.
# Closing the window during the name entry keeps the old saved game.
# Usage (under xvfb-run.sh): save-tests.sh TEST GAME XPROBE, TEST saveresume or closeentry;
# KK_SCREEN_REFERENCE names the tool that draws the expected game screen.
set -u
test_name=$1 game=$2 probe=$3 shot_prefix=save-test
reference=${KK_SCREEN_REFERENCE:-}
source "$(dirname "$0")/../x11/window-lib.sh"

start_game() {
    (cd "$work" && exec "$game" >"$work/out" 2>"$work/err" </dev/null) &
    prog_pid=$!
    find_window
}

# The lit menu face is yellow: item $1 (0 to 5) is chosen.
expect_item() { expect_colours "134 $((288 + 30 * $1)) FFFF55"; }

# The game screen is up: the table's cyan beside the deck and under the cards.
expect_table() { expect_colours "20 300 00AAAA" "300 380 00AAAA"; }

# Types a name into the entry box and ends it with Enter.
type_name() {
    xdotool type --delay 60 "$1"
    xdotool key Return
}

# POKER.DAT comes to hold exactly these bytes (a printf format) within 5 s: the program
# writes it once it has read the Enter that xdotool sent.
expect_file() {
    for _ in $(seq 100); do
        printf "$1" | cmp -s - "$work/POKER.DAT" && return 0
        sleep 0.05
    done
    fail "POKER.DAT holds $(od -c "$work/POKER.DAT" | head -3)"
}

# The game screen shows the money: credits $1, winnings $2, stake $3, and none of the
# other states that a lost stake or credits left over would show.
expect_money() {
    local points
    local other1=$(($3 % 5 + 1)) other2=$((($3 + 1) % 5 + 1))
    mapfile -t points < <("$reference" "$1" "$2" "$3" 20 "$2" "$3" "$1" "$2" $other1 "$1" "$2" $other2 "$1" 0 "$3") ||
        fail "the reference screen could not be drawn"
    [ "${#points[@]}" -gt 20 ] || fail "only ${#points[@]} reference points"
    expect_colours "${points[@]}"
}

test_saveresume() {
    [ -x "$reference" ] || fail "KK_SCREEN_REFERENCE does not name the reference tool"
    printf 'OLD\r\r\n150\r\n3\r\n' >"$work/POKER.DAT"
    context="first run"
    start_game
    expect_item 1
    xdotool key --delay 60 space space space Return
    type_name old
    expect_table
    expect_money 0 150 3
    xdotool key p
    expect_money 0 150 4
    xdotool key v
    expect_item 4
    xdotool key --delay 60 space space space space space Return
    expect_item 3
    type_name Testi
    expect_file 'TESTI\r\r\n150\r\n4\r\n'
    xdotool key --delay 60 space space Return
    wait_program_end 0
    [ "$(ls "$work" | grep -v '^out$\|^err$')" = POKER.DAT ] || fail "files left: $(ls "$work")"

    context="second run"
    start_game
    expect_item 1
    xdotool key --delay 60 space space space Return
    type_name testi
    expect_table
    expect_money 0 150 4
    xdotool key v
    expect_item 4
    xdotool key --delay 60 space Return
    wait_program_end 0
}

# Closing the window while the name is asked keeps the saved game and leaves no other file.
test_closeentry() {
    printf 'OLD\r\r\n150\r\n3\r\n' >"$work/POKER.DAT"
    start_game
    expect_item 1
    xdotool key --delay 60 space space space Return
    type_name old
    expect_table
    xdotool key v
    expect_item 4
    xdotool key --delay 60 space space space space space Return
    expect_colours "450 380 FFFFFF" "560 390 FFFFFF"  # the entry box is up
    xdotool type --delay 60 new
    "$probe" close "$WINDOW" || fail "cannot send the close request"
    wait_program_end 0
    expect_file 'OLD\r\r\n150\r\n3\r\n'
    [ "$(ls "$work" | grep -v '^out$\|^err$')" = POKER.DAT ] || fail "files left: $(ls "$work")"
}

case "$test_name" in
    saveresume | closeentry) "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "ok ($test_name)"
