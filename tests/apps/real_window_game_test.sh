#!/usr/bin/env bash
# Plays one whole game in a real window under Xvfb, as a plan says, and checks each screen against
# the headless run of the same plan and seed; then the exit code and the saved stores.
# - window_game_plan.py: with the mouse: title, setup, the board's tooltips, a drag per word
#   (every other one let go outside the window), the end-game popup, statistics, the title
#   again, its Quit button.
# - window_keys_plan.py: with keys alone, typed by xdotool, on a 5 x 5 board (Tab to the grid size
#   and Home on the setup screen), the arrows and Space for every word, Ctrl+Q at the end.
# With a window closer (x11_close_window) as a fourth argument, the window is closed as a window
# manager's close button does while the end-game popup is up, and the stores must count the game.
# Usage: real_window_game_test.sh PLAN_SCRIPT WORDSEARCH_EXE STORE_MEMBER_EXE [CLOSER]. Exit 77
# (skip) without Xvfb or xdotool.
set -euo pipefail

plan=$1
exe=$2
store_member=$3
closer=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C

# shellcheck source=tests/apps/window_session.sh
source "$here/window_session.sh"
ws_require_tools

# The headless game: screenshots, the clicks' and drags' places, its stores after the quit.
python3 "$plan" "$exe" "$work" >"$work/plan.log" 2>&1 ||
  fail "headless reference run: $(cat "$work/plan.log")"
read -r _ seed <"$work/plan.txt"

ws_start_xvfb
ws_start_game "$exe" --windowed 1067x720 --seed "$seed" --storage "$work/storage"

# Stage coordinates are window pixels (the window has the design size); xdotool wants whole ones.
px() {
  printf '%.0f' "$1"
}

click() {
  xdotool mousemove --window "$wid" "$(px "$1")" "$(px "$2")" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}

# Press, then twelve moves about a frame apart so the game sees the selection grow, then release.
# Every other drag goes on out of the window (past its bottom right corner, on the bare screen)
# and lets go there: the back end keeps the pointer while the button is held, and the game judges
# the run it last showed, as the headless run's release on the last letter does.
drags=0
drag() {
  local moves=() x y
  while read -r x y; do
    moves+=(sleep 0.03 mousemove --window "$wid" "$x" "$y")
  done < <(awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" 'BEGIN {
    for (i = 1; i <= 12; i++) printf "%.0f %.0f\n", x1 + (x2 - x1) * i / 12, y1 + (y2 - y1) * i / 12 }')
  drags=$((drags + 1))
  if [ $((drags % 2)) -eq 0 ]; then
    moves+=(sleep 0.03 mousemove 1275 795)
  fi
  xdotool mousemove --window "$wid" "$(px "$1")" "$(px "$2")" sleep 0.05 mousedown 1 "${moves[@]}" \
    sleep 0.05 mouseup 1
}

# Types keys into the game's window, focused first; a short delay keeps them apart, as hands do.
type_keys() {
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$wid" 2>/dev/null && break
    sleep 0.1
  done
  xdotool key --delay 40 "$@"
}

# The pointer starts over nothing, as the headless one does.
xdotool mousemove --window "$wid" 1 1
checked=0
while read -r step a b c d rest; do
  case $step in
    seed) ;;
    expect)
      # a: the label, b: the headless screenshot, c and the rest: the regions.
      # Start-up and the board's generation run on the real clock: allow them time.
      # shellcheck disable=SC2086
      if ! diffs=$(ws_shot_until "window-$a.png" "$b" 30 $c $d $rest); then
        kill -0 "$app_pid" 2>/dev/null || fail "the game ended before the $a screen: $(cat "$work/app.log")"
        fail "the window does not show the $a screen as the headless run does (differing px: $diffs)"
      fi
      echo "$a: $diffs"
      checked=$((checked + 1))
      if [ -n "$closer" ] && [ "$a" = end-game-popup ]; then
        break
      fi
      ;;
    click | quit) click "$a" "$b" ;;
    drag) drag "$a" "$b" "$c" "$d" ;;
    keys)
      # shellcheck disable=SC2086
      type_keys $a $b $c $d $rest
      ;;
    *) fail "unknown plan step: $step" ;;
  esac
done <"$work/plan.txt"
echo "$checked screens matched the headless run"

settings="$work/storage/wordSearch.dat1.1.dat"
history="$work/storage/wordSearchWordStates.dat1.1.dat"
# One completed game and the headless run's grid size in the settings, and the headless run's
# found words in the history.
check_one_game() {
  local games rows found expected
  games=$("$store_member" "$settings" totalNumberOfGamesPlayed) || fail "settings: $games"
  [ "$games" = 1 ] || fail "$1, the settings count $games completed games, not 1"
  rows=$("$store_member" "$settings" numOfRows) || fail "settings: $rows"
  expected=$("$store_member" "$work/reference/wordSearch.dat1.1.dat" numOfRows)
  [ "$rows" = "$expected" ] || fail "$1, the settings hold a grid of $rows rows, the headless run's $expected"
  found=$("$store_member" "$history" STATE_OF_FOUND_WORDS) || fail "history: $found"
  expected=$("$store_member" "$work/reference/wordSearchWordStates.dat1.1.dat" STATE_OF_FOUND_WORDS)
  [ "$found" = "$expected" ] || fail "$1, the history holds $found, the headless run's $expected"
}

if [ -n "$closer" ]; then
  # A won game counts from the popup's opening: closing the window now loses nothing.
  "$closer" "$wid" || fail "could not ask the window to close"
  ws_wait_exit
  [ "$rc" -eq 0 ] || fail "the game exited with $rc after the window's close: $(cat "$work/app.log")"
  check_one_game "closed with the popup up"
  echo "PASS"
  exit 0
fi

ws_wait_exit
[ "$rc" -eq 0 ] || fail "the game exited with $rc at the end of the plan: $(cat "$work/app.log")"

# The stores: the same files as the headless quit wrote, one completed game and the grid size of
# the headless run in the settings, and the same found words in the history.
# The window's own memory of its size and place is no store: only a window run writes it.
saved_window=$(find "$work/storage" -mindepth 1 -maxdepth 1 ! -name window.txt -printf '%f ' | tr ' ' '\n' | sort | tr '\n' ' ')
saved_headless=$(find "$work/reference" -maxdepth 1 -name '*.dat*' -printf '%f ' | tr ' ' '\n' | sort | tr '\n' ' ')
echo "saved: ${saved_window:-nothing} (headless: ${saved_headless:-nothing})"
[ "$saved_window" = "$saved_headless" ] || fail "the window run saved other files than the headless run"
if [ ! -s "$settings" ] || [ ! -s "$history" ]; then
  fail "the settings or the history file is empty"
fi
check_one_game "after the plan"
echo "PASS"
