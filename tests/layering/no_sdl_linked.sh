#!/usr/bin/env bash
# Fails (status 1) when any executable given loads SDL2 or SDL2_mixer, directly or through
# another library, and names each one; status 2 when one cannot be read.
set -uo pipefail
if [ $# -eq 0 ]; then echo "usage: $0 EXECUTABLE..." >&2; exit 2; fi
found=0
for exe in "$@"; do
  if ! libs="$(ldd "$exe" 2>&1)"; then
    echo "cannot list the libraries of $exe: $libs" >&2
    exit 2
  fi
  sdl="$(awk '$1 ~ /^libSDL2/ { printf "%s ", $1 }' <<<"$libs")"
  if [ -n "$sdl" ]; then
    echo "$(basename "$exe") loads $sdl"
    found=1
  fi
done
exit "$found"
