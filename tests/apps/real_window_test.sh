#!/usr/bin/env bash
# Starts the built game in a real window under Xvfb, holds the title screen's link button down with xdotool,
# checks screenshots of the pressed and released faces, closes the window and expects exit 0.
# Usage: real_window_test.sh WORDSEARCH_EXE X11_CLOSE_WINDOW_EXE. Exit 77 (skip) without Xvfb.
set -euo pipefail

exe=$1
closer=$2

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
for tool in xdotool import convert compare python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/setup installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Where the button is, and how its faces look, from the headless back end (same renderer).
cat >"$work/probe.txt" <<EOF
tick 5
dump $work/tree.json
EOF
"$exe" --headless --storage "$work/probe-storage" --script "$work/probe.txt" || fail "headless probe run"
read -r bx by bw bh < <(python3 - "$work/tree.json" <<'EOF'
import json, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
b = next(n for n in nodes if n["name"] == "btn_link" and n["shown"])["bounds"]
print(int(b["x"]), int(b["y"]), int(b["width"]), int(b["height"]))
EOF
)
cx=$((bx + bw / 2))
cy=$((by + bh / 2))
cat >"$work/faces.txt" <<EOF
tick 5
shot $work/headless-up.png
press $cx $cy
tick 1
shot $work/headless-down.png
release $cx $cy
quit
EOF
"$exe" --headless --storage "$work/faces-storage" --script "$work/faces.txt" || fail "headless faces run"

# A display nobody uses.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# The X11 video driver leaves allocations of system libraries (D-Bus, drivers it unloads) behind
# at exit; our own code's leaks are checked by the headless runs above and the unit tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$exe" --windowed 1067x720 --storage "$work/storage" >"$work/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/app.log")"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window of the game appeared"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1067 ] && [ "$HEIGHT" = 720 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1067x720"

# The button region of a screenshot against another image: differing pixels (fuzz for smoothing).
region="${bw}x${bh}+${bx}+${by}"
differing() {
  local n
  n=$(compare -metric AE -fuzz 6% "$1[$region]" "$2[$region]" null: 2>&1 || true)
  python3 -c 'import sys; print(int(float(sys.argv[1].split()[0])))' "$n" || fail "compare: $n"
}
area=$((bw * bh))
tolerance=$((area / 50))

# Takes screenshots until the button region looks like `reference` (the game draws when the display
# changes, a moment after the input), at most about ten seconds. Prints the last difference.
shot_until() {
  local name=$1 reference=$2 diff=""
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$wid" "$work/$name" || fail "screenshot $name"
    diff=$(differing "$work/$name" "$reference")
    [ "$diff" -le "$tolerance" ] && break
  done
  echo "$diff"
}

faces=$(differing "$work/headless-up.png" "$work/headless-down.png")
[ "$faces" -gt $((area / 10)) ] || fail "the button's faces hardly differ ($faces of $area px)"

xdotool mousemove --window "$wid" "$cx" "$cy"
up=$(shot_until window-up.png "$work/headless-up.png")
xdotool mousedown 1
down=$(shot_until window-down.png "$work/headless-down.png")
xdotool mouseup 1
released=$(shot_until window-released.png "$work/headless-up.png")
echo "button region ${region} ($area px): faces differ in $faces px; window against headless:" \
  "up $up, held $down, released $released px"
[ "$up" -le "$tolerance" ] || fail "the window does not show the button's up face"
[ "$down" -le "$tolerance" ] || fail "holding the button down does not show its pressed face"
[ "$released" -le "$tolerance" ] || fail "after release the button does not show its up face"

"$closer" "$wid" || fail "could not ask the window to close"
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "the game did not end after its window was closed"
fi
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "the game exited with $rc: $(cat "$work/app.log")"

# Closing the window is quitting: the exit notice saves what a headless quit saves.
saved_window=$(ls -A "$work/storage" | sort | tr '\n' ' ')
saved_headless=$(ls -A "$work/faces-storage" | sort | tr '\n' ' ')
echo "saved on close: ${saved_window:-nothing} (headless quit: ${saved_headless:-nothing})"
[ "$saved_window" = "$saved_headless" ] || fail "the window run saved other files than a headless quit"
echo "PASS"
