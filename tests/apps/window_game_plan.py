#!/usr/bin/env python3
"""Plays one whole game headless and writes the plan for replaying it in a real window.

Usage: window_game_plan.py WORDSEARCH_EXE WORK_DIR

The game is deterministic for a seed, so the headless run of the same seed shows what the window
must show. This plays title, setup, the board's tooltips, a drag per word, the end-game popup,
the statistics screen and the title again, quits with the title's quit button, and keeps a
screenshot and a dump at every step in WORK_DIR/reference (its storage folder too). It writes
WORK_DIR/plan.txt, one step a line, in stage coordinates:

    seed N                         the seed to start the window with (the first line)
    expect LABEL IMAGE REGION...   the window matches IMAGE in every REGION (WxH+X+Y)
    click X Y                      a click
    drag X1 Y1 X2 Y2               press, move in steps, release
    quit X Y                       the click that ends the game
"""
import math
import os
import sys

# No bytecode cache beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import whole_game  # noqa: E402

STAGE_W, STAGE_H = 1067, 720
# Screens and the parts of them that prove the screen is there. The clock, the speeds and the
# average are left out: the window runs on the real clock.
TITLE = ("TitleScreen/textField_title", "TitleScreen/btn_start")
SETUP = ("PreGameScreen/textField_title", "PreGameScreen/mc_gridPanel", "PreGameScreen/mc_directionsPanel",
         "PreGameScreen/btn_continue")
BOARD = ("BoardScreen/mc_gameArea", "BoardScreen/mc_wordBar", "BoardScreen/textField_numberOfWordsSolved")
POPUP = tuple("BoardScreen/mc_endGamePopup/" + name for name in (
    "textField_title", "textField_numberOfNewWordsUncovered", "textField_words",
    "textField_numberOfTotalWordsUncovered"))
STATISTICS = ("StatScreen/textField_title", "StatScreen/textField_numberOfWordsUncovered",
              "StatScreen/textField_numberOfGamesCompleted", "StatScreen/mc_lastWords/mc_view/mc_panel/textField_lastWordsUncovered")


class Plan:
    """The headless script and the window's steps, built side by side."""

    def __init__(self):
        self.script = []
        self.stages = []  # (label, image, dump, node paths)
        self.steps = []   # plan lines; an "expect" or a click refers to a stage by index

    def stage(self, label, paths, boxes=()):
        """A screenshot to match in the regions of `paths` (from the dump) and `boxes`."""
        n = len(self.stages)
        image, dump = "%02d-%s.png" % (n, label), "%02d-%s.json" % (n, label)
        self.script += ["shot " + image, "dump " + dump]
        self.stages.append((label, image, dump, paths, boxes))
        self.steps.append(("expect", n))

    def click(self, path, kind="click"):
        """Clicks the node at `path` as the last stage's dump places it."""
        self.script.append("click-name " + path)
        self.steps.append((kind, len(self.stages) - 1, path))

    def drag(self, a, b):
        self.script.append("drag %g %g %g %g 8" % (a[0], a[1], b[0], b[1]))
        self.steps.append(("line", "drag %g %g %g %g" % (a[0], a[1], b[0], b[1])))

    def write(self, binary, work, seed):
        """Runs the script headless in WORK/reference and writes WORK/plan.txt."""
        reference = os.path.join(work, "reference")
        os.makedirs(reference, exist_ok=True)
        with open(os.path.join(reference, "script.txt"), "w") as f:
            f.write("\n".join(self.script) + "\n")
        whole_game.run(binary, "\n".join(self.script) + "\n", reference, seed)
        dumps = {}
        lines = ["seed %d" % seed]
        for step in self.steps:
            if step[0] == "line":
                lines.append(step[1])
                continue
            label, image, dump, paths, boxes = self.stages[step[1]]
            if dump not in dumps:
                with open(os.path.join(reference, dump)) as f:
                    dumps[dump] = f.read()
            if step[0] == "expect":
                regions = [region(node(dumps[dump], path, dump)["bounds"]) for path in paths]
                regions += [region(box) for box in boxes]
                lines.append("expect %s %s %s" % (label, os.path.join(reference, image), " ".join(regions)))
            else:
                b = node(dumps[dump], step[2], dump)["bounds"]
                lines.append("%s %g %g" % (step[0], b["x"] + b["width"] / 2, b["y"] + b["height"] / 2))
        with open(os.path.join(work, "plan.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")


def word_box(a, b, half):
    """The tiles of a word from the centre a of its first to the centre b of its last, half a tile
    around: where a missed find shows most."""
    return {"x": min(a[0], b[0]) - half, "y": min(a[1], b[1]) - half,
            "width": abs(a[0] - b[0]) + 2 * half, "height": abs(a[1] - b[1]) + 2 * half}


def region(bounds):
    x0, y0 = max(0, math.floor(bounds["x"])), max(0, math.floor(bounds["y"]))
    x1 = min(STAGE_W, math.ceil(bounds["x"] + bounds["width"]))
    y1 = min(STAGE_H, math.ceil(bounds["y"] + bounds["height"]))
    if x1 <= x0 or y1 <= y0:
        raise ValueError("no area on the stage: %s" % bounds)
    return "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0)


def node(dump_text, path, dump):
    found = whole_game.find_node(dump_text, path)
    if not found or not found.get("shown"):
        sys.exit("%s: %s is not shown" % (dump, path))
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    tooltips = whole_game.open_tooltips(binary)
    opening = whole_game.OPENING + "".join("click-name %s/btn_close\ntick 2\n" % t for t in tooltips)
    board = whole_game.read_board(binary, opening)
    moves = whole_game.drags(board)
    half = (board["centres"][1][0] - board["centres"][0][0]) / 2

    p = Plan()
    p.script += ["activate", "wait 500"]
    p.stage("title", TITLE)
    p.click("TitleScreen/btn_start")
    p.script.append("wait 500")
    p.stage("setup", SETUP)
    p.click("PreGameScreen/btn_continue")
    p.script += ["tick 3", "wait 4000"]
    for tooltip in tooltips:
        label = tooltip.split("/")[-1].replace("mc_", "")
        p.stage(label, (tooltip + "/textField_title", tooltip + "/btn_close",
                        "BoardScreen/textField_numberOfWordsSolved"))
        p.click(tooltip + "/btn_close")
        p.script.append("tick 2")
    p.stage("board", BOARD + ("BoardScreen/mc_wordListPanel",))
    for i, (word, a, b) in enumerate(moves):
        p.drag(a, b)
        # The end-game popup covers the board soon after the last find: it is the last one's proof.
        if i + 1 < len(moves):
            p.script.append("wait 500")
            p.stage("found-" + word.lower(), BOARD, (word_box(a, b, half),))
    p.script.append("wait 5000")
    p.stage("end-game-popup", POPUP)
    p.click("BoardScreen/mc_endGamePopup/btn_close")
    p.script.append("wait 1000")
    p.stage("statistics", STATISTICS)
    p.click("StatScreen/btn_close")
    p.script.append("wait 1000")
    p.stage("title-again", TITLE)
    p.click("TitleScreen/btn_quit", "quit")

    p.write(binary, work, whole_game.SEED)


if __name__ == "__main__":
    main()
