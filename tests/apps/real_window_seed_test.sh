#!/usr/bin/env bash
# One seed, one board, in a real window under Xvfb: the first new game of a window started with
# --seed S on a fresh storage folder is the board that `--generate 1 --seed S` prints; Ctrl+C on
# it copies that board's code.
# Usage: real_window_seed_test.sh WORDSEARCH_EXE. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

exe=$1
seed=5

# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/window_session.sh"
ws_require_tools
command -v xclip >/dev/null 2>&1 || fail "xclip is not installed (scripts/setup installs it)"

code=$("$exe" --generate 1 --json --seed "$seed" | python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["code"])')
[ -n "$code" ] || fail "--generate gave no code"
# The title and the setup screen as the headless run draws them, to know when the window shows them.
cat >"$work/probe.txt" <<EOS
tick 5
shot $work/title.png
key Return
tick 15
shot $work/setup.png
quit
EOS
"$exe" --headless --seed "$seed" --storage "$work/probe-storage" --script "$work/probe.txt" >/dev/null ||
  fail "headless probe run"

ws_start_xvfb
ws_start_game "$exe" --windowed 1067x720 --seed "$seed" --storage "$work/storage"
region="1067x720+0+0"
ws_shot_until title.png "$work/title.png" 30 "$region" >/dev/null || fail "the window does not show the title"
ws_press Return
ws_shot_until setup.png "$work/setup.png" 10 "$region" >/dev/null || fail "the window does not show the setup screen"
ws_press Return
ws_copy_board_code
[ "$copied" = "BOARD $code" ] || fail "the window's first board is '$copied', not --generate's 'BOARD $code'"
echo "PASS"
