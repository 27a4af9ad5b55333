#!/usr/bin/env python3
"""A won game counts once, however the program ends while its end-game popup is up.

Usage: won_game_test.py WORDSEARCH_EXE

Each ending plays one game on the headless runner (its script on a pipe) until the end-game
popup shows, then ends the program there: the runner's quit (the exit notice, as a window's close
button gives it), a deactivation followed by a kill (as a phone's system ends an app in the
background), a kill. A fresh start then reads the stores, and the files are read once more with
an AMF3 reader of their own (scripts/store_reader.py): the game is counted once, and every word
of its board is in the history once. A last round plays a second game after the start, to see
that the first one is not counted again.
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import game_driver  # noqa: E402
import store_reader  # noqa: E402
import whole_game  # noqa: E402

SETTINGS = "wordSearch.dat1.1.dat"
HISTORY = "wordSearchWordStates.dat1.1.dat"
POPUP = "BoardScreen/mc_endGamePopup/btn_close"


def play_to_the_popup(game):
    """A new game from the title screen to its end-game popup; the board's words, upper case."""
    game.send("activate", "wait 500", "click-name TitleScreen/btn_start", "wait 500",
              "click-name PreGameScreen/btn_continue", "tick 3", "wait 4000")
    for _ in range(len(whole_game.TOOLTIPS) + 1):
        stage = game.dump()
        shown = [t for t in whole_game.TOOLTIPS if stage.shown(t + "/btn_close")]
        if not shown:
            break
        for t in shown:
            game.send("click-name %s/btn_close" % t, "tick 2")
    board = game.board()
    for _, a, b in whole_game.drags(board):
        game.send("drag %g %g %g %g 4" % (a[0], a[1], b[0], b[1]), "tick 2")
    # Copies of a word spelled elsewhere may not count: the other runs are tried.
    for _ in range(3):
        left = [w["text"] for w in game.board()["words"] if not w["found"]]
        for word in left:
            for first, last in whole_game.runs(board, word)[1:]:
                a, b = board["centres"][first], board["centres"][last]
                game.send("drag %g %g %g %g 4" % (a[0], a[1], b[0], b[1]), "tick 2")
    game.send("wait 3000")
    if not game.dump().shown(POPUP):
        raise AssertionError("the end-game popup did not open")
    return sorted(w["text"].upper() for w in board["words"])


def counted(folder):
    """Games counted and the history's words, as a fresh start of the program sees them."""
    game = game_driver.Game(EXE, folder, 7)
    game.send("activate", "wait 500")
    if game.dump().screen() != "TitleScreen":
        raise AssertionError("the program did not start to its title screen")
    rc = game.finish()
    if rc != 0:
        raise AssertionError("the start ended with %s: %s" % (rc, game.stderr[-300:]))
    settings = store_reader.read_record(os.path.join(folder, SETTINGS))
    history = store_reader.read_record(os.path.join(folder, HISTORY))
    return settings.get("totalNumberOfGamesPlayed", 0), sorted(history.get("STATE_OF_FOUND_WORDS", []))


def end_by_quit(game):
    game.send("quit")
    return game.wait()


def end_by_deactivation_and_kill(game):
    game.send("deactivate", "tick 2", "board")  # the board's answer: the deactivation has run
    game._read_json(first_line_only=True)
    game.kill()
    return game.wait()


def end_by_kill(game):
    game.board()  # every command before has run
    game.kill()
    return game.wait()


ENDINGS = [("quit", end_by_quit, 0), ("deactivation, then a kill", end_by_deactivation_and_kill, -9),
           ("kill", end_by_kill, -9)]


def main():
    failures = []
    for label, end, status in ENDINGS:
        folder = tempfile.mkdtemp(prefix="ws-won-game-")
        try:
            game = game_driver.Game(EXE, folder, 20240601)
            words = play_to_the_popup(game)
            rc = end(game)
            if rc != status:
                failures.append("%s: the program ended with %s, not %s" % (label, rc, status))
            games, history = counted(folder)
            if games != 1:
                failures.append("%s with the popup up: %s games counted, not 1" % (label, games))
            if history != words:
                failures.append("%s with the popup up: the history holds %s, the game's words are %s" % (
                    label, history, words))
            # A second game: the first is not counted again.
            game = game_driver.Game(EXE, folder, 20240602)
            more = play_to_the_popup(game)
            end_by_quit(game)
            games, history = counted(folder)
            if games != 2 or history != sorted(set(words) | set(more)):
                failures.append("%s, then a second game: %s games and %d words, not 2 and %d" % (
                    label, games, len(history), len(set(words) | set(more))))
            print("%s with the popup up: counted once (%d words)" % (label, len(words)))
        except (AssertionError, game_driver.GameEnded, store_reader.AmfError, OSError) as e:
            failures.append("%s: %s" % (label, e))
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    EXE = os.path.abspath(sys.argv[1])
    sys.exit(main())
