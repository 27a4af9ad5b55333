#!/usr/bin/env bash
# Peak memory of a real window that plays whole 20 x 20 games (density 15, all eight
# directions), at 1920 x 1080 under Xvfb, for each renderer. The boards and the places of the
# buttons come from bench/window_memory_plan.py (which first plays the same games headless);
# the window plays them with the mouse and the keyboard, every word dragged, each game started
# with "Play a code". After each game the resident set (VmRSS) and its peak so far (VmHWM) are
# read from /proc; VmRSS is also sampled every 0.1 s, since the kernel updates VmHWM only now and
# then and may miss a short peak. At the end the settings must count every game as completed.
# Usage: bench/window_memory.sh WORDSEARCH_EXE [GAMES] [RENDERERS]
#   (default 10 games, "software accelerated"). Prints one line per game and a summary.
set -euo pipefail

exe=$(realpath "$1")
games=${2:-10}
renderers=${3:-software accelerated}
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C
# shellcheck source=tests/apps/window_session.sh
source "$here/../tests/apps/window_session.sh"
ws_require_tools

python3 "$here/window_memory_plan.py" "$exe" "$work" "$games" >"$work/plan.log" 2>&1 ||
  fail "planning: $(cat "$work/plan.log")"
cat "$work/plan.log"

ws_start_xvfb 1920x1080
export WS_WINDOW_SIZE=1920x1080

lines() {
  local n=0
  [ -f "$1" ] && n=$(wc -l <"$1")
  echo "$n"
}

# Waits until the window stops drawing: no frame larger than the board's clock in 0.4 s. Gives
# up after 10 s (some screen may keep drawing a part of itself) and counts that in `unsettled`.
unsettled=0
planline=0
settle() {
  local before after
  for _ in $(seq 25); do
    before=$(lines "$frames")
    sleep 0.4
    after=$(lines "$frames")
    if ! tail -n "+$((before + 1))" "$frames" | head -n "$((after - before))" |
      awk '$6 > 40000 { busy = 1 } END { exit !busy }'; then
      return 0
    fi
  done
  unsettled=$((unsettled + 1))
  echo "still drawing at plan line $planline: $(tail -n 1 "$frames")"
}

status_kb() {
  awk -v key="$1:" '$1 == key { print $2 }' "/proc/$app_pid/status"
}

for renderer in $renderers; do
  rm -rf "$work/storage"
  frames="$work/frames-$renderer"
  export WORDSEARCH_FRAME_LOG="$frames"
  ws_start_game "$exe" --windowed 1920x1080 --renderer "$renderer" \
    --storage "$work/storage" --seed 1
  # Stage coordinates to window pixels, as the game fits its design space into the window.
  read -r scale ox oy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 1067 < h / 720 ? w / 1067 : h / 720
    printf "%.6f %.0f %.0f\n", s, (w - 1067 * s) / 2, (h - 720 * s) / 2 }')
  px() { awk -v v="$1" -v s="$scale" -v o="$2" 'BEGIN { printf "%.0f", o + v * s }'; }
  xdotool mousemove --window "$wid" 1 1
  settle
  start_kb=$(status_kb VmRSS)
  sampled="$work/sampled-$renderer"
  echo 0 >"$sampled"
  (
    high=0
    while rss=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$app_pid/status" 2>/dev/null) && [ -n "$rss" ]; do
      if [ "$rss" -gt "$high" ]; then
        high=$rss
        echo "$high" >"$sampled"
      fi
      sleep 0.1
    done
  ) &
  planline=0
  unsettled=0
  while read -r step a b c d; do
    planline=$((planline + 1))
    case $step in
      click)
        xdotool mousemove --window "$wid" "$(px "$a" "$ox")" "$(px "$b" "$oy")" sleep 0.05 mousedown 1 \
          sleep 0.05 mouseup 1
        ;;
      erase) xdotool key --delay 20 --repeat "$a" BackSpace ;;
      type) xdotool type --delay 30 "$a" ;;
      drag)
        x1=$(px "$a" "$ox") y1=$(px "$b" "$oy") x2=$(px "$c" "$ox") y2=$(px "$d" "$oy")
        xdotool mousemove --window "$wid" "$x1" "$y1" sleep 0.03 mousedown 1 sleep 0.03 \
          mousemove --window "$wid" $(((x1 + x2) / 2)) $(((y1 + y2) / 2)) sleep 0.03 \
          mousemove --window "$wid" "$x2" "$y2" sleep 0.06 mouseup 1 sleep 0.05
        ;;
      settle) settle ;;
      sleep) sleep "$(awk -v ms="$a" 'BEGIN { print ms / 1000 }')" ;;
      game)
        peak_kb=$(status_kb VmHWM)
        echo "$renderer game $a: VmRSS $(($(status_kb VmRSS) / 1024)) MB, VmHWM $((peak_kb / 1024)) MB"
        ;;
      *) fail "unknown plan step: $step" ;;
    esac
    [ "$step" = click ] || kill -0 "$app_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/app.log")"
  done <"$work/plan.txt"
  # The last step clicked the title's quit; the peak was read after the last game.
  ws_wait_exit
  [ "$rc" -eq 0 ] || fail "the game exited with $rc: $(cat "$work/app.log")"
  played=$(python3 -c "import sys; sys.path.insert(0, '$here/../scripts'); import store_reader
print(store_reader.read_record('$work/storage/wordSearch.dat1.1.dat').get('totalNumberOfGamesPlayed'))")
  [ "$played" = "$games" ] || fail "$renderer: the settings count $played completed games, not $games"
  high_kb=$(cat "$sampled")
  echo "$renderer: $games games completed at ${WIDTH}x${HEIGHT}; RSS at the title $((start_kb / 1024)) MB," \
    "peak VmHWM $((peak_kb / 1024)) MB, highest VmRSS sampled $((high_kb / 1024)) MB;" \
    "$unsettled waits gave up on a screen that kept drawing"
done
