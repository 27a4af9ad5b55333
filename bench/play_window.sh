#!/usr/bin/env bash
# Play to the board, drag frames and full repaints in a real 1920 x 1080 window under Xvfb, for
# each renderer. The setup screen shows a 20 x 20 board of density 15 (bench/play_window_plan.py
# readies the settings and finds the buttons). Each run: the title's Start, then Play; the first
# board's tooltips closed, Escape's menu, Quit to title, Start and Play again; then a drag held
# along the top row, back and forth, for DRAG_S seconds.
#
# Play to the board is the time from the press on Play (the start-up trace's "press"; the bench
# holds the button 30 ms, and the click, which starts the game, is the "release") to the first
# presented frame (WORDSEARCH_FRAME_LOG) at or after the board was shown (the trace's "board"):
# what the player waits. Both are printed. The frames between are listed with the pixels each repainted.
# A drag frame's CPU is the game's CPU time (user and system, /proc) over the drag divided by the
# frames it presented; the full repaint is the drawing time of the frames that repainted the whole
# window (the frame log's own timing).
# KEEP_LOGS=DIR keeps each run's frame log and trace; PERF=FILE profiles each run (perf record).
# Usage: bench/play_window.sh WORDSEARCH_EXE [RUNS] [RENDERERS] (default 5, "software accelerated").
set -euo pipefail

exe=$(realpath "$1")
runs=${2:-5}
renderers=${3:-software accelerated}
drag_s=${DRAG_S:-4}
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C
# shellcheck source=tests/apps/window_session.sh
source "$here/../tests/apps/window_session.sh"
ws_require_tools

python3 "$here/play_window_plan.py" "$exe" "$work" >"$work/plan.log" 2>&1 || fail "planning: $(cat "$work/plan.log")"
ws_start_xvfb 1920x1080
export WS_WINDOW_SIZE=1920x1080

point() { awk -v n="$1" -v i="${2:-}" '$1 == n && (i == "" || $2 == i) { print (i == "" ? $2 " " $3 : $3 " " $4) }' "$work/points.txt"; }
lines() {
  local n=0
  [ -f "$1" ] && n=$(wc -l <"$1")
  echo "$n"
}
# Waits until no frame larger than the board's clock shows in 0.5 s (at most 10 s).
settle() {
  local before
  for _ in $(seq 20); do
    before=$(lines "$frames")
    sleep 0.5
    tail -n "+$((before + 1))" "$frames" | awk '$6 > 40000 { busy = 1 } END { exit !busy }' || return 0
  done
}
px() { awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$ox" -v oy="$oy" 'BEGIN { printf "%.0f %.0f", ox + x * s, oy + y * s }'; }
click() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$wid" $(px $1) sleep 0.05 mousedown 1 sleep 0.03 mouseup 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }

# The press on Play that came last, and the first frame at or after the board showed: prints
# the wait in ms from the press, from the release (the click), and the frames from the press to
# it ("ms:pixels" each, from the press).
play_to_board() {
  awk '
    FNR == NR {
      if ($2 == "clock") clock = $1
      if ($2 == "press") { press = $1; board = 0 }
      if ($2 == "release" && press) release = $1
      if ($2 == "board" && press) board = $1
      next
    }
    { t = clock + $1 * 1000 }
    board && t >= press && !done { list = list sprintf(" %.0f:%d", (t - press) / 1000, $6) }
    board && t >= board && !done { printf "%.0f %.0f%s\n", (t - press) / 1000, (t - release) / 1000, list; done = 1 }
  ' "$trace" "$frames"
}

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)] }'; }

for renderer in $renderers; do
  : >"$work/first" ; : >"$work/later" ; : >"$work/drag" ; : >"$work/full"
  for run in $(seq "$runs"); do
    rm -rf "$work/run"
    cp -r "$work/storage" "$work/run"
    frames="$work/frames" trace="$work/trace"
    rm -f "$frames" "$trace"
    WORDSEARCH_FRAME_LOG="$frames" WORDSEARCH_STARTUP_TRACE="$trace" \
      ws_start_game "$exe" --windowed 1920x1080 --renderer "$renderer" --storage "$work/run" --seed "$run"
    read -r scale ox oy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
      s = w / 1067 < h / 720 ? w / 1067 : h / 720
      printf "%.6f %.0f %.0f\n", s, (w - 1067 * s) / 2, (h - 720 * s) / 2 }')
    xdotool mousemove --window "$wid" 1 1
    settle
    # PERF=FILE profiles the game from here on (perf record, call graphs).
    perf_pid=""
    if [ -n "${PERF:-}" ]; then
      perf record -F 4000 ${PERF_OPTS:--g} -o "$PERF-$renderer-$run" -p "$app_pid" >/dev/null 2>&1 &
      perf_pid=$!
      sleep 0.5
    fi
    click "$(point start)"; settle
    click "$(point play)"; settle; sleep 0.5
    first=$(play_to_board)
    after=$(awk -v clock="$(awk '$2 == "board" { b = $1 } $2 == "clock" { c = $1 } END { print c " " b }' "$trace")" '
      BEGIN { split(clock, c, " ") } { t = c[1] + $1 * 1000 } t > c[2] + 50000 { n++ } END { print n + 0 }' "$frames")
    echo "$first" >>"$work/first"
    read -r first_press first_release first_frames <<<"$first"
    echo "$renderer run $run: first game's Play to board ${first_press} ms from the press, ${first_release} ms from the release; frames ${first_frames} (ms:pixels); $after more frames after it"
    while read -r _ n x y; do click "$x $y"; sleep 0.3; done < <(awk '$1 == "close"' "$work/points.txt")
    settle
    xdotool key Escape; settle
    click "$(point quit)"; settle
    click "$(point start)"; settle
    click "$(point play)"; settle; sleep 0.5
    later=$(play_to_board)
    echo "$later" >>"$work/later"
    read -r later_press later_release later_frames <<<"$later"
    echo "$renderer run $run: later game's Play to board ${later_press} ms from the press, ${later_release} ms from the release; frames ${later_frames} (ms:pixels)"

    # A drag held along the top row: a move every 10 ms, tile to tile.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(px $(point tile 0)) sleep 0.05 mousedown 1 sleep 0.05
    moves=()
    for step in $(seq 0 $((drag_s * 100))); do
      n=$((step % 38)); [ "$n" -gt 19 ] && n=$((38 - n))
      # shellcheck disable=SC2207
      moves+=(mousemove --window "$wid" $(px $(point tile "$n")) sleep 0.01)
    done
    before_frames=$(lines "$frames") before_cpu=$(cpu_ticks) start=$EPOCHREALTIME
    xdotool "${moves[@]}"
    end=$EPOCHREALTIME after_cpu=$(cpu_ticks) after_frames=$(lines "$frames")
    xdotool mouseup 1
    hz=$(getconf CLK_TCK)
    awk -v f=$((after_frames - before_frames)) -v c=$((after_cpu - before_cpu)) -v hz="$hz" -v s="$start" -v e="$end" \
      -v r="$renderer" -v run="$run" 'BEGIN { wall = e - s; cpu = c / hz
        printf "%s run %d: drag %.1f s, %d frames (%.0f a second), CPU %.0f %% of a core, %.2f ms a frame\n",
          r, run, wall, f, f / wall, 100 * cpu / wall, 1000 * cpu / f }' | tee -a "$work/drag"
    tail -n "+$((before_frames + 1))" "$frames" | head -n $((after_frames - before_frames)) |
      awk '{ d += $7; p += $8; px += $6; n++ } END { if (n) printf "  drag frames: drawing %.3f ms, showing %.3f ms, %.0f px a frame\n", d / n / 1000, p / n / 1000, px / n }'
    awk -v px=$((WIDTH * HEIGHT)) '$6 == px { printf "%.3f %.3f\n", $7 / 1000, $8 / 1000 }' "$frames" >>"$work/full"
    [ -z "$perf_pid" ] || { kill -INT "$perf_pid"; wait "$perf_pid" || true; }
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
    [ -z "${KEEP_LOGS:-}" ] || { cp "$frames" "$KEEP_LOGS/frames-$renderer-$run"; cp "$trace" "$KEEP_LOGS/trace-$renderer-$run"; }
  done
  for game in first later; do
    echo "$renderer: Play to board, $game game: median $(awk '{ print $1 }' "$work/$game" | median) ms from the press ($(awk '{ printf "%s ", $1 }' "$work/$game")ms), $(awk '{ print $2 }' "$work/$game" | median) ms from the release ($(awk '{ printf "%s ", $2 }' "$work/$game")ms)"
  done
  echo "$renderer: drag frame CPU: median $(awk '{ print $(NF - 3) }' "$work/drag" | median) ms a frame, $(awk '{ print $(NF - 8) }' "$work/drag" | median) % of a core"
  echo "$renderer: full-window repaints: $(wc -l <"$work/full"), drawing median $(awk '{ print $1 }' "$work/full" | median) ms, showing median $(awk '{ print $2 }' "$work/full" | median) ms"
done
