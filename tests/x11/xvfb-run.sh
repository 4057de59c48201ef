#!/usr/bin/env bash
# Runs one command under a private Xvfb (1600x1200x24, or KK_XVFB_SCREEN; no window manager) and
# returns its status.
# Usage: xvfb-run.sh CMD ARGS...
set -u
if [ $# -eq 0 ]; then
    echo "usage: $0 CMD ARGS..." >&2
    exit 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "xvfb-run.sh: Xvfb is not installed (Debian package xvfb)" >&2
    exit 1
fi

dpyfile=$(mktemp)
xvfb_pid=
cmd_pid=
cleanup() {
    [ -n "$cmd_pid" ] && kill "$cmd_pid" 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -f "$dpyfile"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# -displayfd picks a free display and writes its number once the server accepts clients.
Xvfb -displayfd 3 -screen 0 "${KK_XVFB_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$dpyfile" 2>"$dpyfile.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$dpyfile" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "xvfb-run.sh: Xvfb did not start:" >&2
        cat "$dpyfile.log" >&2
        rm -f "$dpyfile.log"
        exit 1
    fi
    sleep 0.05
done
rm -f "$dpyfile.log"
display=$(tr -d '[:space:]' <"$dpyfile")
if [ -z "$display" ]; then
    echo "xvfb-run.sh: Xvfb gave no display number within 10 s" >&2
    exit 1
fi

# In the background so that a TERM from timeout(1) reaches the trap at once.
DISPLAY=":$display" "$@" <&0 &
cmd_pid=$!
wait "$cmd_pid"
status=$?
cmd_pid=
exit $status
