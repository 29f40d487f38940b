"""The pages on the real board's feed, in a real browser: a point typed on
the board's keyboard reaches the second screen and the overlay within
200 ms, a phone pairs with the PIN and scores, its next game is saved, and a
page from another port cannot send a command; screenshots of the three
pages are taken on the way.
Run inside tests/x11/session.sh, with SCOREBOARD_EXE naming the board:

    SCREENSHOT_DIR=docs bash tests/x11/session.sh bare env \
        SCOREBOARD_EXE=build/app/scoreboard /usr/bin/python3 tests/browser/board_live.py
"""

import base64
import errno
import os
import sys
import threading
import time
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from selenium.webdriver.common.by import By  # noqa: E402

from browser import Browser, run_tests, tap  # noqa: E402
import standin  # noqa: E402
from liveboard import PIN, LiveBoard  # noqa: E402

# Where the screenshots go: docs/ when the README's pictures are taken
# (SCREENSHOT_DIR=docs), otherwise beside the test's run, never the sources.
DOCS = os.path.abspath(os.environ.get("SCREENSHOT_DIR") or "screenshots")
DEADLINE_MS = 200

# Records, in the page, the wall-clock time of the first frame that shows
# each text of an element.
WATCH = """
const el = document.getElementById(arguments[0]);
window.__seen = window.__seen || {};
const seen = window.__seen[arguments[0]] = {};
const note = () => {
    const t = el.textContent;
    if (t in seen) return;
    seen[t] = -1;
    requestAnimationFrame(() => { seen[t] = performance.timeOrigin + performance.now(); });
};
new MutationObserver(note).observe(el, {subtree: true, childList: true, characterData: true});
"""


def text(browser, element_id):
    return browser.driver.find_element(By.ID, element_id).text


def visible(browser, element_id):
    return browser.js(
        "const e = document.getElementById(arguments[0]);"
        "return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible';",
        element_id)


def shown_at(browser, element_id, value):
    return browser.js("const s = (window.__seen || {})[arguments[0]] || {};"
                      "return s[arguments[1]] > 0 ? s[arguments[1]] : null;", element_id, value)


def second_screen_values(b):
    ids = ["term-A", "term-B", "name-A", "name-B", "games-A", "games-B", "points-A", "points-B",
           "match-name", "strip-name-A", "strip-name-B", "strip-games-A", "strip-games-B",
           "strip-A-1", "strip-B-1"]
    values = {i: text(b, i) for i in ids}
    values["server"] = [s for s in "AB" if visible(b, "serve-" + s)]
    values["strip-2-shown"] = visible(b, "strip-A-2")
    values["winner"] = b.js("return [...document.querySelectorAll('.winner')].map(e => e.id)")
    return values


def overlay_values(b):
    ids = ["ov-match", "ov-name-A", "ov-name-B", "ov-games-A", "ov-games-B", "ov-points-A",
           "ov-points-B", "ov-game-A-1", "ov-game-B-1"]
    values = {i: text(b, i) for i in ids}
    values["server"] = [s for s in "AB" if visible(b, "ov-serve-" + s)]
    values["finished"] = b.js("return document.querySelectorAll('#ov-done-A span').length")
    return values


def expected_second_screen(a_points, b_points, server):
    return {
        "term-A": "北京队", "term-B": "上海队", "name-A": "张三丰", "name-B": "李小龙",
        "games-A": "1", "games-B": "0", "points-A": str(a_points), "points-B": str(b_points),
        "match-name": "市联赛男子单打决赛", "strip-name-A": "张三丰", "strip-name-B": "李小龙",
        "strip-games-A": "1", "strip-games-B": "0", "strip-A-1": "11", "strip-B-1": "7",
        "server": [server], "strip-2-shown": False, "winner": ["strip-A-1"],
    }


def expected_overlay(a_points, b_points, server):
    return {
        "ov-match": "市联赛男子单打决赛", "ov-name-A": "张三丰", "ov-name-B": "李小龙",
        "ov-games-A": "1", "ov-games-B": "0", "ov-points-A": str(a_points),
        "ov-points-B": str(b_points), "ov-game-A-1": "11", "ov-game-B-1": "7",
        "server": [server], "finished": 1,
    }


class BoardCase(unittest.TestCase):
    points = (3, 5)

    def setUp(self):
        self.board = LiveBoard(self.points)
        self.browsers = []
        try:
            self.board.start()
        except Exception:
            self.board.close()
            raise

    def tearDown(self):
        try:
            for b in self.browsers:
                self.assertEqual(b.script_errors(), [])
        finally:
            for b in self.browsers:
                b.close()
            self.board.stop()
            reports = self.board.sanitizer_reports()
            self.board.close()
        self.assertEqual(reports, [])

    def browser(self, **kw):
        b = Browser(**kw)
        self.browsers.append(b)
        return b

    def open(self, b, path, ready_id):
        b.driver.get(self.board.url + path)
        b.wait(lambda: b.js("return document.getElementById(arguments[0]).textContent", ready_id)
               != "", message=path + " never showed the state")


class SecondScreenAndOverlay(BoardCase):
    def test_a_point_typed_on_the_board_shows_within_the_deadline(self):
        screen = self.browser(width=1280, height=720)
        overlay = self.browser(width=1280, height=720)
        self.open(screen, "/", "points-A")
        self.open(overlay, "/overlay?corner=tl&size=120", "ov-points-A")
        screen.wait(lambda: second_screen_values(screen) == expected_second_screen(3, 5, "B"))
        overlay.wait(lambda: overlay_values(overlay) == expected_overlay(3, 5, "B"))

        for a_points, server in ((4, "B"), (5, "A")):
            screen.js(WATCH, "points-A")
            overlay.js(WATCH, "ov-points-A")
            typed = time.time() * 1000
            self.board.key("ctrl+a")
            for b, element in ((screen, "points-A"), (overlay, "ov-points-A")):
                at = b.wait(lambda: shown_at(b, element, str(a_points)), timeout=5,
                            message="%s never showed %d" % (element, a_points))
                print("%s showed %d %.0f ms after the key" % (element, a_points, at - typed),
                      file=sys.stderr)
                self.assertLessEqual(at - typed, DEADLINE_MS,
                                     "%s showed %d after %.0f ms" % (element, a_points, at - typed))
            # The second point of the pair passes the service to A.
            screen.wait(lambda: second_screen_values(screen)
                        == expected_second_screen(a_points, 5, server), timeout=2)
            overlay.wait(lambda: overlay_values(overlay)
                         == expected_overlay(a_points, 5, server), timeout=2)
        self.assertEqual((self.board.state()["A"]["points"], self.board.state()["server"]),
                         (5, "A"))

        os.makedirs(DOCS, exist_ok=True)
        screen.driver.save_screenshot(os.path.join(DOCS, "remote-screen.png"))
        # The overlay over a transparent page, as a streaming program takes it.
        overlay.driver.execute_cdp_cmd("Emulation.setDefaultBackgroundColorOverride",
                                       {"color": {"r": 0, "g": 0, "b": 0, "a": 0}})
        # Only its corner of the frame: the rest is empty.
        box = overlay.js("const r = document.getElementById('bug').getBoundingClientRect();"
                         "return [r.right, r.bottom];")
        shot = overlay.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": 0, "y": 0, "width": box[0] + 30, "height": box[1] + 30, "scale": 1}})
        with open(os.path.join(DOCS, "remote-overlay.png"), "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def test_the_stand_in_state_has_the_shape_of_the_board_state(self):
        # The page tests against the stand-in mean something only as long as
        # its state is shaped like the board's.
        def shape(value):
            if isinstance(value, dict):
                return {k: shape(v) for k, v in value.items()}
            if isinstance(value, list):
                return [shape(value[0])] if value else []
            return type(value).__name__

        board = self.board.state()
        stand_in = standin.fixture()
        # Values the fixture holds as null where the board has a value, or
        # the other way round, are compared by their non-null form.
        stand_in["blocked"] = board["blocked"] = None
        stand_in["countdown"] = board["countdown"] = None
        self.assertEqual(shape(stand_in), shape(board))

    def test_a_window_of_the_board_size_shows_the_board_font_sizes(self):
        # Font sizes are pixels of the board's screen, which the state tells.
        board = self.board.state()
        width, height = board["screen"]["width"], board["screen"]["height"]
        self.assertGreater(width, 0)
        screen = self.browser(width=width, height=height)
        self.open(screen, "/", "points-A")
        size = screen.js("return getComputedStyle(document.getElementById('points-A')).fontSize")
        self.assertEqual(size, "%dpx" % board["layout"]["fontSizes"]["score"])

    def test_a_change_of_ends_typed_on_the_board_mirrors_the_second_screen(self):
        screen = self.browser(width=1280, height=720)
        self.open(screen, "/", "points-A")
        def x(element):
            return screen.js(
                "return document.getElementById(arguments[0]).getBoundingClientRect().x", element)

        self.assertLess(x("points-A"), x("points-B"))
        self.board.key("ctrl+alt+c")
        screen.wait(lambda: x("points-A") > x("points-B"), timeout=3)
        for part in ("term", "name", "games", "panel"):
            self.assertGreater(x(part + "-A"), x(part + "-B"), part)
        self.assertEqual(text(screen, "points-A"), "3")

    def test_the_countdown_shows_over_the_second_screen(self):
        screen = self.browser(width=1280, height=720)
        self.open(screen, "/", "points-A")
        # Ctrl+Alt+Z: side A's time-out countdown, 30 s.
        self.board.key("ctrl+alt+z")
        screen.wait(lambda: visible(screen, "countdown"), timeout=3)
        self.assertEqual(text(screen, "countdown-kind"), "T")
        seconds = int(text(screen, "countdown-seconds"))
        self.assertTrue(25 <= seconds <= 30, seconds)
        screen.wait(lambda: int(text(screen, "countdown-seconds")) < seconds, timeout=3)


class Phone(BoardCase):
    points = (9, 10)

    def test_pair_score_and_save_a_game_from_the_phone(self):
        phone = self.browser(phone=True)
        self.open(phone, "/remote", "r-points-A")
        self.assertEqual(phone.js("return [innerWidth, innerHeight, navigator.maxTouchPoints > 0]"),
                         [360, 640, True])
        phone.wait(lambda: visible(phone, "pin"))
        self.assertFalse(visible(phone, "btn-pointA"))
        phone.driver.find_element(By.ID, "pin").send_keys(PIN)
        tap(phone.driver, phone.driver.find_element(By.ID, "pair-button"))
        phone.wait(lambda: visible(phone, "btn-pointB"), message="the pad never showed")

        # A point typed on the board reaches the phone: 10:10.
        self.board.key("ctrl+a")
        phone.wait(lambda: text(phone, "r-points-A") == "10", timeout=3)

        for b_points in (11, 12):
            tap(phone.driver, phone.driver.find_element(By.ID, "btn-pointB"))
            state = self.board.wait_state(lambda s: s["B"]["points"] == b_points)
            self.assertEqual(state["A"]["points"], 10)
            phone.wait(lambda: text(phone, "r-points-B") == str(b_points))
        self.assertTrue(self.board.state()["gameDecided"])

        os.makedirs(DOCS, exist_ok=True)
        phone.driver.save_screenshot(os.path.join(DOCS, "remote-phone.png"))

        tap(phone.driver, phone.driver.find_element(By.ID, "btn-nextGame"))
        phone.wait(lambda: visible(phone, "confirm-yes"))
        self.assertEqual(self.board.saved().get("cur_Game"), "2")
        tap(phone.driver, phone.driver.find_element(By.ID, "confirm-yes"))
        self.board.wait_state(lambda s: s["game"] == 3)
        saved = self.board.saved()
        self.assertEqual((saved.get("cur_Game"), saved.get("Score_Game2A"),
                          saved.get("Score_Game2B")), ("3", "10", "12"))
        phone.wait(lambda: text(phone, "r-game-2") == "10:12")
        # The rest between games covers the board; the phone can end it.
        phone.wait(lambda: visible(phone, "r-countdown"), timeout=3)
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-endCountdown"))
        self.board.wait_state(lambda s: s["countdown"] is None)
        phone.wait(lambda: not visible(phone, "r-countdown"))


class ForeignOrigin(BoardCase):
    def test_a_page_from_another_port_cannot_post_a_command(self):
        phone = self.browser(phone=True)
        self.open(phone, "/remote", "r-points-A")
        phone.wait(lambda: visible(phone, "pin"))
        phone.driver.find_element(By.ID, "pin").send_keys(PIN)
        tap(phone.driver, phone.driver.find_element(By.ID, "pair-button"))
        phone.wait(lambda: visible(phone, "btn-pointA"))
        before = self.board.state()

        # The same host on another port: the same site, so the browser sends
        # the session cookie along; only the board's Origin check stops it.
        page = ("<!DOCTYPE html><meta charset=utf-8><body><form id=f method=post "
                "enctype=text/plain action='%(url)s/api/command'>"
                "<input name='{\"command\":\"pointA\",\"version\":%(v)d,\"x\":\"' value='\"}'>"
                "</form><script>"
                "fetch('%(url)s/api/command', {method: 'POST', mode: 'no-cors',"
                " credentials: 'include', headers: {'Content-Type': 'text/plain'},"
                " body: JSON.stringify({command: 'pointA', version: %(v)d})})"
                ".finally(() => { document.title = 'sent'; document.getElementById('f').submit(); });"
                "</script>" % {"url": self.board.url, "v": before["version"]}).encode()

        class Foreign(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)

        foreign = ThreadingHTTPServer(("127.0.0.1", 0), Foreign)
        threading.Thread(target=foreign.serve_forever, daemon=True).start()
        try:
            phone.driver.get("http://127.0.0.1:%d/" % foreign.server_address[1])
            # The form's post navigates to the board's answer.
            phone.wait(lambda: phone.driver.current_url.startswith(self.board.url), timeout=10)
            phone.wait(lambda: "bad origin" in phone.driver.find_element(By.TAG_NAME, "body").text,
                       message="the board's answer to the form: "
                       + phone.driver.find_element(By.TAG_NAME, "body").text)
        finally:
            foreign.shutdown()
            foreign.server_close()
        after = self.board.state()
        self.assertEqual((after["version"], after["A"]["points"]),
                         (before["version"], before["A"]["points"]))

        # The very cookie still works from the board's own page.
        self.open(phone, "/remote", "r-points-A")
        phone.wait(lambda: visible(phone, "btn-pointA"))
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-pointA"))
        self.board.wait_state(lambda s: s["A"]["points"] == before["A"]["points"] + 1)


class Restart(BoardCase):
    def test_the_pages_come_back_with_the_board_and_the_phone_stays_paired(self):
        screen = self.browser(width=1280, height=720)
        phone = self.browser(phone=True)
        self.open(screen, "/", "points-A")
        self.open(phone, "/remote", "r-points-A")
        phone.wait(lambda: visible(phone, "pin"))
        phone.driver.find_element(By.ID, "pin").send_keys(PIN)
        tap(phone.driver, phone.driver.find_element(By.ID, "pair-button"))
        phone.wait(lambda: visible(phone, "btn-pointA"))
        phone.wait(lambda: "已连接" in text(phone, "link"))

        self.board.stop()
        phone.wait(lambda: "网络中断" in text(phone, "link"), timeout=10)
        screen.wait(lambda: visible(screen, "link"), timeout=10)
        self.assertIn("连接已断开", text(screen, "link"))

        self.board.start()
        # Back on the push channel, not only on polling.
        phone.wait(lambda: "已连接" in text(phone, "link"), timeout=15)
        screen.wait(lambda: not visible(screen, "link"), timeout=15)
        self.board.key("ctrl+b")
        screen.wait(lambda: text(screen, "points-B") == "6", timeout=3)
        phone.wait(lambda: text(phone, "r-points-B") == "6", timeout=3)
        # Paired devices stay paired: the page opened anew asks for no PIN.
        phone.driver.refresh()
        phone.wait(lambda: visible(phone, "btn-pointA") and text(phone, "r-points-B") == "6")
        self.assertFalse(visible(phone, "pin"))
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-pointA"))
        self.board.wait_state(lambda s: s["A"]["points"] == 4)


class SaveFailure(BoardCase):
    points = (11, 9)  # game 2 decided, waiting for next game

    def pair(self):
        phone = self.browser(phone=True)
        self.open(phone, "/remote", "r-points-A")
        phone.wait(lambda: visible(phone, "pin"))
        phone.driver.find_element(By.ID, "pin").send_keys(PIN)
        tap(phone.driver, phone.driver.find_element(By.ID, "pair-button"))
        phone.wait(lambda: visible(phone, "btn-nextGame"))
        return phone

    def test_a_failed_save_reaches_the_phone_with_the_system_reason(self):
        phone = self.pair()
        with open(self.board.config, "rb") as f:
            before = f.read()

        # Smaller than the file: the save behind next game cannot be written.
        self.board.limit_file_size(64)
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-nextGame"))
        phone.wait(lambda: visible(phone, "confirm-yes"))
        tap(phone.driver, phone.driver.find_element(By.ID, "confirm-yes"))
        # The board says it in its box, as always; the phone hears it while
        # the box is still open, not once the operator has closed it.
        self.board.wait_state(lambda s: s["blocked"] == "box")
        phone.wait(lambda: "提示框" in text(phone, "blocked"))
        phone.wait(lambda: "保存失败：" in text(phone, "message"), timeout=5,
                   message=text(phone, "message"))
        self.assertIn(os.strerror(errno.EFBIG), text(phone, "message"))
        self.assertEqual(self.board.state()["blocked"], "box")
        with open(self.board.config, "rb") as f:
            self.assertEqual(f.read(), before)
        self.board.limit_file_size(None)
        self.board.key("Return")
        self.board.wait_state(lambda s: s["blocked"] is None)
        phone.wait(lambda: not visible(phone, "blocked"))

        # Nothing was lost: the next save, a time-out taken from the phone,
        # writes the game the failed one could not.
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-timeoutA"))
        self.board.wait_state(lambda s: s["countdown"] is not None)
        saved = self.board.saved()
        self.assertEqual([saved.get(k) for k in ("cur_Game", "Score_Game2A", "Score_Game2B",
                                                 "Pause1")], ["3", "11", "9", "1"])

    def test_a_box_on_the_board_refuses_the_phone_with_its_reason(self):
        phone = self.pair()
        # Ctrl+Alt+R asks before it resets: a box holds the board.
        self.board.key("ctrl+alt+r")
        self.board.wait_state(lambda s: s["blocked"] == "box")
        phone.wait(lambda: "提示框" in text(phone, "blocked"))
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-undoA"))
        phone.wait(lambda: "提示框未关闭" in text(phone, "message"), message=text(phone, "message"))
        self.assertEqual(self.board.state()["A"]["points"], 11)
        self.board.key("Escape")
        self.board.wait_state(lambda s: s["blocked"] is None)
        self.assertEqual(self.board.state()["A"]["points"], 11)
        phone.wait(lambda: not visible(phone, "blocked"))


if __name__ == "__main__":
    run_tests()
