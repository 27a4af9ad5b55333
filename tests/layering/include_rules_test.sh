#!/usr/bin/env bash
# The include rules: the source tree keeps them, and the checker reports each kind of break in a
# small fixture tree (a back end reaching into the other, the display including the renderer
# by a relative path, the game including a back end, a folder the rules do not name).
set -uo pipefail
source_dir="$1"
here="$(dirname "$0")"
check="$source_dir/scripts/check-includes"

if ! out="$(python3 "$check" --root "$source_dir")"; then
  echo "the source tree breaks the include rules:"; echo "$out"; exit 1
fi

out="$(python3 "$check" --root "$here/fixture")"
status=$?
if [ "$status" -ne 1 ]; then echo "the fixture should fail with status 1, not $status"; exit 1; fi
if ! diff <(echo "$out") "$here/fixture/expected.txt"; then
  echo "the checker's report of the fixture differs from fixture/expected.txt (above)"; exit 1
fi
echo "include rules kept; the fixture's breaks reported"
