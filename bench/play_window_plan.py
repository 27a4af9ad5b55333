#!/usr/bin/env python3
"""Readies a storage folder whose setup screen shows a 20 x 20 board of density 15, and finds
the places that bench/play_window.sh presses in a real window.

Usage: play_window_plan.py WORDSEARCH_EXE WORK_DIR

Plays headless: the title's Start, the two sliders of the setup screen dragged to their ends,
Back (which stores the settings). Then plays the window's own path headless, dumping the display
before each press, to prove it and to read where each button is (stage coordinates): Start,
Play, the first game's tooltips, Escape's menu and its Quit to title, Start and Play again.
Writes WORK_DIR/storage (the settings) and WORK_DIR/points.txt, one "NAME X Y" a line:

    start, play         the title's Start, the setup screen's Play
    close N             the close button of the first game's tooltip N, in the order they open
    quit                the in-game menu's Quit to title
    tile N              the centre of tile N of the first row (0 to 19)
"""
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import store_reader  # noqa: E402
import whole_game  # noqa: E402

SIZE, DENSITY = 20, 15
SLIDERS = ("PreGameScreen/mc_gridDensitySlider/mc_thumb", "PreGameScreen/mc_wordDensitySlider/mc_thumb")
MENU_QUIT = "BoardScreen/mc_options/mc_options/btn_quit"


def centre(dump_path, path):
    with open(dump_path) as f:
        node = whole_game.find_node(f.read(), path)
    if not node or not node.get("shown"):
        sys.exit("%s: %s is not shown" % (os.path.basename(dump_path), path))
    b = node["bounds"]
    return b["x"] + b["width"] / 2, b["y"] + b["height"] / 2


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    storage = os.path.join(work, "storage")
    shutil.rmtree(storage, ignore_errors=True)
    os.makedirs(storage)

    # The settings: both sliders to their right ends.
    whole_game.run(binary, "activate\nwait 500\nclick-name TitleScreen/btn_start\nwait 500\ndump setup.json\n", storage)
    drags = "".join("drag %g %g %g %g 8\nwait 100\n" % (x, y, x + 1000, y)
                    for x, y in (centre(os.path.join(storage, "setup.json"), s) for s in SLIDERS))
    whole_game.run(binary, "activate\nwait 500\nclick-name TitleScreen/btn_start\nwait 500\n" + drags +
                   "click-name PreGameScreen/btn_back\nwait 500\nquit\n", storage)
    settings = store_reader.read_record(os.path.join(storage, "wordSearch.dat1.1.dat"))
    if settings.get("numOfRows") != SIZE or settings.get("wordDensity") != DENSITY:
        sys.exit("the settings hold %s rows and density %s" % (settings.get("numOfRows"), settings.get("wordDensity")))
    for name in os.listdir(storage):
        if name.endswith(".json"):
            os.unlink(os.path.join(storage, name))

    # The window's path, headless, in a copy of the folder.
    probe = os.path.join(work, "probe")
    shutil.rmtree(probe, ignore_errors=True)
    shutil.copytree(storage, probe)
    opening = "activate\nwait 500\ndump 1.json\nclick-name TitleScreen/btn_start\nwait 500\ndump 2.json\n" \
              "click-name PreGameScreen/btn_continue\ntick 3\nwait 2000\n"
    tooltips = whole_game.open_tooltips(binary, opening.replace("dump 1.json\n", "").replace("dump 2.json\n", ""))
    script = opening + "board board.json\n"
    for n, tooltip in enumerate(tooltips):
        script += "dump t%d.json\nclick-name %s/btn_close\ntick 2\n" % (n, tooltip)
    script += "key Escape\nwait 500\ndump menu.json\nclick-name %s\nwait 500\ndump 3.json\n" % MENU_QUIT
    script += "click-name TitleScreen/btn_start\nwait 500\ndump 4.json\nclick-name PreGameScreen/btn_continue\n" \
              "tick 3\nwait 2000\nboard board2.json\nquit\n"
    whole_game.run(binary, script, probe)
    at = lambda name: os.path.join(probe, name)  # noqa: E731
    points = [("start",) + centre(at("1.json"), "TitleScreen/btn_start"),
              ("play",) + centre(at("2.json"), "PreGameScreen/btn_continue")]
    if centre(at("3.json"), "TitleScreen/btn_start") != points[0][1:] or \
            centre(at("4.json"), "PreGameScreen/btn_continue") != points[1][1:]:
        sys.exit("Start or Play moved between the two games")
    for n, tooltip in enumerate(tooltips):
        points.append(("close", n) + centre(at("t%d.json" % n), tooltip + "/btn_close"))
    points.append(("quit",) + centre(at("menu.json"), MENU_QUIT))
    for name in ("board.json", "board2.json"):
        with open(at(name)) as f:
            board = json.load(f)
        if board["rows"] != SIZE or len(board["words"]) == 0:
            sys.exit("%s: a board of %s rows and %d words" % (name, board["rows"], len(board["words"])))
    for n in range(SIZE):
        points.append(("tile", n) + tuple(board["centres"][n]))
    with open(os.path.join(work, "points.txt"), "w") as f:
        for p in points:
            f.write(" ".join("%g" % v if isinstance(v, float) else str(v) for v in p) + "\n")
    print("planned: %d tooltips, %d points" % (len(tooltips), len(points)))


if __name__ == "__main__":
    main()
