#!/usr/bin/env bash
# The built binary's options: --odds, --help and --version print and end with status 0 without
# a window, anything else prints one line of error, the usage, and ends with status 2.
# Usage: odds-cli.sh TEST GAME, TEST is odds, help, version or badoption.
set -u
test_name=$1 game=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the game with no display at all, so that opening a window would fail.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$game" "$@"; }

case $test_name in
odds)
    out=$(run --odds 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--odds ended with status $status"
    [ "$(head -n 1 <<<"$out")" = "Kultakuningas: tarkat todennäköisyydet parhaalla pelillä" ] ||
        fail "first line: $(head -n 1 <<<"$out")"
    [ "$(grep -c '^  Palautus parhaalla pelillä: [0-9]*,[0-9]\{4\} %$' <<<"$out")" -eq 2 ] ||
        fail "no return to four decimals for both games"
    ;;
help)
    out=$(run --help 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--help ended with status $status"
    [ "$(head -n 1 <<<"$out")" = "Käyttö: kultakuningas [--odds | --help | --version]" ] ||
        fail "first line: $(head -n 1 <<<"$out")"
    for option in --odds --help --version; do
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
        [ "$(sed -n 2p <<<"$err")" = "Käyttö: kultakuningas [--odds | --help | --version]" ] ||
            fail "$args: no usage after the error"
    done
    ;;
*) fail "unknown test $test_name" ;;
esac
echo "PASS: $test_name"
