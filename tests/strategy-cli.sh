#!/usr/bin/env bash
# The built binary's --strategy and --advise: the charts' layout, one piece of advice, and
# status 2 with one line of error for words that are no deal. Neither opens a window.
# Usage: strategy-cli.sh TEST GAME, TEST is strategy, advise or adviseerrors.
set -u
test_name=$1 game=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the game with no display at all, so that opening a window would fail.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$game" "$@"; }

case $test_name in
strategy)
    out=$(run --strategy 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--strategy ended with status $status"
    for title in "Panokset 1 ja 2: " "Panokset 3–5: "; do
        # The section: its title, lines numbered from 1 without a gap, then the two returns.
        section=$(awk -v t="$title" 'index($0, t) == 1 {on = 1} on && $0 == "" {exit} on' <<<"$out")
        [ -n "$section" ] || fail "no section beginning \"$title\""
        numbers=$(grep -oE '^[0-9]+\. ' <<<"$section" | tr -d '. ' | tr '\n' ' ')
        count=$(wc -w <<<"$numbers")
        [ "$numbers" = "$(seq -s ' ' 1 "$count") " ] || fail "$title: lines numbered $numbers"
        [ "$count" -ge 2 ] && [ "$count" -le 30 ] || fail "$title: $count lines"
        grep -qE '^Taulukon palautus: [0-9]{2},[0-9]{4} %$' <<<"$section" || fail "$title: no chart return"
        grep -qE '^Paras peli: [0-9]{2},[0-9]{4} %$' <<<"$section" || fail "$title: no return of best play"
    done
    ;;
advise)
    out=$(run --advise 4 2h 7h Jh JK 9c 2>/dev/null); status=$?
    [ "$status" -eq 0 ] || fail "--advise ended with status $status"
    grep -qx 'Paras pito: 2h 7h Jh JK (odotusarvo 1,4167)' <<<"$out" || fail "advice: $out"
    grep -q '^Taulukon rivi [0-9]*, .*: pidä ' <<<"$out" || fail "no chart line: $out"
    [ "$(grep -c '^  [1-5]\. ' <<<"$out")" -eq 5 ] || fail "not five holds: $out"
    ;;
adviseerrors)
    for args in "3 Ac Ac Kd Qc 2s" "2 JK Ac Kd Qc 2s" "6 Ac Kd Qc 2s 3h" "3 Ac Kd Qc 2s Xx" "3 Ac Kd Qc 2s" ""; do
        # shellcheck disable=SC2086
        err=$(run --advise $args 2>&1 >/dev/null); status=$?
        [ "$status" -eq 2 ] || fail "--advise $args ended with status $status"
        [ "$(wc -l <<<"$err")" -eq 1 ] && [[ $err == "kultakuningas: "* ]] || fail "--advise $args: $err"
    done
    ;;
*) fail "unknown test $test_name" ;;
esac
echo "PASS: $test_name"
