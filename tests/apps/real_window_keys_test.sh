#!/usr/bin/env bash
# Drives the built game in a real window under Xvfb with the keyboard, through xdotool: Return on the title
# opens the setup screen and Escape goes back (each screen matched against the headless run's); F11 and
# Alt+Enter fill the screen and bring the window back. Left full screen at the close, the next start opens
# full screen again (the window's memory), and --fullscreen and --windowed still win over it.
# Usage: real_window_keys_test.sh WORDSEARCH_EXE X11_CLOSE_WINDOW_EXE. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

exe=$1
closer=$2

# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/window_session.sh"
ws_require_tools
# Full screen is the window manager's job on X11.
command -v openbox >/dev/null 2>&1 || fail "openbox is not installed (scripts/setup installs it)"

cat >"$work/probe.txt" <<EOF
tick 5
shot $work/title.png
key Return
tick 15
shot $work/setup.png
quit
EOF
"$exe" --headless --storage "$work/probe-storage" --script "$work/probe.txt" || fail "headless probe run"
region="1067x720+0+0"
screens=$(ws_differing "$work/title.png" "$work/setup.png" "$region")
[ "$screens" -gt "$(ws_tolerance "$region")" ] || fail "the title and setup screens hardly differ ($screens px)"

# Waits until the window shows `reference`, at most about ten seconds.
expect_screen() {
  ws_shot_until "$1" "$2" 10 "$region" >/dev/null || fail "the window does not show $3"
}
# The game's window as it is now: SDL may replace its first window by another while it sets up the
# renderer, so the window is looked up again before each use.
find_window() {
  local now
  now=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | tail -n 1 || true)
  [ -n "$now" ] && wid=$now
  return 0
}
# Waits until the window has the size WxH, at most about five seconds.
expect_size() {
  for _ in $(seq 50); do
    find_window
    eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null || echo WIDTH=0 HEIGHT=0)"
    [ "${WIDTH}x${HEIGHT}" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is ${WIDTH}x${HEIGHT}, not $1 ($2)"
}
# Types a key into the game's window, focused first (it takes the focus once it is mapped).
press() {
  for _ in $(seq 50); do
    find_window
    xdotool windowfocus --sync "$wid" 2>/dev/null && break
    sleep 0.1
  done
  xdotool key "$1"
}
close_game() {
  find_window
  "$closer" "$wid" || fail "could not ask the window to close"
  ws_wait_exit
  [ "$rc" -eq 0 ] || fail "the game exited with $rc: $(cat "$work/app.log")"
}
memory() { cat "$work/storage/window.txt" 2>/dev/null | tr '\n' ' '; }

ws_start_xvfb
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
openbox --sm-disable >"$work/openbox.log" 2>&1 &
sleep 1
ws_start_game "$exe" --windowed 1067x720 --storage "$work/storage"
expect_screen window-title.png "$work/title.png" "the title screen"
press Return
expect_screen window-setup.png "$work/setup.png" "the setup screen after Return"
press Escape
expect_screen window-back.png "$work/title.png" "the title screen after Escape on the setup screen"
echo "Return opened the setup screen, Escape went back to the title"

press F11
expect_size "$screen" "after F11"
press F11
expect_size 1067x720 "after F11 again"
press alt+Return
expect_size "$screen" "after Alt+Enter"
echo "F11 and Alt+Enter switch between a 1067x720 window and the ${screen} screen"
close_game
grep -qx 'fullscreen=1' "$work/storage/window.txt" || fail "the window's memory after full screen: $(memory)"
grep -qx 'width=1067' "$work/storage/window.txt" || fail "the window's own size is not kept: $(memory)"
echo "remembered: $(memory)"

# The next start comes back full screen; F11 gives the remembered window back.
WS_WINDOW_SIZE=any ws_start_game "$exe" --storage "$work/storage"
expect_size "$screen" "at a start after leaving full screen"
press F11
expect_size 1067x720 "after F11 in a game that started full screen"
close_game
grep -qx 'fullscreen=0' "$work/storage/window.txt" || fail "the window's memory after leaving full screen: $(memory)"

# --fullscreen wins over a remembered window, --windowed over a remembered full screen.
WS_WINDOW_SIZE=any ws_start_game "$exe" --fullscreen --storage "$work/storage"
expect_size "$screen" "with --fullscreen"
close_game
WS_WINDOW_SIZE=800x600 ws_start_game "$exe" --windowed 800x600 --storage "$work/storage"
close_game
# A place on the screen comes back where it was; one on a display that is gone is not used.
printf 'width=900\nheight=600\nx=50\ny=40\nfullscreen=0\n' >"$work/storage/window.txt"
WS_WINDOW_SIZE=900x600 ws_start_game "$exe" --storage "$work/storage"
sleep 1
close_game
grep -qx 'x=50' "$work/storage/window.txt" && grep -qx 'y=40' "$work/storage/window.txt" ||
  fail "the window did not come back at 50,40: $(memory)"
printf 'width=900\nheight=600\nx=5000\ny=4000\nfullscreen=0\n' >"$work/storage/window.txt"
WS_WINDOW_SIZE=900x600 ws_start_game "$exe" --storage "$work/storage"
sleep 1
close_game
! grep -qx 'x=5000' "$work/storage/window.txt" || fail "the window was placed off every display: $(memory)"
echo "the window comes back as it was left, at its place while a display shows it; --fullscreen and --windowed win"
echo "PASS"
