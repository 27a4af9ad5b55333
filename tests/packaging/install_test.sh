#!/usr/bin/env bash
# Installs the build tree into an empty prefix and checks what a desktop finds there: both
# programs in bin/, their assets in share/wordsearch/ (the programs start from them, with no
# build tree beside them), a launcher per edition naming an installed program and icon, the icon
# set rendered from the current SVG, AppStream metadata that validates, and a manual page per
# program. Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
share="$prefix/share"

for program in wordsearch wordsearch-lite; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
for file in game.xml library dictionary sounds fonts/Lato-Regular.ttf fonts/Comfortaa-Bold.ttf fonts/LICENSE-Lato.txt; do
  [ -e "$share/wordsearch/$file" ] || fail "share/wordsearch/$file is not installed"
done

# Each launcher names an installed program and an installed icon, in every size.
sizes="16 22 24 32 48 64 128 256 512"
launchers=("$share"/applications/*.desktop)
[ "${#launchers[@]}" -eq 2 ] || fail "expected two launchers, found ${#launchers[@]}"
execs=""
for desktop in "${launchers[@]}"; do
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "$(basename "$desktop") does not validate"
  fi
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  program=${exec_line%% *}
  [ -n "$program" ] && [ -x "$prefix/bin/$program" ] || fail "$(basename "$desktop"): Exec=$exec_line is not an installed program"
  execs="$execs $program"
  [ -n "$icon" ] || fail "$(basename "$desktop") names no icon"
  [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
  for size in $sizes; do
    png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon $icon.png"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  done
done
[ "$(tr ' ' '\n' <<<"$execs" | sort | tr '\n' ' ')" = " wordsearch wordsearch-lite " ] ||
  fail "the launchers start$execs, not one edition each"

# The committed PNGs are what scripts/make-icons renders from the SVG today.
if command -v rsvg-convert >/dev/null 2>&1; then
  bash "$source/scripts/make-icons" "$work/icons" >/dev/null
  for size in $sizes; do
    d=$(compare -metric AE "$work/icons/${size}x${size}/apps/wordsearch.png" \
      "$share/icons/hicolor/${size}x${size}/apps/wordsearch.png" null: 2>&1 || true)
    [ "$d" = 0 ] || fail "the ${size}px icon differs from the SVG's rendering ($d px): run scripts/make-icons"
  done
fi

command -v appstreamcli >/dev/null 2>&1 || fail "appstreamcli is not installed (scripts/setup installs it)"
for metainfo in "$share"/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "$(basename "$metainfo"): $(cat "$work/appstream.log")"
  for desktop in "${launchers[@]}"; do
    grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
      fail "$(basename "$metainfo") does not list $(basename "$desktop")"
  done
done

# A manual page per program, without formatting warnings, listing every option of --help.
for program in wordsearch wordsearch-lite; do
  page="$share/man/man6/$program.6"
  [ -f "$page" ] || fail "no manual page $program.6"
  text=$(cd "$share/man" && MANWIDTH=100 man --warnings -l "man6/$program.6" 2>"$work/man.log")
  [ ! -s "$work/man.log" ] || fail "$program.6: $(cat "$work/man.log")"
  for option in $("$prefix/bin/$program" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$program.6 does not describe $option"
  done
  # Every key the game takes, and no banner promised on a desktop, which has no ad network.
  for key in Tab Shift+Tab Space Return "Arrow keys" "Page Up" "Page Down" Home End Escape F11 Alt+Enter \
    Ctrl+Q Ctrl+C Ctrl+V; do
    grep -q -- "$key" <<<"$(sed -n '/^KEYS/,/^ENVIRONMENT/p' <<<"$text")" || fail "$program.6 does not list the key $key"
  done
  grep -q "a desktop has none, so there it shows" <<<"$(tr -s ' \n' ' ' <<<"$text")" ||
    fail "$program.6 does not say that a desktop shows no banner"
done

# The installed programs start from the installed assets and draw the title screen exactly as
# the build tree's program does.
printf 'tick 5\nshot %s\nquit\n' "$work/built.png" >"$work/built.txt"
"$build/wordsearch" --headless --storage "$work/s1" --script "$work/built.txt" >/dev/null ||
  fail "the built program's title run"
for program in wordsearch wordsearch-lite; do
  printf 'tick 5\nshot %s\nquit\n' "$work/$program.png" >"$work/$program.txt"
  "$prefix/bin/$program" --headless --storage "$work/s-$program" --script "$work/$program.txt" \
    >"$work/run.log" 2>&1 || fail "installed $program did not run: $(cat "$work/run.log")"
  [ -s "$work/$program.png" ] || fail "installed $program drew no title screen"
done
d=$(compare -metric AE "$work/built.png" "$work/wordsearch.png" null: 2>&1 || true)
[ "$d" = 0 ] || fail "the installed title screen differs from the built one in $d px"
echo "PASS: installed into $prefix: $(find "$prefix" -type f | wc -l) files"
