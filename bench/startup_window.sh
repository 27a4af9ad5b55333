#!/usr/bin/env bash
# Start-up to the first title frame in a real window under Xvfb: from the program's launch to the
# moment its frame log (WORDSEARCH_FRAME_LOG) shows the frame that presents the title screen,
# for each renderer. The title's frame is the last of the frames start-up presents (found by a
# first launch that is left to settle); the clock is read every millisecond or so.
# Usage: bench/startup_window.sh WORDSEARCH_EXE [RUNS] (default 10). Prints the median per renderer.
set -euo pipefail

exe=$1
runs=${2:-10}
# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/../tests/apps/window_session.sh"
ws_require_tools
ws_start_xvfb
export SDL_AUDIODRIVER=dummy

now_us() {
  local t=$EPOCHREALTIME
  echo "${t/./}"
}

lines() {
  local n=0
  [ -f "$1" ] && n=$(wc -l <"$1")
  echo "$n"
}

for renderer in software accelerated; do
  # How many frames start-up presents, the last of them the title's.
  rm -rf "$work/storage" "$work/frames"
  WORDSEARCH_FRAME_LOG="$work/frames" "$exe" --renderer "$renderer" --storage "$work/storage" >/dev/null 2>&1 &
  app_pid=$!
  sleep 3
  frames=$(lines "$work/frames")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  times=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/storage" "$work/frames"
    start=$(now_us)
    WORDSEARCH_FRAME_LOG="$work/frames" "$exe" --renderer "$renderer" --storage "$work/storage" >/dev/null 2>&1 &
    app_pid=$!
    while [ "$(lines "$work/frames")" -lt "$frames" ]; do :; done
    end=$(now_us)
    times+=($(((end - start) / 1000)))
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
  done
  app_pid=""
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  echo "$renderer: start-up to the title's frame (frame $frames): median $median ms of $runs runs (${times[*]} ms)"
done
