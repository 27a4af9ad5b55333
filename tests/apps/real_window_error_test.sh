#!/usr/bin/env bash
# Starts the built game in a real window under Xvfb with an asset folder that lacks the
# dictionary: the error screen's line is on standard error and its Quit button, clicked where the
# headless back end places it, ends the game with status 1.
# Usage: real_window_error_test.sh WORDSEARCH_EXE ASSET_DIR. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

exe=$1
assets=$2

# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/window_session.sh"
ws_require_tools

cp -rL "$assets" "$work/assets"
rm "$work/assets/dictionary/dictionaryclean.txt"

# Where the Quit button is, and how the screen looks, from a headless run that fails the same way:
# the run ends after the command in which start-up failed, so each probe is its own run.
echo "tick 3" >"$work/fail.txt"
"$exe" --headless --assets "$work/assets" --storage "$work/probe-storage" --script "$work/fail.txt" \
  >"$work/probe.log" 2>&1 && fail "the headless run did not fail"
grep -q "Word Search cannot start: dictionary/dictionaryclean.txt: is missing or cannot be read" \
  "$work/probe.log" || fail "the headless run did not say why: $(cat "$work/probe.log")"

# A library without the title screen fails before the script's first command, which can then
# look at the error screen (the same screen, another message).
cp -rL "$assets" "$work/assets-nolib"
sed -i 's/template name="TitleScreen"/template name="NoTitleScreen"/' "$work/assets-nolib/library/screens.xml"
printf 'dump %s\n' "$work/tree.json" >"$work/dump.txt"
"$exe" --headless --assets "$work/assets-nolib" --storage "$work/probe-storage" --script "$work/dump.txt" \
  >>"$work/probe.log" 2>&1 && fail "the headless run without the title screen did not fail"
read -r bx by bw bh < <(python3 - "$work/tree.json" <<'PYTHON'
import json, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
b = next(n for n in nodes if n["name"] == "btn_quit" and n["shown"] and "StartupErrorScreen" in n["path"])["bounds"]
print(int(b["x"]), int(b["y"]), int(b["width"]), int(b["height"]))
PYTHON
)
cx=$((bx + bw / 2))
cy=$((by + bh / 2))

ws_start_xvfb
ws_start_game "$exe" --windowed 1067x720 --assets "$work/assets" --storage "$work/storage"
xdotool mousemove --window "$wid" "$cx" "$cy"
sleep 1
xdotool click 1
ws_wait_exit
[ "$rc" -eq 1 ] || fail "Quit ended the game with $rc, not 1: $(cat "$work/app.log")"
grep -q "Word Search cannot start: dictionary/dictionaryclean.txt: is missing or cannot be read" \
  "$work/app.log" || fail "standard error does not say why: $(cat "$work/app.log")"
echo "PASS"
