"""A stand-in for the board's server: the pages from remote/web, and a small
model of /api/state, /api/session, /api/pair and /api/command, with faults a
test can switch on. It has no WebSocket, so the pages run on their polling."""

import json
import os
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "remote", "web")
PAGES = {"/": "index.html", "/overlay": "overlay.html", "/remote": "remote.html"}
TYPES = {".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
         ".js": "text/javascript; charset=utf-8"}
PIN = "246810"


def fixture():
    return {
        "version": 17,
        "matchName": "全国乒乓球锦标赛男子单打决赛",
        "A": {"name": "张三丰", "team": "北京队", "games": 1, "points": 7, "timeoutLeft": True},
        "B": {"name": "李小龙", "team": "上海队", "games": 1, "points": 5, "timeoutLeft": False},
        "bestOf": 5,
        "game": 3,
        "server": "A",
        "finished": [{"A": 11, "B": 9, "winner": "A"}, {"A": 8, "B": 11, "winner": "B"}],
        "gameDecided": False,
        "matchOver": False,
        "endsChanged": False,
        "layout": {"rowPercents": [15, 15, 55, 15],
                   "fontSizes": {"team": 45, "person": 50, "games": 50, "score": 100,
                                 "timeout": 50, "strip": 16, "timer": 80}},
        "screen": {"width": 1920, "height": 1080},
        "colors": {"background": "#ffffff", "font": "#000000", "frame": "#ffffff",
                   "team": "#000000", "person": "#000000", "games": "#000000",
                   "score": "#000000", "serve": "#ffff00", "win": "#008000",
                   "gamesBack": "#87ceeb", "line": "#00ffff"},
        "countdown": None,
        "blocked": None,
    }


class StandIn:
    def __init__(self):
        self.state = fixture()
        self.lock = threading.Lock()
        self.fault = None  # None, ("blocked", reason), ("save", reason), ("refused", reason)
        self.down = False  # every request fails as if the network were gone
        self.hang = 0  # seconds a command waits before its answer
        self.commands = []
        outer = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def send(self, code, body, ctype="application/json", extra=()):
                data = body if isinstance(body, bytes) else json.dumps(body).encode()
                self.send_response(code)
                self.send_header("Content-Type", ctype)
                self.send_header("Cache-Control", "no-store")
                self.send_header("Content-Length", str(len(data)))
                for k, v in extra:
                    self.send_header(k, v)
                self.end_headers()
                self.wfile.write(data)

            def do_GET(self):
                if outer.down:
                    self.close_connection = True
                    return
                path = self.path.split("?")[0]
                if path == "/api/state":
                    with outer.lock:
                        return self.send(200, outer.state)
                if path == "/api/session":
                    paired = "sb_session=standin" in (self.headers.get("Cookie") or "")
                    return self.send(200, {"paired": paired})
                name = PAGES.get(path, path.lstrip("/"))
                file = os.path.join(WEB, name)
                ext = os.path.splitext(name)[1]
                if "/" in name or ext not in TYPES or not os.path.isfile(file):
                    return self.send(404, {"ok": False})
                with open(file, "rb") as f:
                    self.send(200, f.read(), TYPES[ext])

            def do_POST(self):
                if outer.down:
                    self.close_connection = True
                    return
                body = json.loads(self.rfile.read(int(self.headers.get("Content-Length", 0))) or b"{}")
                if self.path == "/api/pair":
                    if body.get("pin") != PIN:
                        return self.send(403, {"ok": False, "error": "wrong pin"})
                    return self.send(200, {"ok": True}, extra=[
                        ("Set-Cookie", "sb_session=standin; HttpOnly; SameSite=Strict; Path=/")])
                if self.path != "/api/command":
                    return self.send(404, {"ok": False})
                if "sb_session=standin" not in (self.headers.get("Cookie") or ""):
                    return self.send(401, {"ok": False, "error": "unauthenticated"})
                if outer.hang:
                    time.sleep(outer.hang)
                with outer.lock:
                    outer.commands.append(body)
                    return self.send(*outer.run(body))

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        self.url = "http://127.0.0.1:%d" % self.port
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def run(self, body):
        s = self.state
        if body.get("version") != s["version"]:
            return 409, {"ok": False, "error": "stale", "state": s}
        if self.fault:
            kind, reason = self.fault
            code = {"blocked": 423, "save": 500, "refused": 422}[kind]
            return code, {"ok": False, "error": kind, "reason": reason, "state": s}
        c = body.get("command")
        if c in ("pointA", "pointB"):
            s[c[-1]]["points"] += 1
        elif c in ("undoA", "undoB"):
            s[c[-1]]["points"] = max(0, s[c[-1]]["points"] - 1)
        elif c == "changeServer":
            s["server"] = "B" if s["server"] == "A" else "A"
        elif c == "changeEnds":
            s["endsChanged"] = not s["endsChanged"]
        elif c in ("timeoutA", "timeoutB"):
            s[c[-1]]["timeoutLeft"] = False
            s["countdown"] = {"kind": "timeout", "side": c[-1], "secondsLeft": 60}
        elif c == "endCountdown":
            s["countdown"] = None
        elif c == "nextGame":
            s["finished"].append({"A": s["A"]["points"], "B": s["B"]["points"],
                                  "winner": "A" if s["A"]["points"] > s["B"]["points"] else "B"})
            s["A"]["points"] = s["B"]["points"] = 0
            s["game"] += 1
        else:
            return 404, {"ok": False, "error": "unknown command"}
        s["version"] += 1
        return 200, {"ok": True, "state": s}

    def change(self, fn):
        """A change made 'on the board': the version grows."""
        with self.lock:
            fn(self.state)
            self.state["version"] += 1

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
