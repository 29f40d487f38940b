"""The real board, started on a configuration file of the test's own with
its network feed switched on, and typed into with real keys (xdotool)
inside the display session that session.sh gives the test."""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

PIN = "135790"

# Game 2 of a best of five (at 3:5 unless a test says otherwise); game 1
# went 11:7 to A. Side B serves first in game 2, and a restart shows the
# game's first server.
SYS_LINES = [
    "mode=1",
    "cur_Game=2",
    "Score_Game1A=11",
    "Score_Game1B=7",
    "name1=张三丰",
    "name2=李小龙",
    "Term1=北京队",
    "Term2=上海队",
    "MatchName=市联赛男子单打决赛",
    "Color=-16040148",  # 0xFF0B3F2C: a dark green board, so the page's colours show
    "Color_Font=-1",
    "Color_Term=-10496",
    "Color_Person=-1",
    "Color_BJ=-23296",
    "Color_Score=-1",
    "Color_L=-7876885",
    "PauseSeconds=30",
    "RestSeconds=30",
]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class LiveBoard:
    def __init__(self, points=(3, 5)):
        self.exe = os.environ.get("SCOREBOARD_EXE")
        if not self.exe or not os.access(self.exe, os.X_OK):
            raise RuntimeError("SCOREBOARD_EXE does not name the board's program")
        if not os.environ.get("DISPLAY"):
            raise RuntimeError("no DISPLAY: run this inside tests/x11/session.sh")
        self.home = tempfile.mkdtemp(prefix="sb-board-home-")
        self.config = os.path.join(self.home, "Documents", "config.ini")
        os.makedirs(os.path.dirname(self.config))
        self.port = free_port()
        self.url = "http://127.0.0.1:%d" % self.port
        lines = ["[SYS]"] + SYS_LINES + ["Score1=%d" % points[0], "Score2=%d" % points[1]]
        lines += ["[Remote]", "Enabled=1", "Port=%d" % self.port, "Pin=" + PIN]
        with open(self.config, "wb") as f:
            f.write(b"\xef\xbb\xbf" + "\r\n".join(lines).encode() + b"\r\n")
        self.process = None
        self.log = open(os.path.join(self.home, "board.log"), "wb")

    def start(self):
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   QT_QPA_PLATFORM="xcb")
        env.pop("XDG_DOCUMENTS_DIR", None)
        self.process = subprocess.Popen([self.exe], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("the board ended at start (%d): %s"
                                   % (self.process.returncode, self.log_text()))
            try:
                self.state()
                break
            except (OSError, urllib.error.URLError):
                time.sleep(0.1)
        else:
            raise RuntimeError("the board's feed never answered: " + self.log_text())
        self.focus()

    def log_text(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return f.read().decode(errors="replace")[-2000:]

    def focus(self):
        """The keyboard to the board's window (a bare X server has no window manager)."""
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)],
            capture_output=True, text=True, timeout=20)
        windows = found.stdout.split()
        if not windows:
            raise RuntimeError("no window of the board: " + found.stderr)
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], check=True, timeout=10)

    def limit_file_size(self, size):
        """The largest file the running board may write, in bytes (None: no limit).
        Only the soft limit: raising a hard one back needs more than root in a container."""
        value = "unlimited" if size is None else str(size)
        subprocess.run(["prlimit", "--pid", str(self.process.pid), "--fsize=%s:unlimited" % value],
                       check=True, timeout=10)

    def key(self, keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True, timeout=10)

    def state(self):
        with urllib.request.urlopen(self.url + "/api/state", timeout=3) as r:
            return json.load(r)

    def wait_state(self, condition, timeout=5):
        deadline = time.monotonic() + timeout
        while True:
            s = self.state()
            if condition(s):
                return s
            if time.monotonic() > deadline:
                raise AssertionError("the board's state never matched: %s" % json.dumps(s))
            time.sleep(0.02)

    def saved(self):
        """The [SYS] entries of the configuration file on disk."""
        entries = {}
        section = None
        with open(self.config, "rb") as f:
            text = f.read().decode("utf-8-sig", errors="replace")
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif "=" in line and section == "SYS":
                k, v = line.split("=", 1)
                entries[k] = v
        return entries

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def sanitizer_reports(self):
        """What a sanitizer build of the board said about itself."""
        marks = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
        self.log.flush()
        with open(self.log.name, "rb") as f:
            lines = f.read().decode(errors="replace").splitlines()
        return [line for line in lines if any(m in line for m in marks)]

    def close(self):
        self.stop()
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)
