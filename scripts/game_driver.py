"""Drives the real program on the headless runner, one command at a time, from Python.

The program reads its script from standard input (`--script -`), so a driver can look at the
stage (`dump`, `board`) before it chooses the next input. Shared by scripts/kill-test and
scripts/monkey.
"""
import json
import os
import signal
import subprocess

# The stage's design size: input coordinates are within it.
DESIGN_WIDTH, DESIGN_HEIGHT = 1067, 720


class GameEnded(Exception):
    """The program ended (quit, a failed command, a crash) while the driver talked to it."""


class Game:
    """One run of the program, headless, with its script on a pipe."""

    def __init__(self, binary, storage, seed, log=None, env=None):
        self.log = log  # a list that receives every command sent, or None
        self.stderr = None  # what the program wrote to standard error, once it has ended
        self.proc = subprocess.Popen(
            [binary, "--headless", "--seed", str(seed), "--storage", storage, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            cwd=storage, env=env, text=True, bufsize=1)

    # ---- sending ----

    def send(self, *lines):
        """Sends commands without waiting for them to run."""
        text = "".join(line + "\n" for line in lines)
        if self.log is not None:
            self.log.extend(lines)
        try:
            self.proc.stdin.write(text)
            self.proc.stdin.flush()
        except (BrokenPipeError, ValueError, OSError):
            raise GameEnded("the program stopped reading its script")

    def _read_json(self, first_line_only):
        lines = []
        while True:
            try:
                line = self.proc.stdout.readline()
            except (ValueError, OSError):
                line = ""
            if not line:
                raise GameEnded("the program ended before it answered")
            lines.append(line)
            if first_line_only or line.rstrip("\n") == "}":
                break
        return json.loads("".join(lines))

    def dump(self):
        """The stage's nodes (the runner's `dump`), once every command sent before has run."""
        self.send("dump")
        return Stage(self._read_json(first_line_only=False))

    def board(self):
        """The current board (the runner's `board`): letters, tile centres, the word list."""
        self.send("board")
        return self._read_json(first_line_only=True)

    # ---- ending ----

    def kill(self):
        """SIGKILL, as a power cut or a killed process would end it. Safe from another thread:
        the streams stay open until wait()."""
        try:
            self.proc.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass

    def finish(self, timeout=120):
        """Closes the script (the run ends without the exit notice) and waits."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        return self.wait(timeout)

    def wait(self, timeout=120):
        if self.stderr is not None:
            return self.proc.returncode
        try:
            self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        for stream in (self.proc.stdin, self.proc.stdout):
            try:
                stream.close()
            except (OSError, ValueError):
                pass
        text = self.proc.stderr.read()
        self.proc.stderr.close()
        self.stderr = text
        return self.proc.returncode


class Stage:
    """A `dump`: the nodes by path, with the runner's own words for what is shown."""

    def __init__(self, dump):
        self.stage = dump["stage"]
        self.nodes = dump["nodes"]

    def find(self, suffix):
        """The first shown node whose path ends with `suffix`, or None."""
        for n in self.nodes:
            if n.get("shown") and (n["path"] == suffix or n["path"].endswith("/" + suffix)):
                return n
        return None

    def shown(self, suffix):
        return self.find(suffix) is not None

    def buttons(self):
        """Every shown button with an area: nodes named btn_*."""
        return [n for n in self.nodes
                if n.get("shown") and n["name"].startswith("btn_")
                and n["bounds"]["width"] > 0 and n["bounds"]["height"] > 0]

    def screen(self):
        """The name of the topmost screen shown (TitleScreen, BoardScreen, ...), or ""."""
        top = ""
        for n in self.nodes:
            if n.get("shown") and n["path"].count("/") == 1 and n["name"]:
                top = n["name"]
        return top

    @staticmethod
    def centre(node):
        b = node["bounds"]
        return b["x"] + b["width"] / 2, b["y"] + b["height"] / 2


def script_path(node):
    """The `click-name` path of a dumped node: its path without the unnamed root."""
    parts = node["path"].split("/")
    return "/".join(parts[1:]) if parts and parts[0].startswith("#") else node["path"]


def temporary_files(folder):
    """The storage's own temporary files (".NAME.tmp-XXXXXX") in `folder`."""
    found = []
    for name in os.listdir(folder):
        head, sep, tail = name.rpartition(".tmp-")
        if sep and name.startswith(".") and len(head) > 1 and len(tail) == 6 and tail.isalnum():
            found.append(name)
    return sorted(found)
