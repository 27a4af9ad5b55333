#!/usr/bin/env bash
# Starts the built game in a real window under Xvfb, holds the title screen's link button down with xdotool,
# checks screenshots of the pressed and released faces, closes the window and expects exit 0.
# Usage: real_window_test.sh WORDSEARCH_EXE X11_CLOSE_WINDOW_EXE. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

exe=$1
closer=$2

# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/window_session.sh"
ws_require_tools

# Where the button is, and how its faces look, from the headless back end (same renderer).
cat >"$work/probe.txt" <<EOF
tick 5
dump $work/tree.json
EOF
"$exe" --headless --storage "$work/probe-storage" --script "$work/probe.txt" || fail "headless probe run"
read -r bx by bw bh < <(python3 - "$work/tree.json" <<'EOF'
import json, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
b = next(n for n in nodes if n["name"] == "btn_link" and n["shown"])["bounds"]
print(int(b["x"]), int(b["y"]), int(b["width"]), int(b["height"]))
EOF
)
cx=$((bx + bw / 2))
cy=$((by + bh / 2))
cat >"$work/faces.txt" <<EOF
tick 5
shot $work/headless-up.png
press $cx $cy
tick 1
shot $work/headless-down.png
release $cx $cy
quit
EOF
"$exe" --headless --storage "$work/faces-storage" --script "$work/faces.txt" || fail "headless faces run"

ws_start_xvfb
ws_start_game "$exe" --windowed 1067x720 --storage "$work/storage"

region="${bw}x${bh}+${bx}+${by}"
area=$((bw * bh))
tolerance=$(ws_tolerance "$region")

# Takes screenshots until the button region looks like `reference`, at most about ten seconds.
shot_until() {
  ws_shot_until "$1" "$2" 10 "$region" | sed 's/.*://' || true
}

faces=$(ws_differing "$work/headless-up.png" "$work/headless-down.png" "$region")
[ "$faces" -gt $((area / 10)) ] || fail "the button's faces hardly differ ($faces of $area px)"

xdotool mousemove --window "$wid" "$cx" "$cy"
up=$(shot_until window-up.png "$work/headless-up.png")
xdotool mousedown 1
down=$(shot_until window-down.png "$work/headless-down.png")
xdotool mouseup 1
released=$(shot_until window-released.png "$work/headless-up.png")
echo "button region ${region} ($area px): faces differ in $faces px; window against headless:" \
  "up $up, held $down, released $released px"
[ "$up" -le "$tolerance" ] || fail "the window does not show the button's up face"
[ "$down" -le "$tolerance" ] || fail "holding the button down does not show its pressed face"
[ "$released" -le "$tolerance" ] || fail "after release the button does not show its up face"

"$closer" "$wid" || fail "could not ask the window to close"
ws_wait_exit
[ "$rc" -eq 0 ] || fail "the game exited with $rc: $(cat "$work/app.log")"

# Closing the window is quitting: the exit notice saves what a headless quit saves.
saved_window=$(ls -A "$work/storage" | sort | tr '\n' ' ')
saved_headless=$(ls -A "$work/faces-storage" | sort | tr '\n' ' ')
echo "saved on close: ${saved_window:-nothing} (headless quit: ${saved_headless:-nothing})"
[ "$saved_window" = "$saved_headless" ] || fail "the window run saved other files than a headless quit"
echo "PASS"
