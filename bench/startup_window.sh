#!/usr/bin/env bash
# Start-up to the first title frame in a real window under Xvfb: from the program's launch to the
# moment its frame log (WORDSEARCH_FRAME_LOG) shows the frame that presents the title screen,
# for each renderer. The title's frame is the last of the frames start-up presents (found by a
# first launch that is left to settle); the clock is read every millisecond or so.
# Each run also writes the start-up trace (WORDSEARCH_STARTUP_TRACE, a dozen lines), and the
# steps are shown as milliseconds from the launch, with the frames (steps marked by a worker
# thread, library and fonts, overlap the window's opening).
# Usage: bench/startup_window.sh WORDSEARCH_EXE [RUNS] (default 10). Prints medians per renderer.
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

launch() {
  rm -rf "$work/storage" "$work/frames" "$work/trace"
  WORDSEARCH_STARTUP_TRACE="$work/trace" WORDSEARCH_FRAME_LOG="$work/frames" \
    "$exe" --renderer "$1" --storage "$work/storage" >/dev/null 2>&1 &
  app_pid=$!
}

stop() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for renderer in software accelerated; do
  # How many frames start-up presents, the last of them the title's.
  launch "$renderer"
  sleep 3
  frames=$(lines "$work/frames")
  stop
  times=()
  : >"$work/steps"
  for run in $(seq "$runs"); do
    start=$(now_us)
    launch "$renderer"
    while [ "$(lines "$work/frames")" -lt "$frames" ]; do :; done
    end=$(now_us)
    times+=($(((end - start) / 1000)))
    stop
    # Trace lines are "EPOCH_US STEP"; frame log lines start with milliseconds from "clock".
    awk -v start="$start" -v run="$run" '
      FNR == NR { t[$2] = $1; order[++n] = $2; next }
      { printf "%d frame-%d %.1f\n", run, FNR, (t["clock"] - start) / 1000 + $1 }
      END { for (i = 1; i <= n; ++i) printf "%d %s %.1f\n", run, order[i], (t[order[i]] - start) / 1000 }
    ' "$work/trace" <(head -n "$frames" "$work/frames") >>"$work/steps"
  done
  app_pid=""
  echo "$renderer: start-up to the title's frame (frame $frames): median $(printf '%s\n' "${times[@]}" | median) ms of $runs runs (${times[*]} ms)"
  sort -k2,2 -k3,3n "$work/steps" | awk '
    { v[$2, ++c[$2]] = $3 }
    END { for (k in c) printf "  %7.1f  %s\n", v[k, int((c[k] + 1) / 2)], k }
  ' | sort -n
done
