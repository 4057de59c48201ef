#!/usr/bin/env bash
# The built binary's options: --odds, --stats, --help and --version print and end with status 0 without
# a window, anything else prints one line of error, the usage, and ends with status 2.
# Usage: odds-cli.sh TEST GAME, TEST is odds, stats, help, version or badoption.
set -u
test_name=$1 game=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the game with no display at all, so that opening a window would fail.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$game" "$@"; }

# What the printout should say of the codes rand() * n / 32768 + first over the 32768 values
# of rand, counted here: "1, 7, ... ja 46 todennäköisyys on 631/32768, muiden 630/32768."
skew() {
    local n=$1 first=$2 r j most=0 least=32768 list=""
    local -a count=()
    for ((r = 0; r < 32768; r++)); do ((count[r * n / 32768] += 1)); done
    for ((j = 0; j < n; j++)); do
        ((count[j] > most)) && most=${count[j]}
        ((count[j] < least)) && least=${count[j]}
    done
    for ((j = 0; j < n; j++)); do ((count[j] == most)) && list+="${list:+, }$((j + first))"; done
    echo "${list%, *} ja ${list##*, } todennäköisyys on $most/32768, muiden $least/32768."
}

# A game's block of the printout, block 1 or 2, on one line with single spaces.
game_block() { awk -v RS= -v n=$(($1 + 2)) 'NR == n' <<<"$out" | tr -s '\n ' ' '; }

case $test_name in
odds)
    out=$(run --odds 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--odds ended with status $status"
    [ "$(head -n 1 <<<"$out")" = "Kultakuningas: tarkat todennäköisyydet parhaalla pelillä" ] ||
        fail "first line: $(head -n 1 <<<"$out")"
    [ "$(grep -c '^  Palautus parhaalla pelillä: [0-9]*,[0-9]\{4\} %$' <<<"$out")" -eq 2 ] ||
        fail "no return to four decimals for both games"
    # The deal draws 1..52 at stakes 1-2 and 1..53 at 3-5; the double-up card always 52 codes,
    # from 2 at 3-5.
    for game in "1 52 1" "2 53 2"; do
        read -r block deck double_first <<<"$game"
        text=$(game_block "$block")
        deal=$(skew "$deck" 1) double=$(skew 52 "$double_first")
        [[ $text == *"Jako: "*" Yhdessä arvonnassa koodien $deal "*"Tuplaus: "*" Koodien $double "* ]] ||
            fail "game $block does not list the favoured codes $deal of the deal and $double of the double-up: $text"
    done
    ;;
stats)
    # The history of the folder that holds POKER.DAT, as the game finds it: two hands and a
    # line cut short; then a folder with no history yet.
    dir=$(mktemp -d) && trap 'rm -rf "$dir"' EXIT
    mkdir "$dir/game" && touch "$dir/game/POKER.DAT"
    printf '%s\n' "aika;panos;jako;pidetyt;loppukasi;kerroin;voitto;paras;oma;kotiutettu" \
        "2026-12-25T10:00:00;1;As Ks Qs Js 2d;1234;As Ks Qs Js 10s;30;30;1,2345;1,2345;60" \
        "2026-12-25T10:00:09;2;2c 7d 9h Jc Kd;45;3h 4s 8c Jc Kd;0;0;0,4567;0,3000;0" >"$dir/game/historia.csv"
    printf '2026-12-25T10:00:12;2;2c' >>"$dir/game/historia.csv"
    out=$(cd "$dir/game" && HOME=$dir run --stats); status=$?
    [ "$status" -eq 0 ] || fail "--stats ended with status $status"
    for line in "Käsiä: 2" "Panokset: 3 mk" "Kotiutettu tuplausten jälkeen: 60 mk" \
        "Palautuksesi (kotiutettu / panokset): 2000,00 %" "Ohitettuja virheellisiä rivejä: 1" \
        "Tiedosto: $(cd "$dir/game" && pwd -P)/historia.csv"; do
        grep -qxF "$line" <<<"$out" || fail "--stats does not print \"$line\": $out"
    done
    mkdir "$dir/empty"
    out=$(cd "$dir/empty" && HOME=$dir run --stats); status=$?
    [ "$status" -eq 0 ] && grep -qxF "Käsiä: 0" <<<"$out" || fail "--stats without a history: $status $out"
    ;;
help)
    out=$(run --help 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--help ended with status $status"
    [ "$(head -n 1 <<<"$out")" = "Käyttö: kultakuningas [--odds | --strategy | --advise PANOS K1 K2 K3 K4 K5 | --stats | --help | --version]" ] ||
        fail "first line: $(head -n 1 <<<"$out")"
    for option in --odds --strategy --advise --stats --help --version; do
        grep -q "^  $option " <<<"$out" || fail "the usage does not explain $option"
    done
    ;;
version)
    out=$(run --version 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--version ended with status $status"
    [ "$out" = "Kultakuningas 1.1" ] || fail "--version printed: $out"
    ;;
badoption)
    for args in "--oods" "--odds --help"; do
        # shellcheck disable=SC2086
        err=$(run $args 2>&1 >/dev/null); status=$?
        [ "$status" -eq 2 ] || fail "$args ended with status $status"
        case $(head -n 1 <<<"$err") in
        "kultakuningas: tuntematon valinta \"--oods\"" | "kultakuningas: vain yksi valinta kerrallaan") ;;
        *) fail "$args: first line: $(head -n 1 <<<"$err")" ;;
        esac
        [ "$(sed -n 2p <<<"$err")" = "Käyttö: kultakuningas [--odds | --strategy | --advise PANOS K1 K2 K3 K4 K5 | --stats | --help | --version]" ] ||
            fail "$args: no usage after the error"
    done
    ;;
*) fail "unknown test $test_name" ;;
esac
echo "PASS: $test_name"
