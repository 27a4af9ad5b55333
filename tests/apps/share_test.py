#!/usr/bin/env python3
"""Sharing boards, end to end through the built program on the headless back end.

  share_test.py codes WORDSEARCH      a board's code deals the same board in a fresh process (from
                                      the command line and from the setup screen); hostile codes
                                      are refused with a reason and deal nothing
  share_test.py print WORDSEARCH      a 3-board PDF with answers: every grid row and word is in it
  share_test.py lists WORDSEARCH STORE_MEMBER
                                      a 30-line list with bad lines: the reasons shown, a whole board
                                      played from it, and the found-words history left alone
  share_test.py seeds WORDSEARCH      one seed, one board: the first new game of a run started with
                                      --seed S, --print --seed S and --generate 1 --seed S deal the
                                      same board with the same code, from the built-in words and
                                      from a list given with --words
  share_test.py fallback WORDSEARCH STORE_MEMBER FOUND_WORDS_STORE
                                      a player who has found every word: the board is dealt around
                                      them and has no code on screen, Ctrl+C says why, and Print…
                                      writes a sheet without a code line
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
DIRECTIONS = ["E", "W", "N", "S", "NE", "SE", "SW", "NW"]
STEPS = {"E": (1, 0), "W": (-1, 0), "N": (0, -1), "S": (0, 1), "NE": (1, -1), "SE": (1, 1), "SW": (-1, 1), "NW": (-1, -1)}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(exe, args, script, cwd):
    """Runs the program headless with a runner script; returns (exit code, stdout, stderr)."""
    path = os.path.join(cwd, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    p = subprocess.run([exe, "--headless", "--script", path] + args, cwd=cwd, capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


# ---- An independent writer of the code format, for hostile codes with a valid check ----

def crc10(bits):
    reg = 0x3FF
    for b in bits:
        feedback = ((reg >> 9) & 1) ^ b
        reg = (reg << 1) & 0x3FF
        if feedback:
            reg ^= 0x233
    return reg


def bits_of(value, width):
    return [(value >> i) & 1 for i in range(width - 1, -1, -1)]


def encode_payload(bits):
    bits = bits + bits_of(crc10(bits), 10)
    symbols = [ALPHABET[int("".join(map(str, bits[i:i + 5])), 2)] for i in range(0, 80, 5)]
    return "-".join("".join(symbols[i:i + 4]) for i in range(0, 16, 4))


def decode_payload(code):
    bits = []
    for c in code.replace("-", ""):
        bits += bits_of(ALPHABET.index(c), 5)
    fields, at = {}, 0
    for name, width in [("version", 2), ("seed", 26), ("size", 4), ("density", 4), ("directions", 17), ("source", 1), ("fingerprint", 16), ("check", 10)]:
        fields[name] = int("".join(map(str, bits[at:at + width])), 2)
        at += width
    return fields


def payload(version=0, seed=1, size=7, density=8, directions=0, source=0, fingerprint=0):
    return (bits_of(version, 2) + bits_of(seed, 26) + bits_of(size, 4) + bits_of(density, 4) + bits_of(directions, 17)
            + bits_of(source, 1) + bits_of(fingerprint, 16))


# ---- Reading and playing a board ----

START_GAME = "activate\ntick 10\nclick-name TitleScreen/btn_start\ntick 20\n"


def read_nodes(path):
    """The nodes of a `dump` file, one JSON object a line."""
    nodes = []
    for line in open(path):
        line = line.strip().rstrip(",")
        if line.startswith('{"path"'):
            nodes.append(json.loads(line))
    return nodes


def read_board(path):
    with open(path) as f:
        board = json.load(f)
    return board


def runs_of(board):
    """Where each listed word lies: the first run (start cell, step) that spells it."""
    rows, columns, letters = board["rows"], board["columns"], board["letters"]
    found = {}
    for word in (w["text"] for w in board["words"]):
        for r in range(rows):
            for c in range(columns):
                for dx, dy in STEPS.values():
                    end_r, end_c = r + dy * (len(word) - 1), c + dx * (len(word) - 1)
                    if not (0 <= end_r < rows and 0 <= end_c < columns):
                        continue
                    if all(letters[r + dy * i][c + dx * i] == word[i] for i in range(len(word))):
                        found.setdefault(word, (r, c, end_r, end_c))
        if word not in found:
            fail("the word %s is not in the grid" % word)
    return found


def test_codes(exe):
    work = tempfile.mkdtemp(prefix="ws-codes-")
    try:
        # A board dealt as any new game, and its code.
        rc, out, err = run(exe, ["--seed", "4242", "--storage", "a"],
                           START_GAME + "click-name PreGameScreen/btn_continue\ntick 200\nboard first.json\ndump screen.json\n", work)
        if rc != 0:
            fail("first run: " + err)
        first = read_board(os.path.join(work, "first.json"))
        code = first["code"]
        if not re.fullmatch(r"[0-9A-HJKMNP-TV-Z]{4}(-[0-9A-HJKMNP-TV-Z]{4}){3}", code):
            fail("not a code: %r" % code)
        shown = [n for n in read_nodes(os.path.join(work, "screen.json")) if n["path"].endswith("BoardScreen/textField_boardCode")]
        if not shown or shown[0].get("text") != "BOARD " + code or not shown[0]["shown"]:
            fail("the board screen does not show its code: %r" % shown)

        def same(other, how):
            for key in ("rows", "columns", "letters", "code"):
                if other[key] != first[key]:
                    fail("%s: %s differs: %r against %r" % (how, key, other[key], first[key]))
            if [w["text"] for w in other["words"]] != [w["text"] for w in first["words"]]:
                fail("%s: the word list differs" % how)

        # A fresh process, another seed, another storage folder: --code deals the same board.
        script = ("activate\ntick 200\nboard second.json\nclick-name BoardScreen/mc_tooltip/btn_close\ntick 2\n"
                  "click-name BoardScreen/mc_menuContainer/mc_bar/btn_options\ntick 2\n"
                  "click-name BoardScreen/mc_options/mc_options/btn_restart\ntick 200\nboard restarted.json\n")
        rc, out, err = run(exe, ["--seed", "99", "--storage", "b", "--code", code.lower()], script, work)
        if rc != 0:
            fail("--code run: " + err)
        same(read_board(os.path.join(work, "second.json")), "--code")
        same(read_board(os.path.join(work, "restarted.json")), "restart after --code")
        # And so does the setup screen's "Play a code", typed with spaces instead of hyphens.
        script = (START_GAME + "click-name PreGameScreen/btn_playCode\ntick 2\ntype " + code.replace("-", " ") +
                  "\nclick-name PreGameScreen/mc_codePopup/btn_codePlay\ntick 200\nboard third.json\nshot board.png\n")
        rc, out, err = run(exe, ["--seed", "7", "--storage", "c"], script, work)
        if rc != 0:
            fail("setup screen run: " + err)
        same(read_board(os.path.join(work, "third.json")), "Play a code")

        # Hostile codes: each refused next to the field, and no board dealt.
        fields = decode_payload(code)
        wrong_fingerprint = encode_payload(payload(seed=fields["seed"], size=fields["size"], density=fields["density"],
                                                   directions=fields["directions"], fingerprint=fields["fingerprint"] ^ 1))
        hostile = [
            ("malformed", "K7QF-2M9U-A3XH-0PWE", "has no 'U'"),
            ("symbols", "K7QF-2M9D-A3XH-0PW!", "letters and digits only"),
            ("truncated", code[:-2], "16 letters and digits"),
            ("too long", code + "-7", "16 letters and digits"),
            ("typo", code[:-1] + ("0" if code[-1] != "0" else "1"), "typo"),
            ("wrong fingerprint", wrong_fingerprint, "another version"),
            ("list not kept", encode_payload(payload(source=1, fingerprint=1234)), "not kept here"),
            ("density out of range", encode_payload(payload(density=14)), "cannot deal"),
            ("directions out of range", encode_payload(payload(directions=120000)), "cannot deal"),
            ("newer version", encode_payload(payload(version=2)), "newer version"),
        ]
        for name, text, reason in hostile:
            script = (START_GAME + "click-name PreGameScreen/btn_playCode\ntick 2\ntype " + text +
                      "\nclick-name PreGameScreen/mc_codePopup/btn_codePlay\ntick 60\ndump dump.json\n")
            rc, out, err = run(exe, ["--storage", "h"], script, work)
            if rc != 0:
                fail("%s: the run failed: %s" % (name, err))
            nodes = read_nodes(os.path.join(work, "dump.json"))
            message = [n.get("text", "") for n in nodes if n["path"].endswith("mc_codePopup/textField_codeMessage")]
            if not message or reason not in message[0]:
                fail("%s (%s): the message is %r, not about %r" % (name, text, message, reason))
            if any(n["path"].endswith("BoardScreen/mc_gameArea") and n["shown"] for n in nodes):
                fail("%s: a board was dealt" % name)
        # A hostile code on the command line deals nothing either: the setup screen shows why.
        rc, out, err = run(exe, ["--storage", "h", "--code", "NOT-A-CODE"], "tick 30\ndump dump.json\n", work)
        if rc != 0 or "code:" not in err:
            fail("--code with a hostile code: rc %d, %s" % (rc, err))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("codes: ok")


def test_print(exe):
    work = tempfile.mkdtemp(prefix="ws-print-")
    try:
        pdf = os.path.join(work, "boards.pdf")
        p = subprocess.run([exe, "--print", pdf, "--count", "3", "--answers", "--seed", "31", "--size", "11",
                            "--directions", "E,S,SE,NE", "--storage", os.path.join(work, "s")],
                           capture_output=True, text=True, timeout=120)
        if p.returncode != 0:
            fail("--print: " + p.stderr)
        codes = p.stdout.split()
        if len(codes) != 3 or len(set(codes)) != 3:
            fail("three different codes expected, got %r" % codes)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        if not re.search(r"Pages:\s+6\b", info):
            fail("six pages expected (a sheet and a key per board):\n" + info)
        fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True).stdout
        for font in ("Lato-Black", "Lato-Bold", "Comfortaa-Bold"):
            if not re.search(font + r".*\byes\s+yes\b", fonts):
                fail("%s is not embedded:\n%s" % (font, fonts))
        for page in range(1, 7):
            text = subprocess.run(["pdftotext", "-raw", "-f", str(page), "-l", str(page), pdf, "-"],
                                  capture_output=True, text=True).stdout
            lines = [line.replace(" ", "") for line in text.splitlines()]
            code = codes[(page - 1) // 2]
            # The board of each sheet, dealt again from its code.
            run(exe, ["--storage", "s", "--code", code], "tick 200\nboard b.json\n", work)
            board = read_board(os.path.join(work, "b.json"))
            for row in board["letters"]:
                if row not in lines:
                    fail("page %d: the grid row %s is not in the text" % (page, row))
            for word in board["words"]:
                if word["text"] not in lines:
                    fail("page %d: the word %s is not listed" % (page, word["text"]))
            if code not in text:
                fail("page %d: the code %s is not on the sheet" % (page, code))
            if (page % 2 == 0) != ("Answers" in text):
                fail("page %d: the answer pages are every second page" % page)
            if "Words run across, down and diagonally down-right or up-right, never backwards." not in text:
                fail("page %d: the directions E,S,SE,NE are not named:\n%s" % (page, text))
        # Backwards directions are named as such.
        p = subprocess.run([exe, "--print", pdf, "--count", "1", "--seed", "32", "--size", "9",
                            "--directions", "W,N", "--storage", os.path.join(work, "s")],
                           capture_output=True, text=True, timeout=120)
        if p.returncode != 0:
            fail("--print: " + p.stderr)
        text = subprocess.run(["pdftotext", "-raw", pdf, "-"], capture_output=True, text=True).stdout
        if "Words run across backwards and up." not in text:
            fail("the directions W,N are not named as backwards ones:\n" + text)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("print: ok")


LIST_30 = """apple
Banana
  cherry
Crème Brûlée
ice-cream sundae
ox
kiwi!
banana
grape
grapefruit
lemon
water melon
orange
peach
pear
plum
apricot
blueberry
fig
mango
papaya
passion fruit and other tropical delights
raspberry
3 pears
strawberry
tangerine
nectarine
lime
coconut
guava
"""


def test_lists(exe, store_member):
    work = tempfile.mkdtemp(prefix="ws-lists-")
    try:
        words_file = os.path.join(work, "fruit.txt")
        with open(words_file, "w", encoding="utf-8") as f:
            f.write(LIST_30)
        if len(LIST_30.splitlines()) != 30:
            fail("the list must have 30 lines")
        # --words opens the setup screen with the list's report in view.
        script = ("activate\ntick 10\ndump report.json\n"
                  "click-name PreGameScreen/mc_wordSourcePopup/btn_sourceDone\ntick 2\n"
                  "click-name PreGameScreen/btn_continue\ntick 200\nboard board.json\n")
        rc, out, err = run(exe, ["--storage", "s", "--seed", "5", "--words", words_file], script, work)
        if rc != 0:
            fail("list run: " + err)
        nodes = read_nodes(os.path.join(work, "report.json"))
        report = [n.get("text", "") for n in nodes if n["path"].endswith("textField_listReport")]
        if not report:
            fail("no list report on the setup screen")
        expected = ["fruit: 23 words fit a 12 x 12 grid.",
                    'Line 5 "ice-cream sundae": too long for a 12 x 12 grid',
                    'Line 6 "ox": too short', 'Line 7 "kiwi!": not letters',
                    'Line 8 "banana": a duplicate of BANANA', 'Line 9 "grape": contained in GRAPEFRUIT',
                    'Line 22 "passion fruit and other tropical delights": too long for a 12 x 12 grid',
                    'Line 24 "3 pears": not letters']
        for line in expected:
            if line not in report[0]:
                fail("the report lacks %r:\n%s" % (line, report[0]))
        if report[0].count("Line ") != len(expected) - 1:
            fail("a usable line was refused:\n" + report[0])
        # "Add a list…" through the open-file dialog keeps a second list and shows its report.
        with open(os.path.join(work, "sweets.txt"), "w", encoding="utf-8") as f:
            f.write("toffee\nfudge\nnougat\nlollipop\n!!\n")
        script = (START_GAME + "click-name PreGameScreen/btn_wordSource\ntick 2\nopen-file sweets.txt\n"
                  "click-name PreGameScreen/mc_wordSourcePopup/btn_addList\ntick 2\ndump added.json\n")
        rc, out, err = run(exe, ["--storage", "s2"], script, work)
        if rc != 0:
            fail("adding a list: " + err)
        nodes = read_nodes(os.path.join(work, "added.json"))
        added = [n.get("text", "") for n in nodes if n["path"].endswith("textField_listReport")]
        chosen = [n.get("text", "") for n in nodes if n["path"].endswith("btn_wordSource/textField_label")]
        if not added or 'sweets: 4 words fit' not in added[0] or 'Line 5 "!!": not letters' not in added[0]:
            fail("the added list's report: %r" % added)
        if chosen != ["Words: sweets"]:
            fail("the added list is not chosen: %r" % chosen)
        if not os.path.exists(os.path.join(work, "s2", "wordList1.txt")):
            fail("the added list is not kept in the storage folder")
        # A file the dialog gives that is no list is refused with its reason and not kept: a binary
        # file, a folder, a FIFO (which a plain read would wait on for ever).
        with open(os.path.join(work, "picture.png"), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR")
        os.makedirs(os.path.join(work, "a-folder"), exist_ok=True)
        if not os.path.exists(os.path.join(work, "a-fifo")):
            os.mkfifo(os.path.join(work, "a-fifo"))
        for name, reason in (("picture.png", "That file is not a text file"), ("a-folder", "a-folder is a folder"),
                             ("a-fifo", "a-fifo is not a regular file")):
            script = (START_GAME + "click-name PreGameScreen/btn_wordSource\ntick 2\nopen-file %s\n"
                      "click-name PreGameScreen/mc_wordSourcePopup/btn_addList\ntick 2\ndump refused.json\n" % name)
            rc, out, err = run(exe, ["--storage", "s3"], script, work)
            refused = [n.get("text", "") for n in read_nodes(os.path.join(work, "refused.json"))
                       if n["path"].endswith("textField_listReport")]
            if rc != 0 or not refused or reason not in refused[0]:
                fail("the dialog's %s: %r %s" % (name, refused, err))
            if os.path.exists(os.path.join(work, "s3", "wordList1.txt")):
                fail("the dialog's %s was kept as a list" % name)
        # A cancelled dialog adds nothing and leaves the report as it was.
        script = (START_GAME + "click-name PreGameScreen/btn_wordSource\ntick 2\nopen-file cancel\n"
                  "click-name PreGameScreen/mc_wordSourcePopup/btn_addList\ntick 2\ndump cancelled.json\n")
        rc, out, err = run(exe, ["--storage", "s2"], script, work)
        cancelled = [n.get("text", "") for n in read_nodes(os.path.join(work, "cancelled.json"))
                     if n["path"].endswith("textField_listReport")]
        if rc != 0 or not cancelled or not cancelled[0].startswith("sweets: 4 words fit"):
            fail("a cancelled dialog: %r %s" % (cancelled, err))
        # Without a file dialog the game asks for the path itself: a wrong one is refused in the
        # popup with the text kept, a right one keeps the list.
        popup = "PreGameScreen/mc_filePathPopup/"
        script = (START_GAME + "click-name PreGameScreen/btn_wordSource\ntick 2\nopen-file none\n"
                  "click-name PreGameScreen/mc_wordSourcePopup/btn_addList\ntick 2\ntype no-such-list.txt\n"
                  "key Return\ntick 2\ndump refused.json\n"
                  + "key Backspace\n" * len("no-such-list.txt") + "type sweets.txt\nkey Return\ntick 2\n"
                  "dump typed.json\n")
        rc, out, err = run(exe, ["--storage", "s3"], script, work)
        if rc != 0:
            fail("a typed path: " + err)
        message = next((n for n in read_nodes(os.path.join(work, "refused.json"))
                        if n["path"].endswith(popup + "textField_pathMessage")), None)
        if not message or not message["shown"] or "no-such-list.txt cannot be read: No such file" not in message.get("text", ""):
            fail("a missing typed file: %r" % message)
        typed = read_nodes(os.path.join(work, "typed.json"))
        if any(n["path"].endswith("mc_filePathPopup") and n["shown"] for n in typed):
            fail("the path popup stays open after a list was added")
        chosen = [n.get("text", "") for n in typed if n["path"].endswith("btn_wordSource/textField_label")]
        if chosen != ["Words: sweets"] or not os.path.exists(os.path.join(work, "s3", "wordList1.txt")):
            fail("the typed list is not kept and chosen: %r" % chosen)
        usable = {"APPLE", "BANANA", "CHERRY", "CREMEBRULEE", "GRAPEFRUIT", "LEMON", "WATERMELON", "ORANGE", "PEACH",
                  "PEAR", "PLUM", "APRICOT", "BLUEBERRY", "FIG", "MANGO", "PAPAYA", "RASPBERRY", "STRAWBERRY",
                  "TANGERINE", "NECTARINE", "LIME", "COCONUT", "GUAVA"}
        board = read_board(os.path.join(work, "board.json"))
        listed = [w["text"] for w in board["words"]]
        if not listed or not set(listed) <= usable:
            fail("the board lists words that are not the player's: %r" % sorted(set(listed) - usable))
        if len(listed) < 15:
            fail("only %d of the list's words were placed" % len(listed))
        # Play the board to the end, word by word, then close the end-game popup.
        centres = board["centres"]
        script = ("activate\ntick 10\nclick-name PreGameScreen/mc_wordSourcePopup/btn_sourceDone\ntick 2\n"
                  "click-name PreGameScreen/btn_continue\ntick 200\nclick-name BoardScreen/mc_tooltip/btn_close\ntick 2\n")
        for word, (r, c, er, ec) in runs_of(board).items():
            a, b = centres[r * board["columns"] + c], centres[er * board["columns"] + ec]
            script += "drag %s %s %s %s 8\ntick 12\n" % (a[0], a[1], b[0], b[1])
        script += "tick 80\nboard end.json\ndump popup.json\nclick-name BoardScreen/mc_endGamePopup/btn_close\ntick 40\nquit\n"
        # A fresh folder: the first run's folder has kept that its first-game tooltip was seen.
        rc, out, err = run(exe, ["--storage", "s4", "--seed", "5", "--words", words_file], script, work)
        if rc != 0:
            fail("playing the list board: " + err)
        end = read_board(os.path.join(work, "end.json"))
        popup = [n for n in read_nodes(os.path.join(work, "popup.json")) if n["path"].endswith("mc_endGamePopup/textField_boardCode")]
        if not popup or popup[0].get("text") != "BOARD " + end["code"] or not popup[0]["shown"]:
            fail("the end-game popup does not show the board's code: %r" % popup)
        if end["letters"] != board["letters"] or not all(w["found"] for w in end["words"]):
            fail("the board was not played to the end: %r" % [w["text"] for w in end["words"] if not w["found"]])
        history = subprocess.run([store_member, os.path.join(work, "s4", "wordSearchWordStates.dat1.1.dat"),
                                  "STATE_OF_FOUND_WORDS"], capture_output=True, text=True)
        if history.returncode != 0:
            fail("no history file: " + history.stderr)
        if any(w in history.stdout for w in listed):
            fail("words of the player's list entered the history: " + history.stdout)
        games = subprocess.run([store_member, os.path.join(work, "s4", "wordSearch.dat1.1.dat"), "totalNumberOfGamesPlayed"],
                               capture_output=True, text=True)
        if games.stdout.strip() not in ("1", "1.0"):
            fail("the game was not counted: " + games.stdout + games.stderr)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("lists: ok")


def generated(exe, args):
    """The boards of --generate N --json with `args`, one dict a board."""
    p = subprocess.run([exe, "--generate"] + args + ["--json"], capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        fail("--generate %s: %s" % (" ".join(args), p.stderr))
    return [json.loads(line) for line in p.stdout.splitlines()]


def printed_codes(exe, args, work):
    pdf = os.path.join(work, "seed.pdf")
    p = subprocess.run([exe, "--print", pdf] + args, capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        fail("--print %s: %s" % (" ".join(args), p.stderr))
    return p.stdout.split()


FRUIT_LIST = "apple\nbanana\ncherry\nlemon\nmango\norange\npapaya\npeach\nplum\napricot\nguava\nlime\n"


def test_seeds(exe):
    work = tempfile.mkdtemp(prefix="ws-seeds-")
    try:
        words_file = os.path.join(work, "fruit.txt")
        with open(words_file, "w") as f:
            f.write(FRUIT_LIST)
        for seed in ("5", "4242"):
            # The first new game of a run, in a fresh storage folder (no history, default settings).
            rc, out, err = run(exe, ["--seed", seed, "--storage", "game" + seed],
                               START_GAME + "click-name PreGameScreen/btn_continue\ntick 200\nboard game.json\n", work)
            if rc != 0:
                fail("the game with --seed %s: %s" % (seed, err))
            game = read_board(os.path.join(work, "game.json"))
            boards = generated(exe, ["1", "--seed", seed])
            codes = printed_codes(exe, ["--seed", seed, "--storage", "print" + seed], work)
            if len(boards) != 1 or codes != [boards[0]["code"]] or game["code"] != boards[0]["code"]:
                fail("--seed %s deals three boards: game %s, --print %s, --generate %s"
                     % (seed, game["code"], codes, [b["code"] for b in boards]))
            # (The board screen lists the words longest first.)
            if game["letters"] != boards[0]["letters"] or sorted(w["text"] for w in game["words"]) != sorted(boards[0]["words"]):
                fail("--seed %s: the game's board is not --generate's" % seed)
            # Later boards follow the same seeds: --print's second sheet is --generate's second line.
            if printed_codes(exe, ["--seed", seed, "--count", "2", "--storage", "print" + seed], work) != \
                    [b["code"] for b in generated(exe, ["2", "--seed", seed])]:
                fail("--seed %s: --print and --generate part after the first board" % seed)

            # A list given with --words: the same first board again, from the list's words.
            script = ("activate\ntick 10\nclick-name PreGameScreen/mc_wordSourcePopup/btn_sourceDone\ntick 2\n"
                      "click-name PreGameScreen/btn_continue\ntick 200\nboard list.json\n")
            rc, out, err = run(exe, ["--seed", seed, "--storage", "list" + seed, "--words", words_file], script, work)
            if rc != 0:
                fail("the list game with --seed %s: %s" % (seed, err))
            game = read_board(os.path.join(work, "list.json"))
            boards = generated(exe, ["1", "--seed", seed, "--words", words_file])
            codes = printed_codes(exe, ["--seed", seed, "--words", words_file, "--storage", "listprint" + seed], work)
            if boards[0]["wordSource"] != "list" or not set(boards[0]["words"]) <= set(FRUIT_LIST.upper().split()):
                fail("--generate --words dealt words that are not the list's: %r" % boards[0]["words"])
            if codes != [boards[0]["code"]] or game["code"] != boards[0]["code"] or game["letters"] != boards[0]["letters"]:
                fail("--seed %s --words: game %s, --print %s, --generate %s" % (seed, game["code"], codes, boards[0]["code"]))
        # A list with too few words that fit is refused by --generate as by --print.
        with open(os.path.join(work, "short.txt"), "w") as f:
            f.write("banana\napple\n")
        p = subprocess.run([exe, "--generate", "1", "--json", "--words", os.path.join(work, "short.txt")],
                           capture_output=True, text=True, timeout=120)
        if p.returncode == 0 or "fewer than 3 words" not in p.stderr or p.stdout:
            fail("--generate with a short list: %d %r %r" % (p.returncode, p.stdout, p.stderr))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("seeds: ok")


def test_fallback(exe, found_words_store):
    work = tempfile.mkdtemp(prefix="ws-fallback-")
    try:
        storage = os.path.join(work, "s")
        dictionary = os.path.join(os.path.dirname(exe), "assets", "dictionary", "dictionaryclean.txt")
        p = subprocess.run([found_words_store, storage, dictionary, "1"], capture_output=True, text=True)
        if p.returncode != 0:
            fail("writing the history: " + p.stderr)
        # The first game's tooltips take the keys until closed (the word list is longer than its panel).
        script = (START_GAME + "click-name PreGameScreen/btn_continue\ntick 200\n"
                  "click-name BoardScreen/mc_tooltip/btn_close\ntick 2\n"
                  "click-name BoardScreen/mc_tooltipWordListScroll/btn_close\ntick 2\nboard board.json\ndump screen.json\n"
                  "clipboard before\nkey Ctrl+C\ndump copied.json\n"
                  "click-name BoardScreen/mc_menuContainer/mc_bar/btn_options\ntick 2\n"
                  "click-name BoardScreen/mc_options/mc_options/btn_print\ntick 2\nquit\n")
        rc, out, err = run(exe, ["--storage", storage, "--seed", "8"], script, work)
        if rc != 0:
            fail("the game: " + err)
        board = read_board(os.path.join(work, "board.json"))
        if board["code"] != "" or len(board["words"]) < 10:
            fail("a board dealt around every found word has no code: %r, %d words" % (board["code"], len(board["words"])))
        shown = [n for n in read_nodes(os.path.join(work, "screen.json")) if n["path"].endswith("BoardScreen/textField_boardCode")]
        if shown and shown[0].get("text"):
            fail("the board screen shows a code: %r" % shown)
        said = [n.get("text") for n in read_nodes(os.path.join(work, "copied.json"))
                if n["path"].endswith("mc_popup/textField_message") and n["shown"]]
        if said != ["No code: dealt around your found words"]:
            fail("Ctrl+C says %r" % said)
        pdf = os.path.join(storage, "word-search.pdf")
        if not os.path.exists(pdf):
            fail("Print… wrote no word-search.pdf: %r" % os.listdir(storage))
        text = subprocess.run(["pdftotext", "-raw", "-f", "1", "-l", "1", pdf, "-"], capture_output=True, text=True).stdout
        lines = [line.replace(" ", "") for line in text.splitlines()]
        for row in board["letters"]:
            if row not in lines:
                fail("the printed grid lacks the row %s" % row)
        if "BOARD CODE" in text or "play it again" in text:
            fail("the printed sheet has a code line:\n" + text)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("fallback: ok")


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "codes":
        test_codes(sys.argv[2])
    elif what == "print":
        test_print(sys.argv[2])
    elif what == "lists":
        test_lists(sys.argv[2], sys.argv[3])
    elif what == "seeds":
        test_seeds(sys.argv[2])
    elif what == "fallback":
        test_fallback(sys.argv[2], sys.argv[4])
    else:
        fail("unknown test " + what)
