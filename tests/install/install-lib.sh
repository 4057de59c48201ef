# Helpers of the install tests; sourced after setting test_name. Each test works in its own
# scratch folder, removed at the end.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAIL ($test_name): $*" >&2
    exit 1
}

# Installs the build $1 with prefix $2 under the folder $3, as make install DESTDIR=$3 does.
stage_install() {
    DESTDIR=$3 cmake --install "$1" --prefix "$2" >/dev/null || fail "cmake --install failed"
}

# The files and links under $1, relative to it, one a line, sorted.
tree_of() {
    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}

# Fails unless the tree under $1 holds exactly the files of expected-tree.txt, with the
# program in the folder $2 (bin, or games under /usr).
expect_tree() {
    local got want
    got=$(tree_of "$1")
    want=$(sed "s|^bin/|$2/|" "$here/expected-tree.txt" | LC_ALL=C sort)
    [ "$got" = "$want" ] ||
        fail "installed tree differs: $(diff <(echo "$got") <(echo "$want") | grep '^[<>]' | tr '\n' ' ')"
}
