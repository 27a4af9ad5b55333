#!/usr/bin/env python3
"""Themed boards, end to end through the built program on the headless back end.

  theme_test.py cli WORDSEARCH        --themes lists the themes; --generate --theme NAME deals
                                      boards whose words all come from NAME's list, with theme
                                      codes; --print --theme titles the sheet; bad names and
                                      option mixes are refused
  theme_test.py play WORDSEARCH STORE_MEMBER
                                      a themed board dealt again from its code in a fresh process,
                                      titled, played to the end: counted as a game, with nothing
                                      in the found-words history or the uncovered share
  theme_test.py choose WORDSEARCH STORE_MEMBER
                                      the Words popup's theme buttons and --theme choose the theme
                                      of new boards, kept in the settings; the built-in words again
                                      deal from the dictionary
"""
import json
import os
import subprocess
import sys
import tempfile

# share_test's helpers, imported without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from share_test import START_GAME, decode_payload, encode_payload, fail, payload, read_board, read_nodes, run, runs_of  # noqa: E402

TITLE_FIELD = "BoardScreen/textField_boardTitle"


def theme_words(exe, name):
    """The words of a theme's file in the build's asset folder (its first line is the title)."""
    path = os.path.join(os.path.dirname(exe), "assets", "themes", name + ".txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return lines[0][2:], set(lines[1:]) - {""}


def listed_themes(exe):
    p = subprocess.run([exe, "--themes"], capture_output=True, text=True, timeout=60)
    if p.returncode != 0 or p.stderr:
        fail("--themes: rc %d, %s" % (p.returncode, p.stderr))
    return [line.split()[0] for line in p.stdout.splitlines()], p.stdout


def generate(exe, args):
    p = subprocess.run([exe, "--generate"] + args + ["--json"], capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        fail("--generate %s: %s" % (" ".join(args), p.stderr))
    return [json.loads(line) for line in p.stdout.splitlines()]


def node_text(nodes, suffix):
    found = [n for n in nodes if n["path"].endswith(suffix)]
    return found[0].get("text", "") if found and found[0]["shown"] else None


def test_cli(exe):
    names, listing = listed_themes(exe)
    if len(names) < 8 or len(set(names)) != len(names):
        fail("--themes lists %d themes:\n%s" % (len(names), listing))
    for line, name in zip(listing.splitlines(), names):
        title, words = theme_words(exe, name)
        if not line.startswith(name + " ") or title not in line or "(%d words)" % len(words) not in line:
            fail("--themes line %r does not name %s, %s and its %d words" % (line, name, title, len(words)))
    for index, name in enumerate(names):
        title, words = theme_words(exe, name)
        boards = generate(exe, ["20", "--theme", name, "--seed", str(100 + index)])
        if len(boards) != 20 or len({b["code"] for b in boards}) != 20:
            fail("%s: twenty boards with twenty codes expected" % name)
        for b in boards:
            if b["wordSource"] != "theme" or b.get("theme") != name:
                fail("%s: a board says it came from %s %s" % (name, b["wordSource"], b.get("theme")))
            if not b["words"] or not set(b["words"]) <= words:
                fail("%s: words not of the theme: %r" % (name, sorted(set(b["words"]) - words)))
            fields = decode_payload(b["code"])
            if fields["version"] != 1 or fields["source"] != 0 or fields["seed"] != b["seed"]:
                fail("%s: %s is not a theme's code of seed %d: %r" % (name, b["code"], b["seed"], fields))
    # The largest, densest board fills from the smallest theme as from any.
    smallest = min(names, key=lambda n: len(theme_words(exe, n)[1]))
    for b in generate(exe, ["5", "--theme", smallest, "--size", "20", "--density", "15",
                            "--directions", "E,W,N,S,NE,SE,SW,NW", "--seed", "3"]):
        if len(b["words"]) != 48:
            fail("%s: a 20 x 20 board at density 15 holds %d words, not 48" % (smallest, len(b["words"])))
    # Refused: a name the game lacks (the themes are named), options that do not go together.
    for args, code, said in [
        (["--generate", "1", "--json", "--theme", "unicorns"], 2, "the themes are " + ", ".join(names)),
        (["--theme", "unicorns", "--headless", "--script", "-"], 2, "There is no theme \"unicorns\""),
        (["--theme", "animals", "--words", "w.txt"], 2, "--theme and --words exclude each other"),
        (["--themes", "--seed", "3"], 2, "--themes lists the themes and exits"),
    ]:
        p = subprocess.run([exe] + args, capture_output=True, text=True, timeout=60, input="")
        if p.returncode != code or said not in p.stderr or p.stdout.strip():
            fail("%s: rc %d, %r, %r" % (" ".join(args), p.returncode, p.stdout, p.stderr))
    # A printed sheet is titled with the theme, its key too, and its code is --generate's.
    with tempfile.TemporaryDirectory(prefix="ws-theme-print-") as work:
        pdf = os.path.join(work, "animals.pdf")
        p = subprocess.run([exe, "--print", pdf, "--theme", "animals", "--seed", "41", "--answers",
                            "--storage", os.path.join(work, "s")], capture_output=True, text=True, timeout=120)
        if p.returncode != 0:
            fail("--print --theme: " + p.stderr)
        board = generate(exe, ["1", "--theme", "animals", "--seed", "41"])[0]
        if p.stdout.split() != [board["code"]]:
            fail("--print --theme printed %r, --generate dealt %s" % (p.stdout, board["code"]))
        title = theme_words(exe, "animals")[0]
        for page, heading in ((1, "Word Search"), (2, "Answers")):
            text = subprocess.run(["pdftotext", "-raw", "-f", str(page), "-l", str(page), pdf, "-"],
                                  capture_output=True, text=True).stdout
            if heading + " \u00b7 " + title not in text:
                fail("page %d is not titled %r:\n%s" % (page, heading + " \u00b7 " + title, text))
            lines = [line.replace(" ", "") for line in text.splitlines()]
            if not all(row in lines for row in board["letters"]):
                fail("page %d: the grid is not --generate's" % page)
    print("cli: ok")


def test_play(exe, store_member):
    with tempfile.TemporaryDirectory(prefix="ws-theme-play-") as work:
        dealt = generate(exe, ["1", "--theme", "sport", "--seed", "2027"])[0]
        title = theme_words(exe, "sport")[0]
        # A fresh process, another seed, an empty storage folder: the code deals that board.
        script = "activate\ntick 200\nboard board.json\ndump screen.json\n"
        rc, out, err = run(exe, ["--seed", "5", "--storage", "s", "--code", dealt["code"]], script, work)
        if rc != 0:
            fail("--code run: " + err)
        board = read_board(os.path.join(work, "board.json"))
        if board["code"] != dealt["code"] or board["letters"] != dealt["letters"] or \
                sorted(w["text"] for w in board["words"]) != sorted(dealt["words"]):
            fail("the code %s dealt another board" % dealt["code"])
        nodes = read_nodes(os.path.join(work, "screen.json"))
        if node_text(nodes, TITLE_FIELD) != "Word Search \u00b7 " + title:
            fail("the board screen's title is %r" % node_text(nodes, TITLE_FIELD))
        # Played to the end, word by word, from the code again (a fresh folder, the first game).
        centres, columns = board["centres"], board["columns"]
        script = "activate\ntick 200\nclick-name BoardScreen/mc_tooltip/btn_close\ntick 2\n"
        for word, (r, c, er, ec) in runs_of(board).items():
            a, b = centres[r * columns + c], centres[er * columns + ec]
            script += "drag %s %s %s %s 8\ntick 12\n" % (a[0], a[1], b[0], b[1])
        script += ("tick 80\nboard end.json\nclick-name BoardScreen/mc_endGamePopup/btn_close\ntick 40\n"
                   "dump stats.json\nquit\n")
        rc, out, err = run(exe, ["--seed", "6", "--storage", "p", "--code", dealt["code"]], script, work)
        if rc != 0:
            fail("playing the themed board: " + err)
        end = read_board(os.path.join(work, "end.json"))
        if not all(w["found"] for w in end["words"]):
            fail("the board was not played to the end: %r" % [w["text"] for w in end["words"] if not w["found"]])
        stats = read_nodes(os.path.join(work, "stats.json"))
        if node_text(stats, "textField_numberOfWordsUncovered") != "0" or \
                node_text(stats, "textField_numberOfWordsUncoveredPercent") != "(0%)":
            fail("the uncovered share moved: %r %r" % (node_text(stats, "textField_numberOfWordsUncovered"),
                                                      node_text(stats, "textField_numberOfWordsUncoveredPercent")))

        def member(store, name):
            p = subprocess.run([store_member, os.path.join(work, "p", store), name], capture_output=True, text=True)
            return p.returncode, p.stdout.strip()
        rc, history = member("wordSearchWordStates.dat1.1.dat", "STATE_OF_FOUND_WORDS")
        if rc != 0 or any(w["text"] in history for w in end["words"]):
            fail("the theme's words entered the found-words history: " + history)
        if member("wordSearch.dat1.1.dat", "totalNumberOfGamesPlayed")[1] not in ("1", "1.0"):
            fail("the themed game was not counted")
    print("play: ok")


def test_choose(exe, store_member):
    with tempfile.TemporaryDirectory(prefix="ws-theme-choose-") as work:
        names, _ = listed_themes(exe)
        first, second = names[0], names[1]
        title, words = theme_words(exe, first)
        popup = "PreGameScreen/mc_wordSourcePopup/"
        script = (START_GAME + "click-name PreGameScreen/btn_wordSource\ntick 2\ndump offered.json\n"
                  "click-name " + popup + "btn_theme1\ntick 2\nclick-name " + popup + "btn_sourceDone\ntick 2\n"
                  "dump chosen.json\nclick-name PreGameScreen/btn_continue\ntick 200\nboard board.json\n"
                  "dump board-screen.json\nquit\n")
        rc, out, err = run(exe, ["--seed", "12", "--storage", "s"], script, work)
        if rc != 0:
            fail("choosing a theme: " + err)
        offered = read_nodes(os.path.join(work, "offered.json"))
        for i, name in enumerate(names, 1):
            if node_text(offered, popup + "btn_theme%d/textField_label" % i) != theme_words(exe, name)[0]:
                fail("the popup's theme button %d is not %s" % (i, name))
        if node_text(read_nodes(os.path.join(work, "chosen.json")), "btn_wordSource/textField_label") != "Words: " + title:
            fail("the Words button does not name the theme")
        board = read_board(os.path.join(work, "board.json"))
        if not set(w["text"] for w in board["words"]) <= words or decode_payload(board["code"])["version"] != 1:
            fail("Play did not deal a board of %s: %s" % (first, board["code"]))
        if node_text(read_nodes(os.path.join(work, "board-screen.json")), TITLE_FIELD) != "Word Search \u00b7 " + title:
            fail("the themed board has no title")
        settings = os.path.join(work, "s", "wordSearch.dat1.1.dat")
        kept = subprocess.run([store_member, settings, "wordTheme"], capture_output=True, text=True).stdout.strip()
        if first not in kept:
            fail("the settings keep %r as the theme" % kept)
        # The next start keeps the theme; --theme chooses another; the built-in words end it.
        script = START_GAME + "click-name PreGameScreen/btn_continue\ntick 200\nboard again.json\nquit\n"
        for args, expected in ((["--storage", "s"], words), (["--storage", "s", "--theme", second], theme_words(exe, second)[1])):
            rc, out, err = run(exe, ["--seed", "13"] + args, script, work)
            again = read_board(os.path.join(work, "again.json"))
            if rc != 0 or not set(w["text"] for w in again["words"]) <= expected:
                fail("%s: the board is not of the chosen theme: %s" % (" ".join(args), err))
        script = (START_GAME + "click-name PreGameScreen/btn_wordSource\ntick 2\nclick-name " + popup +
                  "btn_sourceDictionary\ntick 2\nclick-name " + popup + "btn_sourceDone\ntick 2\n"
                  "click-name PreGameScreen/btn_continue\ntick 200\nboard built-in.json\ndump plain.json\nquit\n")
        rc, out, err = run(exe, ["--seed", "14", "--storage", "s"], script, work)
        plain = read_board(os.path.join(work, "built-in.json"))
        if rc != 0 or decode_payload(plain["code"])["version"] != 0 or decode_payload(plain["code"])["source"] != 0:
            fail("the built-in words chosen again: %s %s" % (plain["code"], err))
        if node_text(read_nodes(os.path.join(work, "plain.json")), TITLE_FIELD):
            fail("a board of the built-in words has a theme's title")
        # A theme's code on a game without that theme is refused with the reason.
        missing = encode_payload(payload(version=1, fingerprint=(decode_payload(board["code"])["fingerprint"] + 1) % 65536))
        rc, out, err = run(exe, ["--storage", "m", "--code", missing], "tick 30\ndump refused.json\nquit\n", work)
        message = node_text(read_nodes(os.path.join(work, "refused.json")), "mc_codePopup/textField_codeMessage")
        if rc != 0 or not message or "theme this version of the game does not have" not in message:
            fail("an unknown theme's code: %r %s" % (message, err))
    print("choose: ok")


TESTS = {"cli": lambda args: test_cli(args[0]), "play": lambda args: test_play(*args[:2]),
         "choose": lambda args: test_choose(*args[:2])}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in TESTS:
        fail("usage: theme_test.py cli|play|choose WORDSEARCH [STORE_MEMBER]")
    TESTS[sys.argv[1]](sys.argv[2:])
