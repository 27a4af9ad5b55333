#!/usr/bin/env bash
# Where start-up's time goes in a real window under Xvfb: the program runs with its start-up trace
# (WORDSEARCH_STARTUP_TRACE) and its frame log, and every step is shown as milliseconds from the
# launch, the median of RUNS runs, with the frames presented up to the title's. Steps marked by a
# worker thread (library, fonts) overlap the window's opening.
# Usage: bench/startup_trace.sh WORDSEARCH_EXE [RENDERER] [RUNS] (default software, 10).
set -euo pipefail

exe=$1
renderer=${2:-software}
runs=${3:-10}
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
    "$exe" --renderer "$renderer" --storage "$work/storage" >/dev/null 2>&1 &
  app_pid=$!
}

stop() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
}

# How many frames start-up presents, the last of them the title's.
launch
sleep 3
frames=$(lines "$work/frames")
stop

: >"$work/steps"
for run in $(seq "$runs"); do
  start=$(now_us)
  launch
  while [ "$(lines "$work/frames")" -lt "$frames" ]; do :; done
  sleep 0.2
  stop
  # Trace lines are "EPOCH_US STEP"; frame log lines start with milliseconds from the "clock" step.
  awk -v start="$start" -v run="$run" '
    FNR == NR { t[$2] = $1; order[++n] = $2; next }
    { printf "%d frame-%d %.1f\n", run, FNR, (t["clock"] - start) / 1000 + $1 }
    END { for (i = 1; i <= n; ++i) printf "%d %s %.1f\n", run, order[i], (t[order[i]] - start) / 1000 }
  ' "$work/trace" <(head -n "$frames" "$work/frames") >>"$work/steps"
done
app_pid=""

echo "$renderer: milliseconds from launch, median of $runs runs (frame $frames is the title's)"
sort -k2,2 -k3,3n "$work/steps" | awk '
  { v[$2, ++c[$2]] = $3 }
  END { for (k in c) printf "  %7.1f  %s\n", v[k, int((c[k] + 1) / 2)], k }
' | sort -n
