#!/usr/bin/env bash
# Where the installed game keeps its files, with HOME and XDG_DATA_HOME in a scratch folder:
# the game of a staged install runs without a display, so it sets up its folder, fails
# graphics and waits for a key on its terminal; its current directory is read meanwhile.
# Usage: datafolder-tests.sh TEST BUILD BINDIR, TEST is xdg, home, current, unmade or nohelp.
set -u
test_name=$1 build=$2 bindir=$3
source "$(dirname "$0")/install-lib.sh"

stage_install "$build" /usr "$work/stage"
game=$work/stage/usr/$bindir/kultakuningas
shipped=$work/stage/usr/share/kultakuningas/POKER.HLP
mkdir -p "$work/home" "$work/play"

# Runs the game in folder $1 on a terminal of its own (script(1)), with env(1) arguments $2...
# (HOME is the scratch one unless they say otherwise); sets game_cwd to its current directory
# once it has reported the missing display, game_status after a key has ended it, and said
# to what it wrote on standard error.
run_game() {
    local dir=$1 pid script_pid
    shift
    rm -f "$work/keys" "$work/pid" "$work/out" "$work/err"
    mkfifo "$work/keys"
    (cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME \
        HOME="$work/home" SHELL=/bin/sh "$@" \
        script -qefc "echo \$\$ >'$work/pid'; exec '$game' 2>'$work/err'" /dev/null \
        <"$work/keys" >"$work/out") &
    script_pid=$!
    exec 3>"$work/keys"
    for _ in $(seq 300); do
        grep -q Grafiikka "$work/out" 2>/dev/null && break
        sleep 0.05
    done
    grep -q Grafiikka "$work/out" || fail "no graphics message: $(cat "$work/out" "$work/err" 2>&1)"
    pid=$(cat "$work/pid")
    game_cwd=$(readlink "/proc/$pid/cwd")
    for _ in $(seq 100); do  # the first key may come before the game reads the terminal
        kill -0 "$pid" 2>/dev/null || break
        printf x >&3
        sleep 0.1
    done
    exec 3>&-
    wait "$script_pid"
    game_status=$?
    said=$(grep '^kultakuningas:' "$work/err")  # the game's own lines, not the libraries'

    [ "$game_status" -eq 1 ] || fail "status $game_status, not 1"
}

# The game played in $1, which holds the shipped POKER.HLP and nothing left over.
expect_filled() {
    [ "$game_cwd" = "$1" ] || fail "played in $game_cwd, not $1"
    cmp -s "$1/POKER.HLP" "$shipped" || fail "$1/POKER.HLP is not the installed one"
    [ "$(ls -A "$1")" = POKER.HLP ] || fail "$1 holds $(ls -A "$1" | tr '\n' ' ')"
    [ -z "$said" ] || fail "stderr: $said"
}

# An empty current directory: the XDG folder is made private, filled and used; a player's own
# POKER.HLP there is kept on the next start.
test_xdg() {
    run_game "$work/play" XDG_DATA_HOME="$work/xdg"
    expect_filled "$work/xdg/kultakuningas"
    [ "$(stat -c %a "$work/xdg" "$work/xdg/kultakuningas" | tr '\n' ' ')" = "700 700 " ] || fail "folders not private"
    [ -z "$(ls -A "$work/play")" ] || fail "files in the current directory"
    echo oma >"$work/xdg/kultakuningas/POKER.HLP"
    run_game "$work/play" XDG_DATA_HOME="$work/xdg"
    [ "$game_cwd" = "$work/xdg/kultakuningas" ] && [ "$(cat "$game_cwd/POKER.HLP")" = oma ] ||
        fail "second start: in $game_cwd, POKER.HLP $(head -c 20 "$game_cwd/POKER.HLP")"
}

# Without XDG_DATA_HOME, or with a relative one, the folder is under HOME.
test_home() {
    run_game "$work/play"
    expect_filled "$work/home/.local/share/kultakuningas"
    rm -rf "$work/home/.local"
    run_game "$work/play" XDG_DATA_HOME=relative
    expect_filled "$work/home/.local/share/kultakuningas"
    [ -z "$(ls -A "$work/play")" ] || fail "a relative XDG_DATA_HOME made $(ls -A "$work/play")"
}

# A current directory with POKER.HLP or with POKER.DAT is used, as in DOS.
test_current() {
    for file in POKER.HLP POKER.DAT; do
        rm -rf "$work/play" && mkdir "$work/play" && echo x >"$work/play/$file"
        run_game "$work/play" XDG_DATA_HOME="$work/xdg"
        [ "$game_cwd" = "$work/play" ] || fail "with $file: played in $game_cwd"
        [ ! -e "$work/xdg" ] && [ "$(ls -A "$work/play")" = "$file" ] || fail "with $file: files were made"
    done
}

# A folder that cannot be made: one line on stderr, and the current directory is used.
test_unmade() {
    echo x >"$work/file"
    run_game "$work/play" XDG_DATA_HOME="$work/file/data"
    [ "$game_cwd" = "$work/play" ] || fail "played in $game_cwd"
    [ "$(wc -l <<<"$said")" -eq 1 ] && grep -qF "kultakuningas: kansiota $work/file/data/kultakuningas ei voi" <<<"$said" ||
        fail "stderr: $said"
}

# Without the installed POKER.HLP the folder is made and used, and nothing half-made is left.
test_nohelp() {
    rm "$shipped"
    run_game "$work/play" XDG_DATA_HOME="$work/xdg"
    [ "$game_cwd" = "$work/xdg/kultakuningas" ] || fail "played in $game_cwd"
    [ -z "$(ls -A "$game_cwd")" ] && [ -z "$said" ] || fail "left $(ls -A "$game_cwd"), stderr $said"
}

case "$test_name" in
    xdg | home | current | unmade | nohelp) "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "PASS: $test_name"
