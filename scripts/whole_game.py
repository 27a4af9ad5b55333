"""One whole default game on the headless runner: the opening, the board as dealt, a drag per word.

Shared by scripts/make-whole-game-script (which writes the runner script) and the real-window
test (which replays the same clicks and drags with the mouse). A script cannot search the grid,
so this plays the opening once with a fixed seed, reads the board with the runner's `board`
command and finds every word the way a player would: reading the letters in the eight directions.
"""
import json
import os
import subprocess
import tempfile

SEED = 20240601
STEPS = [(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)]
# The tooltips that cover the board at its first start, in the order they open.
TOOLTIPS = ("BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll")

# Start-up, the title screen, the setup screen, and the loader up to the ready board.
OPENING = """\
activate
wait 500
shot 01-title.png
click-name TitleScreen/btn_start
wait 500
shot 02-setup.png
click-name PreGameScreen/btn_continue
tick 3
shot 03-loader.png
wait 4000
"""


def run(binary, script, storage, seed=SEED, options=()):
    """Runs `script` headless in the folder `storage` (also its storage folder), with more
    command-line `options` (such as ("--device", "phone"))."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    try:
        subprocess.run([binary, "--headless", "--seed", str(seed), "--storage", storage, "--script", path,
                        *options], check=True, cwd=storage, stdout=subprocess.DEVNULL)
    finally:
        os.unlink(path)


def nodes(dump_text):
    """The nodes of a `dump`, one JSON object a line."""
    return json.loads(dump_text)["nodes"]


def find_node(dump_text, path):
    """The first node whose path ends with `path`, or None."""
    return next((n for n in nodes(dump_text) if n["path"].endswith(path)), None)


def shown(dump_text, path):
    node = find_node(dump_text, path)
    return bool(node and node.get("shown", False))


def runs(board, word):
    """Every straight run of tiles that spells `word`, as (first, last) tile indices, in reading order."""
    rows, cols, letters = board["rows"], board["columns"], board["letters"]
    word = word.upper()

    def at(r, c):
        # A board still being built may not have all its letters yet.
        row = letters[r] if r < len(letters) else ""
        return row[c].upper() if c < len(row) else ""

    found = []
    for r in range(rows):
        for c in range(cols):
            for dc, dr in STEPS:
                end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
                if not (0 <= end_r < rows and 0 <= end_c < cols):
                    continue
                if all(at(r + dr * i, c + dc * i) == word[i] for i in range(len(word))):
                    found.append((r * cols + c, end_r * cols + end_c))
    return found


def locate(board, word):
    """The first and last tile index of a straight run that spells `word`, or None."""
    found = runs(board, word)
    return found[0] if found else None


def open_tooltips(binary, opening=OPENING, seed=SEED, options=(), press="click-name"):
    """The tooltips of TOOLTIPS that show at the board's start, each after closing the ones
    before with `press` (click-name, or tap-name on a touch screen)."""
    found = []
    for tooltip in TOOLTIPS:
        script = opening + "".join("%s %s/btn_close\ntick 2\n" % (press, t) for t in found)
        with tempfile.TemporaryDirectory() as storage:
            run(binary, script + "dump dump.json\n", storage, seed, options)
            with open(os.path.join(storage, "dump.json")) as f:
                if shown(f.read(), tooltip):
                    found.append(tooltip)
    return found


def read_board(binary, script, seed=SEED, options=()):
    """The `board` readout after `script`."""
    with tempfile.TemporaryDirectory() as storage:
        run(binary, script + "board board.json\n", storage, seed, options)
        with open(os.path.join(storage, "board.json")) as f:
            return json.load(f)


def drags(board):
    """(word, start point, end point) in stage coordinates for every word, in the list's order."""
    centres = board["centres"]
    result = []
    for word in (w["text"] for w in board["words"]):
        found = locate(board, word)
        if not found:
            raise ValueError("no run spells %s" % word)
        result.append((word, tuple(centres[found[0]]), tuple(centres[found[1]])))
    return result
