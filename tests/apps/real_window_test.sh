#!/usr/bin/env bash
# Starts the built game in a real window under Xvfb, opens the help with the title screen's footer pill,
# moves the pointer onto the help screen's footer pill, holds it down and lets go with xdotool, checks
# screenshots of the hover, pressed and released faces and of the up face once the pointer has left,
# closes the window and expects exit 0.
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
dump $work/title.json
click-name TitleScreen/btn_link
wait 800
dump $work/tree.json
EOF
"$exe" --headless --storage "$work/probe-storage" --script "$work/probe.txt" || fail "headless probe run"
# The bounds of the footer pill of the screen `$2` in the dump `$1`.
pill() {
  python3 - "$1" "$2" <<'EOF'
import json, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
b = next(n for n in nodes if n["path"].endswith(sys.argv[2] + "/btn_link") and n["shown"])["bounds"]
print(int(b["x"]), int(b["y"]), int(b["width"]), int(b["height"]))
EOF
}
read -r tx ty tw th < <(pill "$work/title.json" TitleScreen)
read -r bx by bw bh < <(pill "$work/tree.json" HelpScreen)
cx=$((bx + bw / 2))
cy=$((by + bh / 2))
cat >"$work/faces.txt" <<EOF
tick 5
shot $work/headless-title.png
click-name TitleScreen/btn_link
wait 800
shot $work/headless-up.png
move $cx $cy
tick 1
shot $work/headless-over.png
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
hover=$(ws_differing "$work/headless-up.png" "$work/headless-over.png" "$region")
[ "$hover" -gt $((area / 10)) ] || fail "the button's hover face hardly differs from its up face ($hover of $area px)"

# The title must be up first; its pill opens the help. A button that appears under a pointer at rest
# shows no hover until it moves.
ws_shot_until window-title.png "$work/headless-title.png" 30 "1067x720+0+0" >/dev/null ||
  fail "the window does not show the title screen"
xdotool mousemove --window "$wid" $((tx + tw / 2)) $((ty + th / 2)) sleep 0.05 click 1 sleep 0.05 \
  mousemove --window "$wid" 5 5
up=$(shot_until window-up.png "$work/headless-up.png")
[ "$up" -le "$tolerance" ] || fail "the window does not show the title screen's up face"
xdotool mousemove --window "$wid" "$cx" "$cy"
over=$(shot_until window-over.png "$work/headless-over.png")
xdotool mousedown 1
down=$(shot_until window-down.png "$work/headless-down.png")
xdotool mouseup 1
released=$(shot_until window-released.png "$work/headless-over.png")
xdotool mousemove --window "$wid" 5 5
left=$(shot_until window-left.png "$work/headless-up.png")
echo "button region ${region} ($area px): faces differ in $faces px, hover in $hover px; window against headless:" \
  "over $over, held $down, released $released, left $left px"
[ "$over" -le "$tolerance" ] || fail "the pointer over the button does not show its hover face"
[ "$down" -le "$tolerance" ] || fail "holding the button down does not show its pressed face"
[ "$released" -le "$tolerance" ] || fail "after release under the pointer the button does not show its hover face"
[ "$left" -le "$tolerance" ] || fail "once the pointer has left, the button does not show its up face"

"$closer" "$wid" || fail "could not ask the window to close"
ws_wait_exit
[ "$rc" -eq 0 ] || fail "the game exited with $rc: $(cat "$work/app.log")"

# Closing the window is quitting: the exit notice saves what a headless quit saves.
# The window also keeps its own size and place (not one of the stores).
saved_window=$(ls -A "$work/storage" | grep -vx window.txt | sort | tr '\n' ' ')
[ -s "$work/storage/window.txt" ] || fail "closing the window did not remember its size and place"
saved_headless=$(ls -A "$work/faces-storage" | sort | tr '\n' ' ')
echo "saved on close: ${saved_window:-nothing} (headless quit: ${saved_headless:-nothing})"
[ "$saved_window" = "$saved_headless" ] || fail "the window run saved other files than a headless quit"
echo "PASS"
