#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over every C++ file the build compiles (from its
# compile_commands.json), on all cores; fails on any finding. Usage: lint.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "lint.sh: no $build/compile_commands.json" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' | while read -r f; do
    grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"
done)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$out" 2>/dev/null || status=$?
if [ "$status" -ne 0 ] || grep -q -E '(warning|error):' "$out"; then
    cat "$out"
    echo "lint.sh: clang-tidy found the above in ${#files[@]} files" >&2
    exit 1
fi
echo "clang-tidy: ${#files[@]} files, nothing found"
