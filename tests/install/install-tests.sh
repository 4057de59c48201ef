#!/usr/bin/env bash
# make install and make uninstall with a DESTDIR: the tree, the desktop entry, the icons.
# Usage: install-tests.sh TEST BUILD SOURCE BINDIR, TEST is tree or uninstall.
set -u
test_name=$1 build=$2 source=$3 bindir=$4
source "$(dirname "$0")/install-lib.sh"

# The width and height in a PNG's header, "W H", or nothing when the file is no PNG.
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

test_tree() {
    stage_install "$build" /usr/local "$work/root"
    [ "$(cd "$work/root" && find . ! -type d | grep -v '^\./usr/local/')" = "" ] || fail "files outside the prefix"
    local prefix=$work/root/usr/local
    expect_tree "$prefix" "$bindir"
    [ -x "$prefix/$bindir/kultakuningas" ] || fail "the program is not executable"
    cmp -s "$prefix/share/kultakuningas/POKER.HLP" "$source/data/POKER.HLP" || fail "POKER.HLP is not the shipped one"
    desktop-file-validate "$prefix/share/applications/kultakuningas.desktop" || fail "desktop entry is not valid"
    grep -q '^Name\[fi\]=' "$prefix/share/applications/kultakuningas.desktop" || fail "no Finnish name"
    for size in 16 32 48 64 128 256; do
        local icon=$prefix/share/icons/hicolor/${size}x$size/apps/kultakuningas.png
        [ "$(png_size "$icon")" = "$size $size" ] || fail "the ${size}px icon is '$(png_size "$icon")'"
    done
    gzip -t "$prefix/share/man/man6/kultakuningas.6.gz" || fail "the manual page is not gzip"
}

# Uninstalling removes the game's files and folders and leaves what others put there.
test_uninstall() {
    stage_install "$build" /usr/local "$work/root"
    local prefix=$work/root/usr/local
    touch "$prefix/share/applications/other.desktop"
    DESTDIR=$work/root cmake -DBUILD="$build" -DPREFIX=/usr/local -P "$source/tools/uninstall.cmake" >/dev/null ||
        fail "uninstall failed"
    [ "$(tree_of "$prefix")" = share/applications/other.desktop ] || fail "left: $(tree_of "$prefix" | tr '\n' ' ')"
    [ ! -e "$prefix/share/kultakuningas" ] && [ ! -e "$prefix/share/doc/kultakuningas" ] ||
        fail "the game's folders are left"
}

case "$test_name" in
    tree | uninstall) "test_$test_name" ;;
    *) fail "unknown test" ;;
esac
echo "PASS: $test_name"
