#!/usr/bin/env python3
"""Plays one whole 5 x 5 game headless with keys alone and writes the plan for a real window.

Usage: window_keys_plan.py WORDSEARCH_EXE WORK_DIR

Title (Return), setup (Tab to the grid size, Page Up to 14, Home to 5, Return for Play), the board's
tooltips (Escape), every word found with the arrows and Space, the end-game popup (Return), the
statistics (Return), the title again, Ctrl+Q. A screenshot and a dump at every step go to
WORK_DIR/reference (its storage folder too); WORK_DIR/plan.txt holds the steps, one a line:

    seed N                         the seed to start the window with (the first line)
    expect LABEL IMAGE REGION...   the window matches IMAGE in every REGION (WxH+X+Y)
    keys KEY...                    keys to type, as xdotool names them
"""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "scripts"))
sys.path.insert(0, here)
import whole_game  # noqa: E402
import window_game_plan as mouse_plan  # noqa: E402

# The runner's key names that xdotool spells otherwise.
XDOTOOL_NAMES = {"Space": "space", "Ctrl+Q": "ctrl+q", "PageUp": "Page_Up"}
# Play, the grid size's help, the grid size; a page up (12 to 14), then down to 5.
TO_GRID_SIZE = ["Tab", "Tab", "Tab", "PageUp"]
SETUP_KEYS = TO_GRID_SIZE + ["Home"]

OPENING = """\
activate
wait 500
key Return
wait 500
""" + "".join("key %s\n" % k for k in SETUP_KEYS) + """\
key Return
tick 3
wait 4000
"""


class KeysPlan(mouse_plan.Plan):
    def keys(self, names):
        self.script += ["key " + name for name in names]
        self.steps.append(("line", "keys " + " ".join(XDOTOOL_NAMES.get(name, name) for name in names)))


def arrows(a, b, columns):
    """The arrow keys from tile index a to tile index b: rows first, then columns."""
    (ra, ca), (rb, cb) = divmod(a, columns), divmod(b, columns)
    return (["Down" if rb > ra else "Up"] * abs(rb - ra)) + (["Right" if cb > ca else "Left"] * abs(cb - ca))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    # The tooltips that show at this board's start, each closed by Escape before the next.
    tooltips = []
    for tooltip in whole_game.TOOLTIPS:
        script = OPENING + "key Escape\ntick 2\n" * len(tooltips)
        with tempfile.TemporaryDirectory() as storage:
            whole_game.run(binary, script + "dump dump.json\n", storage)
            with open(os.path.join(storage, "dump.json")) as f:
                if whole_game.shown(f.read(), tooltip):
                    tooltips.append(tooltip)
    board = whole_game.read_board(binary, OPENING + "key Escape\ntick 2\n" * len(tooltips))
    if board["rows"] != 5:
        sys.exit("the keys on the setup screen gave a %d x %d board, not 5 x 5" % (board["rows"], board["columns"]))
    columns, centres = board["columns"], board["centres"]
    half = (centres[1][0] - centres[0][0]) / 2

    p = KeysPlan()
    p.script += ["activate", "wait 500"]
    p.stage("title", mouse_plan.TITLE)
    p.keys(["Return"])
    p.script.append("wait 500")
    p.keys(TO_GRID_SIZE)
    p.stage("setup-14x14", ("PreGameScreen/mc_gridDensitySlider",))
    p.keys(SETUP_KEYS[len(TO_GRID_SIZE):])
    p.stage("setup-5x5", mouse_plan.SETUP + ("PreGameScreen/mc_gridDensitySlider",))
    p.keys(["Return"])
    p.script += ["tick 3", "wait 4000"]
    for tooltip in tooltips:
        label = tooltip.split("/")[-1].replace("mc_", "")
        p.stage(label, (tooltip + "/textField_title", tooltip + "/btn_close",
                        "BoardScreen/textField_numberOfWordsSolved"))
        p.keys(["Escape"])
        p.script.append("tick 2")
    p.stage("board", mouse_plan.BOARD + ("BoardScreen/mc_wordListPanel",))
    cursor = 0
    words = [w["text"] for w in board["words"]]
    for i, word in enumerate(words):
        found = whole_game.locate(board, word)
        if not found:
            sys.exit("no run spells %s" % word)
        first, last = found
        p.keys(arrows(cursor, first, columns) + ["Space"] + arrows(first, last, columns) + ["Space"])
        cursor = last
        if i + 1 < len(words):
            p.script.append("wait 500")
            p.stage("found-" + word.lower(), mouse_plan.BOARD,
                    (mouse_plan.word_box(centres[first], centres[last], half),))
    p.script.append("wait 5000")
    p.stage("end-game-popup", mouse_plan.POPUP)
    p.keys(["Return"])
    p.script.append("wait 1000")
    p.stage("statistics", mouse_plan.STATISTICS)
    p.keys(["Return"])
    p.script.append("wait 1000")
    p.stage("title-again", mouse_plan.TITLE)
    p.keys(["Ctrl+Q"])

    p.write(binary, work, whole_game.SEED)


if __name__ == "__main__":
    main()
