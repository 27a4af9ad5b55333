#!/usr/bin/env bash
# The system clipboard in a real window under Xvfb, through xdotool and xclip: a code copied by
# another program ("board …", lower case, with the label the game writes) is pasted with Ctrl+V into
# the setup screen's code field and played with Return; Ctrl+C on that board puts its code, as the
# board shows it, on the clipboard for other programs.
# Usage: real_window_clipboard_test.sh WORDSEARCH_EXE. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

exe=$1

# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/window_session.sh"
ws_require_tools
command -v xclip >/dev/null 2>&1 || fail "xclip is not installed (scripts/setup installs it)"

# A code the game deals, and where the setup screen's "Play a code" button is, from a headless run.
cat >"$work/probe.txt" <<EOF
tick 5
shot $work/title.png
key Return
tick 15
shot $work/setup.png
dump $work/setup.json
key Return
wait 3000
board $work/board.json
quit
EOF
"$exe" --headless --seed 4242 --storage "$work/probe-storage" --script "$work/probe.txt" >/dev/null ||
  fail "headless probe run"
code=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["code"])' "$work/board.json")
[ -n "$code" ] || fail "the headless board has no code"
read -r bx by < <(python3 - "$work/setup.json" <<'PY'
import json, sys
node = next(n for n in json.load(open(sys.argv[1]))["nodes"]
            if n["path"].endswith("PreGameScreen/btn_playCode") and n["shown"])
b = node["bounds"]
print(round(b["x"] + b["width"] / 2), round(b["y"] + b["height"] / 2))
PY
)

ws_start_xvfb
ws_start_game "$exe" --windowed 1067x720 --seed 1 --storage "$work/storage"
region="1067x720+0+0"
# A slow start-up (a sanitized build on a loaded machine) is waited for before the first key.
ws_shot_until title.png "$work/title.png" 30 "$region" >/dev/null || fail "the window does not show the title"
ws_press Return
ws_shot_until setup.png "$work/setup.png" 10 "$region" >/dev/null || fail "the window does not show the setup screen"
xdotool mousemove --window "$wid" "$bx" "$by" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
sleep 0.5
printf 'board %s' "$(echo "$code" | tr '[:upper:]' '[:lower:]')" | xclip -selection clipboard
ws_press ctrl+v
sleep 0.3
ws_press Return
ws_copy_board_code
[ "$copied" = "BOARD $code" ] || fail "the clipboard holds '$copied', not 'BOARD $code' (the pasted code's board)"
echo "PASS"
