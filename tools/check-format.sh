#!/usr/bin/env bash
# Fails when clang-format would change a C++ file of the tree; with --fix, formats them.
# The tree is kept in the layout of clang-format 14 (Debian 12); another major version lays
# some lines out differently, so it is not used to judge them (status 77: skipped) nor to
# re-lay them.
set -euo pipefail
cd "$(dirname "$0")/.."
kept=14
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | sort)
fi
version=$(clang-format --version | grep -oE '[0-9]+\.[0-9]+' | head -1)
if [ "${version%%.*}" != "$kept" ]; then
    if [ "${1:-}" = --fix ]; then
        echo "clang-format $version is not $kept, the version the tree is kept in: nothing changed" >&2
        exit 1
    fi
    echo "clang-format $version is not $kept, the version the tree is kept in: not checked"
    exit 77
fi
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files as clang-format $version lays them out"
