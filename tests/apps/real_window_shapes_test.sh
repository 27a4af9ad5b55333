#!/usr/bin/env bash
# The whole stage in windows of five shapes under Xvfb: at each size the title's background
# reaches every edge of the window, the window matches the runner's `shot FILE WxH` of the same
# size, and the help screen's version note (pinned to the visible bottom-left corner) shows. At
# 2560 x 1080 a click on the help screen's Done button lands and brings the title back. At
# 1067 x 720, 1920 x 1080 and 2560 x 1080 the ad-supported edition's ribbon crosses the window's
# top-right corner, as the runner draws it.
# Usage: real_window_shapes_test.sh WORDSEARCH_EXE WORDSEARCH_LITE_EXE. Exit 77 (skip) without Xvfb
# or xdotool.
set -euo pipefail

exe=$1
lite_exe=$2
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C

# shellcheck source=tests/apps/window_session.sh
source "$here/window_session.sh"
ws_require_tools
ws_start_xvfb 2600x1200

sizes="1067x720 800x600 1920x1080 2560x1080 600x900"
ribbon_sizes="1067x720 1920x1080 2560x1080"

# The bounds "x y w h" of the shown node at PATH in a dump, in the window's pixels for a window of
# W x H (the design space fitted and centred on whole pixels, as the game draws it).
window_bounds() {
  python3 - "$1" "$2" "$3" "$4" <<'EOF'
import json, math, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
b = next(n for n in nodes if n["path"].endswith(sys.argv[2]) and n["shown"])["bounds"]
w, h = float(sys.argv[3]), float(sys.argv[4])
s = min(w / 1067, h / 720)
ox, oy = math.floor((w - 1067 * s) / 2 + 0.5), math.floor((h - 720 * s) / 2 + 0.5)
# A hair of slack: the edges the game pins to are whole pixels, up to the rounding of the dump.
print("%d %d %d %d" % (math.floor(ox + b["x"] * s + 0.01), math.floor(oy + b["y"] * s + 0.01),
                       math.ceil(b["width"] * s), math.ceil(b["height"] * s)))
EOF
}

# The darkest grey (0..1) along a one-pixel line WxH+X+Y of an image.
darkest() {
  convert "$1" -crop "$2" +repage -colorspace gray -format "%[fx:minima]" info:
}

# Whether the pixel X,Y of an image shows the ribbon's face (#F2A541, give or take smoothing).
ribbon_at() {
  local rgb
  rgb=$(convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:)
  awk -v c="$rgb" 'BEGIN { split(c, v, " "); d = (v[1] - 242) ^ 2 + (v[2] - 165) ^ 2 + (v[3] - 65) ^ 2; exit !(d < 400) }'
}

for size in $sizes; do
  w=${size%x*}
  h=${size#*x}
  # The headless pictures of a window of this size: the title, then the help screen.
  cat >"$work/$size.txt" <<EOF
activate
wait 1000
shot $work/title-$size.png $size
dump $work/title-$size.json
click-name TitleScreen/btn_help
wait 1000
shot $work/help-$size.png $size
dump $work/help-$size.json
quit
EOF
  mkdir -p "$work/headless-$size"
  "$exe" --headless --windowed "$size" --storage "$work/headless-$size" --script "$work/$size.txt" >/dev/null ||
    fail "headless run at $size"

  WS_WINDOW_SIZE=$size ws_start_game "$exe" --windowed "$size" --storage "$work/storage-$size"
  xdotool mousemove --window "$wid" 1 1
  # Most of the title matches the runner's picture (the title's backdrop is static).
  diffs=$(ws_shot_until "window-title-$size.png" "$work/title-$size.png" 10 "${size}+0+0") ||
    fail "at $size the window does not show the title as the runner's shot does ($diffs px differ)"
  for edge in "${w}x1+0+0" "${w}x1+0+$((h - 1))" "1x${h}+0+0" "1x${h}+$((w - 1))+0"; do
    dark=$(darkest "$work/window-title-$size.png" "$edge")
    awk -v d="$dark" 'BEGIN { exit !(d > 0.05) }' ||
      fail "at $size the window's edge $edge is black where the background should reach (darkest $dark)"
  done

  read -r x y bw bh < <(window_bounds "$work/title-$size.json" TitleScreen/btn_help "$w" "$h")
  xdotool mousemove --window "$wid" $((x + bw / 2)) $((y + bh / 2)) sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
  xdotool mousemove --window "$wid" 1 1
  read -r x y bw bh < <(window_bounds "$work/help-$size.json" HelpScreen/textField_version "$w" "$h")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + bw)) -le "$w" ] && [ $((y + bh)) -le "$h" ] ||
    fail "at $size the version note lies outside the window (${bw}x${bh}+${x}+${y})"
  note="${bw}x${bh}+${x}+${y}"
  # The note is text, not an empty patch of background...
  spread=$(convert "$work/help-$size.png" -crop "$note" +repage -colorspace gray -format "%[fx:standard_deviation]" info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "at $size the runner's picture shows no version note"
  # ...and the window shows it as the runner does.
  diffs=$(ws_shot_until "window-help-$size.png" "$work/help-$size.png" 10 "$note") ||
    fail "at $size the window does not show the help screen's version note ($diffs px differ)"
  echo "$size: background to every edge, version note at $note"

  if [ "$size" = 2560x1080 ]; then
    read -r x y bw bh < <(window_bounds "$work/help-$size.json" HelpScreen/btn_back "$w" "$h")
    xdotool mousemove --window "$wid" $((x + bw / 2)) $((y + bh / 2)) sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
    xdotool mousemove --window "$wid" 1 1
    diffs=$(ws_shot_until "window-back-$size.png" "$work/title-$size.png" 10 "${size}+0+0") ||
      fail "at $size a click on the help screen's Done button did not bring the title back ($diffs px differ)"
    echo "$size: the click on Done at $((x + bw / 2)),$((y + bh / 2)) brought the title back"
  fi
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done

# The ribbon crosses the corner's top row and right column between 51 and 110 design units from
# the corner; 80 units from it, both edges show its face.
for size in $ribbon_sizes; do
  w=${size%x*}
  h=${size#*x}
  along=$(awk -v w="$w" -v h="$h" 'BEGIN { s = w / 1067; if (h / 720 < s) s = h / 720; printf "%.0f", 80 * s }')
  corner=$((along * 2))
  printf 'activate\nwait 1000\nshot %s %s\nquit\n' "$work/lite-$size.png" "$size" >"$work/lite-$size.txt"
  mkdir -p "$work/lite-headless-$size"
  "$lite_exe" --headless --windowed "$size" --storage "$work/lite-headless-$size" --script "$work/lite-$size.txt" \
    >/dev/null || fail "headless lite run at $size"
  ribbon_at "$work/lite-$size.png" $((w - 1 - along)) 0 && ribbon_at "$work/lite-$size.png" $((w - 1)) "$along" ||
    fail "at $size the runner's picture shows no ribbon across the top-right corner"

  WS_WINDOW_SIZE=$size ws_start_game "$lite_exe" --windowed "$size" --storage "$work/lite-storage-$size"
  xdotool mousemove --window "$wid" 1 1
  region="${corner}x${corner}+$((w - corner))+0"
  diffs=$(ws_shot_until "window-lite-$size.png" "$work/lite-$size.png" 10 "$region") ||
    fail "at $size the window's top-right corner does not look as the runner's ($diffs px differ)"
  ribbon_at "$work/window-lite-$size.png" $((w - 1 - along)) 0 &&
    ribbon_at "$work/window-lite-$size.png" $((w - 1)) "$along" ||
    fail "at $size the window's ribbon does not reach its top-right corner"
  echo "$size: the lite ribbon crosses the window's top-right corner"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done
echo "PASS"
