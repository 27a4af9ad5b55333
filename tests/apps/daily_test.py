#!/usr/bin/env python3
"""The board of the day and words from either end, end to end through the built program on the
headless back end.

  daily_test.py deal WORDSEARCH       --daily --today D deals one board for D in fresh processes
                                      whatever their --seed (with the code --print --daily gives),
                                      another for the next day; a bad date is refused with status 2
  daily_test.py streaks WORDSEARCH STORE_MEMBER
                                      the boards of three days in a row are played, then a day is
                                      skipped: days played and the streaks on the statistics screen
                                      follow; a day's board done opens finished and counts no more
  daily_test.py either WORDSEARCH     every word of a board dragged from its last letter to its
                                      first: all found with "Words from either end" on, none off
"""
import os
import shutil
import subprocess
import sys
import tempfile

# share_test's helpers, imported without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
from share_test import fail, read_board, read_nodes, run, runs_of  # noqa: E402

DAY_FIELDS = ["textField_dailyDaysPlayed", "textField_dailyStreak", "textField_dailyLongestStreak",
              "textField_dailyBestTime"]


def texts(nodes, suffix):
    """The texts of the shown nodes whose path ends with `suffix`."""
    return [n.get("text", "") for n in nodes if n["path"].endswith(suffix) and n["shown"]]


def closing_tooltips(nodes):
    """Runner lines that close the board screen's first-game tooltips that are up."""
    lines = ""
    for tip in ("mc_tooltip", "mc_tooltipWordListScroll"):
        if any(n["path"].endswith("BoardScreen/" + tip) and n["shown"] for n in nodes):
            lines += "click-name BoardScreen/%s/btn_close\ntick 2\n" % tip
    return lines


def drags(board, backwards=False):
    """Runner lines that drag every listed word along its run (from its last letter with
    `backwards`), with the ticks a miss needs to go before the next drag."""
    centres, columns = board["centres"], board["columns"]
    lines = ""
    for word, (r, c, er, ec) in runs_of(board).items():
        a, b = centres[r * columns + c], centres[er * columns + ec]
        if backwards:
            a, b = b, a
        lines += "drag %s %s %s %s 8\ntick 12\n" % (a[0], a[1], b[0], b[1])
    return lines


def peek(exe, args, start, work, storage):
    """The board a run would start and the tooltips over it, from a copy of `storage` (the run
    itself may write the storage folder)."""
    copy = os.path.join(work, "peek")
    shutil.rmtree(copy, ignore_errors=True)
    if os.path.exists(storage):
        shutil.copytree(storage, copy)
    rc, out, err = run(exe, args + ["--storage", copy], start + "tick 200\nboard peek.json\ndump peek-dump.json\n", work)
    if rc != 0:
        fail("peeking at %s: %s" % (" ".join(args), err))
    return read_board(os.path.join(work, "peek.json")), read_nodes(os.path.join(work, "peek-dump.json"))


def test_deal(exe):
    work = tempfile.mkdtemp(prefix="ws-daily-deal-")
    try:
        boards = {}
        for name, args in (("first", ["--seed", "1", "--today", "2027-01-04"]),
                           ("second", ["--seed", "987654321", "--today", "2027-01-04"]),
                           ("next day", ["--seed", "1", "--today", "2027-01-05"])):
            rc, out, err = run(exe, ["--daily", "--storage", name] + args, "activate\ntick 200\nboard b.json\n", work)
            if rc != 0:
                fail("%s: %s" % (name, err))
            boards[name] = read_board(os.path.join(work, "b.json"))
        first, second, next_day = boards["first"], boards["second"], boards["next day"]
        if first["rows"] != 15 or first["columns"] != 15 or not first["code"]:
            fail("the board of the day is 15 x 15 with a code: %r x %r, %r" % (first["rows"], first["columns"], first["code"]))
        for key in ("letters", "code", "words"):
            if first[key] != second[key]:
                fail("two processes with other seeds deal other boards for 2027-01-04: %s differs" % key)
        if next_day["letters"] == first["letters"] or next_day["code"] == first["code"]:
            fail("2027-01-05 deals the board of 2027-01-04")
        # Its words run in all eight directions' ways: some go backwards or up.
        steps = set()
        for (r, c, er, ec) in runs_of(first).values():
            steps.add(((ec > c) - (ec < c), (er > r) - (er < r)))
        if not any(dx < 0 or dy < 0 for dx, dy in steps):
            fail("no word of the board of the day runs backwards or up: %r" % steps)
        # The printed board of the day is the same board.
        pdf = os.path.join(work, "today.pdf")
        p = subprocess.run([exe, "--print", pdf, "--daily", "--today", "2027-01-04", "--storage", os.path.join(work, "p")],
                           capture_output=True, text=True, timeout=120)
        if p.returncode != 0 or p.stdout.split() != [first["code"]]:
            fail("--print --daily: rc %d, %r, %s" % (p.returncode, p.stdout, p.stderr))
        # A bad date is refused before anything starts.
        for bad in ("2027-02-30", "2027-1-4", "yesterday"):
            p = subprocess.run([exe, "--daily", "--today", bad, "--headless", "--script", "-", "--storage",
                                os.path.join(work, "bad")], input="tick 10\n", capture_output=True, text=True, timeout=60)
            if p.returncode != 2 or "--today expects a date as YYYY-MM-DD" not in p.stderr:
                fail("--today %s: rc %d, %s" % (bad, p.returncode, p.stderr))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("deal: ok")


def test_streaks(exe, store_member):
    work = tempfile.mkdtemp(prefix="ws-daily-streaks-")
    storage = os.path.join(work, "s")
    try:
        expected = [("2027-01-04", ["1", "1", "1"]), ("2027-01-05", ["2", "2", "2"]), ("2027-01-06", ["3", "3", "3"]),
                    ("2027-01-08", ["4", "1", "3"])]
        for games, (day, figures) in enumerate(expected, start=1):
            args = ["--daily", "--today", day]
            board, nodes = peek(exe, args, "activate\n", work, storage)
            script = ("activate\ntick 200\n" + closing_tooltips(nodes) + drags(board) + "tick 80\nboard end.json\n"
                      "click-name BoardScreen/mc_endGamePopup/btn_close\ntick 40\ndump stat.json\nquit\n")
            rc, out, err = run(exe, args + ["--storage", storage], script, work)
            if rc != 0:
                fail("%s: %s" % (day, err))
            end = read_board(os.path.join(work, "end.json"))
            if not all(w["found"] for w in end["words"]):
                fail("%s: the board was not played to the end" % day)
            nodes = read_nodes(os.path.join(work, "stat.json"))
            shown = [texts(nodes, "StatScreen/" + field) for field in DAY_FIELDS]
            if [s[0] if s else None for s in shown[:3]] != figures:
                fail("%s: days played, streak and longest streak read %r, not %r" % (day, shown[:3], figures))
            if not shown[3] or ":" not in shown[3][0]:
                fail("%s: no best time: %r" % (day, shown[3]))
            # A board of the day counts in the lifetime statistics as any game.
            if texts(nodes, "StatScreen/textField_numberOfGamesCompleted") != [str(games)]:
                fail("%s: the games completed read %r" % (day, texts(nodes, "textField_numberOfGamesCompleted")))
            # The day after a missed one, before its board: the streak is broken.
            if day == "2027-01-06":
                shutil.rmtree(os.path.join(work, "peek"), ignore_errors=True)
                shutil.copytree(storage, os.path.join(work, "peek"))
                rc, out, err = run(exe, ["--today", "2027-01-08", "--storage", os.path.join(work, "peek")],
                                   "activate\ntick 20\nclick-name TitleScreen/btn_stat\ntick 40\ndump broken.json\n", work)
                broken = read_nodes(os.path.join(work, "broken.json"))
                streak = [texts(broken, "StatScreen/" + field) for field in DAY_FIELDS[:3]]
                if rc != 0 or streak != [["3"], ["0"], ["3"]]:
                    fail("2027-01-08 before its board: %r %s" % (streak, err))

        # The day done: the title shows its time, and its board opens finished and counts no more.
        seconds = subprocess.run([store_member, os.path.join(storage, "wordSearch.dat1.1.dat"), "dailyLastSeconds"],
                                 capture_output=True, text=True).stdout.strip()
        if not seconds:
            fail("no time of the last day in the settings file")
        script = ("activate\ntick 20\ndump title.json\nclick-name TitleScreen/btn_daily\ntick 200\nboard again.json\n"
                  "dump again-dump.json\nclick-name BoardScreen/mc_menuContainer/mc_bar/btn_options\ntick 2\n"
                  "click-name BoardScreen/mc_options/mc_options/btn_quit\ntick 40\nclick-name TitleScreen/btn_stat\n"
                  "tick 40\ndump after.json\nquit\n")
        rc, out, err = run(exe, ["--today", "2027-01-08", "--storage", storage], script, work)
        if rc != 0:
            fail("the day's board again: " + err)
        title = texts(read_nodes(os.path.join(work, "title.json")), "TitleScreen/textField_dailyTime")
        minutes, rest = divmod(int(float(seconds)), 60)
        if title != ["Done today in %02d:%02d" % (minutes, rest)]:
            fail("the title shows %r for a day done in %s seconds" % (title, seconds))
        again = read_board(os.path.join(work, "again.json"))
        if again["code"] != end["code"] or not all(w["found"] for w in again["words"]):
            fail("the day's board does not open finished: %r" % [w["text"] for w in again["words"] if not w["found"]])
        shown_time = texts(read_nodes(os.path.join(work, "again-dump.json")), "BoardScreen/textField_time")
        if shown_time != ["%02d:%02d" % (minutes, rest)]:
            fail("the finished board's clock reads %r" % shown_time)
        after = read_nodes(os.path.join(work, "after.json"))
        if [texts(after, "StatScreen/" + f) for f in DAY_FIELDS[:3]] != [["4"], ["1"], ["3"]] or \
                texts(after, "StatScreen/textField_numberOfGamesCompleted") != ["4"]:
            fail("looking at the day's board counted it again")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("streaks: ok")


def test_either(exe):
    work = tempfile.mkdtemp(prefix="ws-daily-either-")
    try:
        start = "activate\ntick 10\nclick-name TitleScreen/btn_start\ntick 20\n"
        board, nodes = peek(exe, ["--seed", "4242"], start + "click-name PreGameScreen/btn_continue\n", work,
                            os.path.join(work, "none"))
        listed = {w["text"] for w in board["words"]}
        if any(w[::-1] in listed for w in listed):
            fail("the board lists a word and its reverse; the test needs another seed")
        for on in (True, False):
            switch = "click-name PreGameScreen/btn_wordsFromEitherEnd\n" if on else ""
            script = (start + switch + "click-name PreGameScreen/btn_continue\ntick 200\n" + closing_tooltips(nodes) +
                      drags(board, backwards=True) + "board end.json\n")
            rc, out, err = run(exe, ["--seed", "4242", "--storage", "on" if on else "off"], script, work)
            if rc != 0:
                fail("either end %s: %s" % (on, err))
            end = read_board(os.path.join(work, "end.json"))
            if end["letters"] != board["letters"]:
                fail("either end %s: another board was dealt" % on)
            found = [w["text"] for w in end["words"] if w["found"]]
            if on and len(found) != len(end["words"]):
                fail("with words from either end, words dragged backwards stay unfound: %r" %
                     sorted(listed - set(found)))
            if not on and found:
                fail("without words from either end, words dragged backwards were found: %r" % found)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("either: ok")


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "deal":
        test_deal(sys.argv[2])
    elif what == "streaks":
        test_streaks(sys.argv[2], sys.argv[3])
    elif what == "either":
        test_either(sys.argv[2])
    else:
        fail("unknown test " + what)
