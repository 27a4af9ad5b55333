#!/usr/bin/env python3
"""Plans GAMES whole 20 x 20 games (density 15, all eight directions) for a real window.

Usage: window_memory_plan.py WORDSEARCH_EXE WORK_DIR GAMES

The boards come from the game's own `--generate` (each with its code and the runs of its
words); each game is started with "Play a code", so that the window plays exactly those boards
whatever its clock does. The whole plan is first played headless, which proves that it
completes every game and gives the places of the buttons (in stage coordinates). Writes
WORK_DIR/plan.txt, one step a line:

    click X Y        a click
    erase N          N presses of the backspace key
    type TEXT        typed on the keyboard
    drag X1 Y1 X2 Y2 press, move, release
    settle           wait until the window stops drawing (a board being built, a screen's fade)
    sleep MS         wait (the game waits on its own clock before the end-game popup)
    game N           game N is over and its screens are closed: read the memory
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import whole_game  # noqa: E402

SEED = 20241225
SIZE, DENSITY, DIRECTIONS = 20, 15, "N,NE,E,SE,S,SW,W,NW"
STEP = {"N": (0, -1), "NE": (1, -1), "E": (1, 0), "SE": (1, 1), "S": (0, 1), "SW": (-1, 1), "W": (-1, 0),
        "NW": (-1, -1)}
POPUP_CLOSE = "BoardScreen/mc_endGamePopup/btn_close"


def boards(binary, games):
    out = subprocess.run([binary, "--generate", str(games), "--json", "--size", str(SIZE), "--density",
                          str(DENSITY), "--directions", DIRECTIONS, "--seed", str(SEED)],
                         check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def opening(code):
    """From the title to the board of `code`, built."""
    return ("click-name TitleScreen/btn_start\nwait 500\nclick-name PreGameScreen/btn_playCode\nwait 500\n"
            "type %s\nclick-name PreGameScreen/mc_codePopup/btn_codePlay\ntick 3\nwait 4000\n" % code)


class Plan:
    """The headless script (with a dump before every click) and the window's steps."""

    def __init__(self):
        self.script = ["activate", "wait 500"]
        self.steps = []
        self.dumps = 0

    def click(self, path):
        dump = "dump-%03d.json" % self.dumps
        self.dumps += 1
        self.script += ["dump " + dump, "click-name " + path]
        self.steps.append(("click", dump, path))

    def add(self, script, *step):
        self.script += script
        if step:
            self.steps.append(step)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    binary, work, games = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    dealt = boards(binary, games)
    first = "activate\nwait 500\n" + opening(dealt[0]["code"])
    tooltips = whole_game.open_tooltips(binary, first)
    closed = first + "".join("click-name %s/btn_close\ntick 2\n" % t for t in tooltips)
    board = whole_game.read_board(binary, closed)
    centres = board["centres"]

    p = Plan()
    for n, dealt_board in enumerate(dealt):
        p.click("TitleScreen/btn_start")
        p.add(["wait 500"], "settle")
        p.click("PreGameScreen/btn_playCode")
        p.add(["wait 500"], "settle")
        # The field may still hold the last code.
        erase = len(dealt_board["code"]) + 4
        p.add(["key Backspace"] * erase, "erase", erase)
        p.add(["type " + dealt_board["code"]], "type", dealt_board["code"])
        p.click("PreGameScreen/mc_codePopup/btn_codePlay")
        p.add(["tick 3", "wait 4000"], "settle")
        if n == 0:
            for tooltip in tooltips:
                p.click(tooltip + "/btn_close")
                # The next tooltip's demonstration moves for as long as it shows.
                p.add(["tick 2"], "sleep", 1500)
        for run in dealt_board["runs"]:
            dc, dr = STEP[run["direction"]]
            a = run["row"] * SIZE + run["column"]
            b = (run["row"] + dr * (run["length"] - 1)) * SIZE + run["column"] + dc * (run["length"] - 1)
            (x1, y1), (x2, y2) = centres[a], centres[b]
            p.add(["drag %g %g %g %g 8" % (x1, y1, x2, y2), "wait 300"], "drag", x1, y1, x2, y2)
        p.add(["wait 5000"], "sleep", 5000)
        p.add([], "settle")
        p.click(POPUP_CLOSE)
        p.add(["wait 1000"], "settle")
        p.click("StatScreen/btn_close")
        p.add(["wait 1000"], "settle")
        p.add([], "game", n + 1)
    p.click("TitleScreen/btn_quit")
    p.add(["quit"])

    # The whole plan, headless: every game must complete.
    reference = os.path.join(work, "reference")
    shutil.rmtree(reference, ignore_errors=True)
    os.makedirs(reference)
    whole_game.run(binary, "\n".join(p.script) + "\n", reference)
    import store_reader  # noqa: E402  (beside whole_game)
    played = store_reader.read_record(os.path.join(reference, "wordSearch.dat1.1.dat")).get("totalNumberOfGamesPlayed")
    if played != games:
        sys.exit("the headless run of the plan completed %s games, not %d" % (played, games))

    lines = []
    for step in p.steps:
        if step[0] == "click":
            _, dump, path = step
            with open(os.path.join(reference, dump)) as f:
                node = whole_game.find_node(f.read(), path)
            if not node or not node.get("shown"):
                sys.exit("%s: %s is not shown" % (dump, path))
            bounds = node["bounds"]
            lines.append("click %g %g" % (bounds["x"] + bounds["width"] / 2, bounds["y"] + bounds["height"] / 2))
        else:
            lines.append(" ".join(str(part) for part in step))
    with open(os.path.join(work, "plan.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("planned %d games, %d steps" % (games, len(lines)))


if __name__ == "__main__":
    main()
