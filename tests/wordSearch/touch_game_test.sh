#!/bin/bash
# One whole game on the headless phone, by touch alone: the committed script uses a finger and
# nothing else, plays the default game of its seed to the end, and writes each screen's picture;
# the statistics are stored; the lite edition pauses under the full-screen ad after the game.
# Usage: touch_game_test.sh PROGRAM SCRIPT EDITION
set -u
exe=$1 script=$2 edition=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# Only touch commands reach the game: no pointer, no keys.
if grep -nE '^(click|click-name|press|release|move|drag|key|wheel|type)( |$)' "$script"; then
    fail "$script gives input other than touches"
fi
work=touch-game-$edition
rm -rf "$work" && mkdir -p "$work/storage" && cd "$work" || exit 1
"$exe" --headless --device phone --seed 20240601 --storage storage --script "$script" || fail "the run failed"
for shot in 01-title 02-setup 03-word-list-swiped 04-board-in-play 05-end-game-popup 06-statistics 07-title-again; do
    test -s "phone-$edition-$shot.png" || fail "no picture phone-$edition-$shot.png"
done
test -s storage/wordSearch.dat1.1.dat || fail "the won game's statistics were not stored"
python3 - "$edition" <<'PY' || exit 1
import json, sys
edition = sys.argv[1]
def screens(name):
    dump = json.load(open(name))
    return dump["stage"], [n["name"] for n in dump["nodes"] if n["path"].count("/") == 1 and n["shown"]]
stage, shown = screens("after-the-game.json")
assert stage["width"] == 1280 and stage["height"] == 800, stage
assert "StatScreen" in shown, shown
# Under the lite edition's full-screen ad the game runs at one frame a second.
assert stage["frameRate"] == (1 if edition == "lite" else 40), stage
stage, shown = screens("title-again.json")
assert "TitleScreen" in shown and stage["frameRate"] == 40, (stage, shown)
PY
echo "touch game ($edition): played to the end by touch alone"
