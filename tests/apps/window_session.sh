# Shared by the real-window tests (sourced): a private Xvfb display, the game in a window there,
# screenshots compared with the headless back end's, and the game's exit.
# Sets `work` (a temporary folder, removed at exit); ws_start_game sets `app_pid` and `wid`.
# shellcheck shell=bash

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
ws_cleanup() {
  # The game is waited for, so that it writes no more into the folder about to be removed.
  [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; } || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap ws_cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Skips (exit 77) without an X server to start or a way to send it input; fails without the rest.
ws_require_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  for tool in import convert compare python3; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup installs it)"
  done
}

# Starts Xvfb on a display nobody uses and exports DISPLAY. Xvfb picks the number itself, so
# tests that run at the same time never share a display (and its pointer). `$1`: the screen's
# size (default 1280x800).
ws_start_xvfb() {
  local display=""
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    # The shell opens the file in the background job: it may not be there yet.
    display=$(cat "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "no X display at $DISPLAY: $(cat "$work/xvfb.log")"
}

# Starts the game (`$@`: the program and its options) and waits for its window, which must be
# 1067 x 720 (the design size, so that stage coordinates are window pixels) unless WS_WINDOW_SIZE
# names another size (or is "any": a window that a window manager resizes after it shows).
ws_start_game() {
  # The X11 video driver leaves allocations of system libraries (D-Bus, drivers it unloads) behind
  # at exit; our own code's leaks are checked by the headless runs and the unit tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/app.log")"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window of the game appeared; the game wrote: $(cat "$work/app.log")"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "${WS_WINDOW_SIZE:-}" = any ] || [ "${WIDTH}x${HEIGHT}" = "${WS_WINDOW_SIZE:-1067x720}" ] ||
    fail "window is ${WIDTH}x${HEIGHT}, not ${WS_WINDOW_SIZE:-1067x720}"
}

# Pixels that differ between two images in a region WxH+X+Y (fuzz for smoothing).
ws_differing() {
  local n
  n=$(compare -metric AE -fuzz 6% "$1[$3]" "$2[$3]" null: 2>&1 || true)
  # The count comes first, perhaps as 1.2e+04; anything else is compare's complaint.
  awk '$1 ~ /^[0-9.]+(e[+-]?[0-9]+)?$/ { printf "%d\n", $1; ok = 1 } END { exit !ok }' <<<"$n" ||
    fail "compare: $n"
}

# The tolerance for a region: a fiftieth of its pixels.
ws_tolerance() {
  local size=${1%%+*}
  echo $(( ${size%x*} * ${size#*x} / 50 ))
}

# Takes screenshots of the window as `name` until every region looks as in `reference` (the game
# draws a moment after the input, and runs on the real clock), at most about `seconds`. Prints
# the last difference of each region; returns 1 when some region never matched.
ws_shot_until() {
  local name=$1 reference=$2 seconds=$3 region diffs matched
  shift 3
  for _ in $(seq $((seconds * 5))); do
    sleep 0.2
    import -window "$wid" "$work/$name" || fail "screenshot $name"
    diffs=""
    matched=1
    for region in "$@"; do
      local d
      d=$(ws_differing "$work/$name" "$reference" "$region")
      diffs="$diffs $region:$d"
      [ "$d" -le "$(ws_tolerance "$region")" ] || matched=0
    done
    [ "$matched" = 1 ] && break
  done
  echo "${diffs# }"
  [ "$matched" = 1 ]
}

# Presses a key chord in the game's window.
ws_press() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key "$1"
}

# Ctrl+C on the board once it takes keys, and sets `copied` to what the clipboard then holds.
# While the board is built keys do nothing, and its first-game tooltips take Escape first: Ctrl+C
# is tried until the board takes it, with an Escape between tries (a second one closes the
# in-game menu if the first opened it).
ws_copy_board_code() {
  printf 'nothing yet' | xclip -selection clipboard
  copied=""
  for _ in $(seq 60); do
    sleep 0.5
    ws_press ctrl+c
    sleep 0.2
    copied=$(timeout 5 xclip -o -selection clipboard || true)
    [ "$copied" = "nothing yet" ] || break
    ws_press Escape
  done
}

# Waits for the game to end by itself (at most ten seconds) and sets `rc` to its exit code.
ws_wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the game did not end: $(cat "$work/app.log")"
  # shellcheck disable=SC2034  # read by the tests that source this file
  rc=0
  wait "$app_pid" || rc=$?
  app_pid=""
}
