#!/usr/bin/env bash
# The file dialogs in a real window under Xvfb. With no dialog at all (no session bus, no zenity,
# no kdialog), Print… writes the sheet into the documents folder and says so in the fade message,
# and Add a list… asks for the path in the game's own field. With the desktop's portal (the real
# xdg-desktop-portal and its GTK back end on a private bus), both go through its dialogs. The
# game's pictures are checked against headless runs of the same boards.
# Usage: real_window_dialogs_test.sh WORDSEARCH_EXE. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

exe=$1
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C

# shellcheck source=tests/apps/window_session.sh
source "$here/window_session.sh"
# shellcheck source=tests/apps/portal_session.sh
source "$here/portal_session.sh"
ws_require_tools
portal_require_tools
command -v pdftotext >/dev/null 2>&1 || fail "pdftotext is not installed (scripts/setup installs it)"

mkdir -p "$work/lists" "$work/no-bin" "$work/no-run"
printf 'apple\npear\nplum\ncherry\n' >"$work/lists/fruit.txt"
printf 'toffee\nfudge\nnougat\nlollipop\n' >"$work/lists/sweets.txt"
for h in ref-home plain-home portal-home; do make_home "$work/$h"; done

# The centre of the node whose path ends with `$2` in the dump `$1`, and its box as a region.
centre() {
  python3 - "$1" "$2" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    line = line.strip().rstrip(",")
    if line.startswith('{"path"'):
        n = json.loads(line)
        if n["path"].endswith(sys.argv[2]) and n["shown"]:
            b = n["bounds"]
            print(round(b["x"] + b["width"] / 2), round(b["y"] + b["height"] / 2))
            break
PY
}
click() {
  xdotool mousemove --window "$wid" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}
click_node() {
  local x y
  read -r x y < <(centre "$1" "$2")
  [ -n "$y" ] || fail "no $2 in $1"
  click "$x" "$y"
}
stop_game() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# Waits at most ten seconds for the file `$1`.
wait_for_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended: $(cat "$work/app.log")"
    sleep 0.1
  done
  fail "no $1; the game wrote: $(cat "$work/app.log")"
}

# A board's code, and the headless runs that the window is checked against.
code=$(HOME="$work/ref-home" "$exe" --print "$work/code.pdf" --seed 7 2>/dev/null) || fail "no code printed"
sheet="word-search-$code.pdf"
grid="600x600+40+40"           # the letters of the board
message="520x64+100+600"       # the fade message
words_panel="800x632+133+44"   # the word-source popup
path_panel="640x420+213+150"   # the path popup
cat >"$work/print.txt" <<EOF
activate
tick 5
wait 3000
shot $work/ref-tooltip.png
dump $work/ref-board.json
click-name BoardScreen/mc_tooltip/btn_close
tick 2
shot $work/ref-board.png
click-name BoardScreen/mc_menuContainer/mc_bar/btn_options
tick 10
dump $work/ref-menu.json
click-name BoardScreen/mc_options/mc_options/btn_print
wait 500
shot $work/ref-printed.png
quit
EOF
# The headless save dialog writes into the storage folder: ~/Papers of its own home, so that its
# message reads as the window's will.
HOME="$work/ref-home" "$exe" --headless --code "$code" --storage "$work/ref-home/Papers" \
  --script "$work/print.txt" >"$work/ref.log" 2>&1 || fail "headless print run: $(cat "$work/ref.log")"
[ -s "$work/ref-home/Papers/$sheet" ] || fail "the headless run printed no $sheet"
cat >"$work/list.txt" <<EOF
activate
tick 5
wait 1500
shot $work/ref-words.png
dump $work/ref-words.json
open-file none
click-name PreGameScreen/mc_wordSourcePopup/btn_addList
tick 2
shot $work/ref-path.png
quit
EOF
"$exe" --headless --words "$work/lists/fruit.txt" --storage "$work/ref-list" --script "$work/list.txt" \
  >"$work/ref.log" 2>&1 || fail "headless list run: $(cat "$work/ref.log")"

ws_start_xvfb

# Prints the board through the in-game menu; `$1` answers a dialog when there is one.
print_board() {
  ws_shot_until tooltip.png "$work/ref-tooltip.png" 60 "$grid" >/dev/null || fail "the window shows no board"
  click_node "$work/ref-board.json" "mc_tooltip/btn_close"
  ws_shot_until board.png "$work/ref-board.png" 10 "$grid" >/dev/null || fail "the tooltip did not close"
  click_node "$work/ref-board.json" "mc_bar/btn_options"
  sleep 0.5
  click_node "$work/ref-menu.json" "mc_options/btn_print"
  "$1"
}
no_dialog() { :; }
# The message names the file and its folder, as in the headless run.
check_printed() {
  wait_for_file "$1/Papers/$sheet"
  ws_shot_until printed.png "$work/ref-printed.png" 6 "$message" >/dev/null ||
    fail "the window ($(basename "$1")) shows no message like the headless one's"
  pdftotext -raw "$1/Papers/$sheet" - | tr -d " " | grep -qF "$code" || fail "the sheet does not show the board's code"
}
# Adds sweets.txt through Add a list…; `$1` answers the dialog, or types into the game's field.
add_list() {
  ws_shot_until words.png "$work/ref-words.png" 60 "$words_panel" >/dev/null || fail "the window shows no words popup"
  click_node "$work/ref-words.json" "mc_wordSourcePopup/btn_addList"
  "$1"
  wait_for_file "$2/wordList2.txt"
  head -n 1 "$2/wordList2.txt" | grep -qx "# sweets" || fail "the kept list is $(head -n 1 "$2/wordList2.txt")"
}
type_in_the_game() {
  ws_shot_until path.png "$work/ref-path.png" 10 "$path_panel" >/dev/null ||
    fail "the window shows no path field like the headless one's (path.png)"
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool type --delay 15 "$work/lists/sweets.txt"
  xdotool key Return
}

# ---- No dialog anywhere: no bus, no dialog program on the PATH ----
without_dialogs=(env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME PATH="$work/no-bin" XDG_RUNTIME_DIR="$work/no-run")
ws_start_game "${without_dialogs[@]}" HOME="$work/plain-home" "$exe" --windowed 1067x720 --storage "$work/plain" --code "$code"
print_board no_dialog
check_printed "$work/plain-home"
stop_game
ws_start_game "${without_dialogs[@]}" HOME="$work/plain-home" "$exe" --windowed 1067x720 --storage "$work/plain-list" \
  --words "$work/lists/fruit.txt"
add_list type_in_the_game "$work/plain-list"
stop_game

# ---- The desktop's portal ----
start_portal_bus
with_portal=(env -u XDG_CONFIG_HOME DBUS_SESSION_BUS_ADDRESS="$portal_bus" HOME="$work/portal-home")
# A window manager gives the focus back to the game when its dialog closes; Xvfb has none, so
# the test does (an unfocused game slows to a frame a second).
refocus_game() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}
save_in_the_portal() {
  local w
  w=$(dialog_window "Save $sheet" "$app_pid")
  dialog_keys "$w" key Return
  refocus_game "Save $sheet"
}
open_in_the_portal() {
  local w
  w=$(dialog_window "Choose a word list (one word or phrase a line)" "$app_pid")
  dialog_type_path "$w" "$work/lists/sweets.txt"
}
ws_start_game "${with_portal[@]}" "$exe" --windowed 1067x720 --storage "$work/portal" --code "$code"
print_board save_in_the_portal
check_printed "$work/portal-home"
stop_game
ws_start_game "${with_portal[@]}" "$exe" --windowed 1067x720 --storage "$work/portal-list" --words "$work/lists/fruit.txt"
add_list open_in_the_portal "$work/portal-list"
stop_game
echo "PASS"
