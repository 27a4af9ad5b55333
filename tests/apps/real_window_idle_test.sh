#!/usr/bin/env bash
# Counts the frames a real window presents on each idle screen under Xvfb, from the game's frame
# log (WORDSEARCH_FRAME_LOG): title, options, statistics and setup present none; the help screen's
# demonstration plays on, each frame repainting only within the demonstration; the board presents
# at most one a second, each repainting only the clock. Prints the frames and the CPU time of
# every screen.
# Usage: real_window_idle_test.sh WORDSEARCH_EXE [SECONDS [OPTION...]] — SECONDS of each idle screen
# (default 3); the OPTIONs go to the game (bench/README.md runs it with 20 and each --renderer).
# WS_IDLE_WINDOW=WxH sets the window's size (default 1067x720). Exit 77 (skip) without Xvfb or
# xdotool.
set -euo pipefail

exe=$1
seconds=${2:-3}
shift $(($# < 2 ? $# : 2))
options=("$@")
size=${WS_IDLE_WINDOW:-1067x720}
width=${size%x*}
height=${size#*x}
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C

# shellcheck source=tests/apps/window_session.sh
source "$here/window_session.sh"
ws_require_tools

# One whole game played headless first, so that the title shows its statistics button and the
# board's first-game tooltips have been seen.
python3 "$here/window_game_plan.py" "$exe" "$work" >"$work/plan.log" 2>&1 ||
  fail "headless game: $(cat "$work/plan.log")"
read -r _ seed <"$work/plan.txt"
mkdir -p "$work/storage" "$work/probe"
cp "$work"/reference/*.dat* "$work/storage/"
cp "$work"/reference/*.dat* "$work/probe/"

# Each screen in turn: the button that leads there from the screen before (none for the title),
# how long it takes to settle, and whether it is measured (the title again on the way back is
# not).
screens=(
  "title - 1 1"
  "options TitleScreen/btn_options 2 1"
  "title OptionsScreen/btn_mainMenu 2 0"
  "help TitleScreen/btn_help 2 1"
  "title HelpScreen/btn_back 2 0"
  "statistics TitleScreen/btn_stat 2 1"
  "title StatScreen/btn_close 2 0"
  "setup TitleScreen/btn_start 2 1"
  "board PreGameScreen/btn_continue 5 1"
)

# The headless run of the same steps: where each button is and how each screen looks.
{
  echo "activate"
  echo "wait 1000"
  i=0
  for s in "${screens[@]}"; do
    read -r name button settle _ <<<"$s"
    [ "$button" = - ] || echo "click-name $button"
    echo "wait $((settle * 1000))"
    echo "shot $work/probe/$i-$name.png $size"
    echo "dump $work/probe/$i-$name.json"
    i=$((i + 1))
  done
  echo "quit"
} >"$work/probe.txt"
"$exe" --headless --windowed "$size" --seed "$seed" --storage "$work/probe" --script "$work/probe.txt" >/dev/null ||
  fail "headless probe run"

# The bounds "x y w h" of the shown node at PATH in a dump, in the window's pixels (the design
# space fitted and centred on whole pixels, as the game draws it).
bounds() {
  python3 - "$1" "$2" "$width" "$height" <<'EOF'
import json, math, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
b = next(n for n in nodes if n["path"].endswith(sys.argv[2]) and n["shown"])["bounds"]
w, h = float(sys.argv[3]), float(sys.argv[4])
s = min(w / 1067, h / 720)
ox, oy = math.floor((w - 1067 * s) / 2 + 0.5), math.floor((h - 720 * s) / 2 + 0.5)
print(ox + b["x"] * s, oy + b["y"] * s, b["width"] * s, b["height"] * s)
EOF
}

cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$app_pid/stat"
}

ws_start_xvfb 2000x1200
log="$work/frames.log"
export WORDSEARCH_FRAME_LOG="$log"
WS_WINDOW_SIZE=$size ws_start_game "$exe" --windowed "$size" --seed "$seed" --storage "$work/storage" \
  ${options[@]+"${options[@]}"}
xdotool mousemove --window "$wid" 1 1
hz=$(getconf CLK_TCK)

i=0
previous=""
for s in "${screens[@]}"; do
  read -r name button settle measured <<<"$s"
  if [ "$button" != - ]; then
    read -r x y w h < <(bounds "$work/probe/$previous.json" "$button")
    cx=$(awk -v x="$x" -v w="$w" 'BEGIN { printf "%.0f", x + w / 2 }')
    cy=$(awk -v y="$y" -v h="$h" 'BEGIN { printf "%.0f", y + h / 2 }')
    xdotool mousemove --window "$wid" "$cx" "$cy" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
    # Away from the button, so that no hover is left to change.
    xdotool mousemove --window "$wid" 1 1
  fi
  sleep "$settle"
  if [ "$measured" = 0 ]; then
    previous="$i-$name"
    i=$((i + 1))
    continue
  fi
  # First the window must show the screen the headless run shows (the board: its grid; the clock
  # runs on the real clock there; a busy machine builds the board slowly).
  reference="$work/probe/$i-$name.png"
  regions=("$size+0+0")
  if [ "$name" = board ]; then
    read -r x y w h < <(bounds "$work/probe/$i-$name.json" BoardScreen/mc_gameArea)
    regions=("$(printf '%.0fx%.0f+%.0f+%.0f' "$w" "$h" "$x" "$y")")
  elif [ "$name" = help ]; then
    # Above and below the demonstration's band, which plays on the real clock.
    read -r x y w h < <(bounds "$work/probe/$i-$name.json" HelpScreen/mc_help/mc_demo)
    top=$(awk -v y="$y" 'BEGIN { printf "%d", y - 2 }')
    bottom=$(awk -v y="$y" -v h="$h" 'BEGIN { printf "%d", y + h + 3 }')
    regions=("${width}x${top}+0+0" "${width}x$((height - bottom))+0+$bottom")
  fi
  ws_shot_until "window-$i-$name.png" "$reference" 30 "${regions[@]}" >/dev/null ||
    fail "the window does not show the $name screen"
  sleep 1
  before=$(wc -l <"$log")
  cpu_before=$(cpu_ticks)
  sleep "$seconds"
  after=$(wc -l <"$log")
  cpu_after=$(cpu_ticks)
  frames=$((after - before))
  cpu=$(awk -v a="$cpu_before" -v b="$cpu_after" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / s }')
  echo "$name: $frames frames in $seconds s, CPU ${cpu}% of a core"

  if [ "$name" = board ] || [ "$name" = help ]; then
    if [ "$name" = board ]; then
      [ "$frames" -le $((seconds + 1)) ] || fail "an idle board presented $frames frames in $seconds s"
      what=clock
      read -r x y w h < <(bounds "$work/probe/$i-$name.json" BoardScreen/textField_time)
    else
      # The demonstration plays on (about 29 of every 40 ticks move it), however slow the machine.
      [ "$frames" -ge $((seconds * 5)) ] || fail "the help screen's demonstration presented $frames frames in $seconds s"
      what=demonstration
      read -r x y w h < <(bounds "$work/probe/$i-$name.json" HelpScreen/mc_help/mc_demo)
    fi
    # Every frame repaints only that box (with the few pixels of antialiasing room).
    tail -n +"$((before + 1))" "$log" | head -n "$frames" | awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v what="$what" '
      $2 < x - 4 || $3 < y - 4 || $2 + $4 > x + w + 4 || $3 + $5 > y + h + 4 {
        print "frame at " $1 " ms repaints " $4 "x" $5 "+" $2 "+" $3 ", beyond the " what; bad = 1 }
      END { exit bad }' || fail "an idle $name screen repaints more than its $what"
  else
    [ "$frames" -eq 0 ] || fail "the idle $name screen presented $frames frames"
  fi
  previous="$i-$name"
  i=$((i + 1))
done
echo "PASS"
