#!/usr/bin/env bash
# Whole games in the real window, by keys and by mouse clicks on the buttons: deal, hold (by
# keys first with the best-hold hint, F1), draw, a double-up, a collect, and back to the title
# screen, with the hand's line in the history. The game's clock is pinned to a second whose deal pays and whose double-up card is
# small, so each step is known.
# Usage (under xvfb-run.sh): play-tests.sh keys|mouse GAME XPROBE FIXED_TIME_LIB DEAL_FOR
set -u
test_name=$1 game=$2 probe=$3 fixed_time=$4 deal_for=$5 shot_prefix=play-test
source "$(dirname "$0")/../x11/window-lib.sh"

# best is the hint's hold for that deal, a mask: bit i holds position i + 1.
read -r second multiplier best < <("$deal_for" 1800000000) || fail "no second with a paying deal"

# Starts the game on the pinned clock in an empty directory and waits for its window.
start_game() {
    (cd "$work" && KK_FIXED_TIME=$second LD_PRELOAD=$fixed_time exec "$game" \
        >"$work/out" 2>"$work/err" </dev/null) &
    prog_pid=$!
    find_window
}

# Clicks the screen pixel (x, y) of the game, then leaves time for the press animation.
click_at() {
    xdotool mousemove --sync "$(root_x "$1")" "$(root_y "$2")" click 1
    sleep 0.6
}

# The centre of a game-screen button.
button() {
    case $1 in
        hold1) click_at 81 415 ;; hold2) click_at 202 415 ;; hold3) click_at 323 415 ;;
        hold4) click_at 444 415 ;; hold5) click_at 563 415 ;; double) click_at 64 458 ;;
        small) click_at 168 458 ;; collect) click_at 478 458 ;; deal) click_at 581 458 ;;
    esac
}

# The game's one hand in historia.csv of its data folder: all five held, the win doubled once.
expect_history() {
    local file=$XDG_DATA_HOME/kultakuningas/historia.csv
    [ "$(head -n 1 "$file")" = "aika;panos;jako;pidetyt;loppukasi;kerroin;voitto;paras;oma;kotiutettu" ] ||
        fail "no history header in $file"
    [ "$(wc -l <"$file")" -eq 2 ] || fail "the history holds $(wc -l <"$file") lines"
    local IFS=';'
    read -r -a f < <(tail -n 1 "$file")
    [ "${f[1]};${f[3]};${f[5]};${f[6]};${f[9]}" = "1;12345;$multiplier;$multiplier;$((2 * multiplier))" ] &&
        [ "${f[2]}" = "${f[4]}" ] || fail "the hand's line is $(tail -n 1 "$file")"
}

table_up="600 300 00AAAA"           # the game screen's table
dealt="514 224 AAAAAA"              # a face at position 5
deck_back="35 75 5555FF"            # the deck shows its card back again: the deal is over
offer_line="5 370 FF5500"           # the message line of the double-up
card_down="275 225 5555FF"          # the double-up card lies face down at position 3
card_up="275 225 AAAAAA"            # and face up after the guess
line_clear="5 370 00AAAA"           # the win was counted in
title_up="600 300 AA5500"

# Waits for the hold marks to show the held positions of mask $1 and no others: under a held
# card the frame's dark grey border and the stem of the L of "VALITTU" in white; under a card
# not held the table.
expect_held() {
    local p dx marks=()
    for p in 1 2 3 4 5; do
        dx=$((120 * (p - 1)))
        if (($1 >> (p - 1) & 1)); then
            marks+=("$((48 + dx)) 369 555555" "$((72 + dx)) 368 FFFFFF")
        else
            marks+=("$((48 + dx)) 369 00AAAA" "$((72 + dx)) 368 00AAAA")
        fi
    done
    expect_colours "${marks[@]}"
}

test_keys() {
    start_game
    expect_colours "134 318 FFFF55"
    xdotool key --delay 80 space space space space space
    expect_colours "134 288 FFFF55"
    xdotool key Return
    expect_colours "$table_up"
    xdotool key space
    # Keys typed while the cards fly are kept for hold selection: F1 holds the best hold.
    xdotool key F1
    expect_held "$best"
    # Then the rest by hand, so that the dealt hand that pays is kept whole.
    local rest=()
    for p in 1 2 3 4 5; do ((best >> (p - 1) & 1)) || rest+=("$p"); done
    [ ${#rest[@]} -eq 0 ] || xdotool key --delay 80 "${rest[@]}"
    expect_held 31
    xdotool key space
    expect_colours "$offer_line" "$dealt"
    xdotool key t
    expect_colours "$offer_line" "$card_down"
    xdotool key a
    expect_colours "$offer_line" "$card_up"
    xdotool key v
    expect_colours "$line_clear" "$card_up"
    xdotool key v
    expect_colours "$title_up" "134 288 FFFF55"
    xdotool key --delay 80 space space space space space Return
    wait_program_end 0
    [ "$(cat "$work/out")" = "KIITOS ja HEI HEI" ] || fail "standard output is '$(cat "$work/out")'"
    expect_history
}

test_mouse() {
    start_game
    expect_colours "134 318 FFFF55"
    xdotool key Return  # "Hiiri": the mouse drives the game from here on
    sleep 0.5
    click_at 130 289    # "Aloita peli"
    expect_colours "$table_up"
    button deal
    expect_colours "$dealt" "$deck_back"
    sleep 0.3
    for p in 1 2 3 4 5; do button "hold$p"; done
    button deal
    expect_colours "$offer_line" "$dealt"
    sleep 2  # a click counts only in a wait: the offer counts the win up for 1.1 s first
    button double
    expect_colours "$offer_line" "$card_down"
    button small
    expect_colours "$offer_line" "$card_up"
    sleep 2.5  # the card turns, then the new win is counted up before the next offer takes a click
    button collect
    expect_colours "$line_clear" "$card_up"
    sleep 0.5  # and the collection pauses 300 ms after its count
    button collect
    expect_colours "$title_up" "134 288 FFFF55"
    click_at 130 438    # "Lopeta"
    wait_program_end 0
    expect_history
}

case "$test_name" in
    keys | mouse) "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "ok ($test_name, second $second pays $multiplier)"
