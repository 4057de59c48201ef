#!/usr/bin/env bash
# The Debian package: it holds exactly the tree of make install PREFIX=/usr (the program in
# /usr/games), depends on the libraries the binary links (SDL2, the C++ runtime), and lintian
# reports no error; its AppStream metainfo passes appstreamcli's validation.
# Usage: deb-check.sh BUILD DEB (run by make deb-check)
set -u
test_name=deb build=$1 deb=$2
source "$(dirname "$0")/install-lib.sh"

mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb" || fail "dpkg-deb cannot unpack $deb"
expect_tree "$work/deb/usr" games
[ "$(cd "$work/deb" && find . ! -type d | grep -v '^\./usr/')" = "" ] || fail "files outside /usr"
stage_install "$build" /usr "$work/root"
[ "$(tree_of "$work/deb")" = "$(tree_of "$work/root")" ] || fail "not the tree of make install PREFIX=/usr"
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
[ "$listed" = "$(tree_of "$work/deb")" ] || fail "dpkg-deb -c lists other files than it unpacks"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2- libstdc++6 libc6; do
    grep -q "$lib" <<<"$depends" || fail "no dependency on $lib: $depends"
done

metainfo="$work/deb/usr/share/metainfo/org.example.kultakuningas.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli finds fault with the metainfo"

echo "lintian $(basename "$deb"):"
lintian --fail-on error "$deb" || fail "lintian reports errors"
echo "PASS: $(basename "$deb"), Depends: $depends"
