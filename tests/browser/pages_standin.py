"""The pages in a real browser against a stand-in server: what they draw
from a state, and how the phone page handles every answer the board can
give, including none at all. The real board's feed is tested in
board_live.py."""

import os
import sys
import time
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from selenium.webdriver.common.by import By  # noqa: E402

from browser import Browser, run_tests, tap  # noqa: E402
from standin import PIN, StandIn  # noqa: E402


def text(browser, element_id):
    return browser.driver.find_element(By.ID, element_id).text


def shown(browser, element_id):
    """Drawn on the page: displayed and not hidden by visibility."""
    return browser.js(
        "const e = document.getElementById(arguments[0]);"
        "if (!e || !e.offsetParent && getComputedStyle(e).position !== 'fixed') return false;"
        "return getComputedStyle(e).visibility === 'visible' && e.getClientRects().length > 0;",
        element_id)


def rect(browser, element_id):
    return browser.js(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return {x: r.x, y: r.y, w: r.width, h: r.height};", element_id)


class PageCase(unittest.TestCase):
    """One stand-in server and one 1280x720 browser for a class's tests; no
    test may leave a script error behind."""

    @classmethod
    def setUpClass(cls):
        cls.server = StandIn()
        cls.browser = Browser(1280, 720)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()

    def tearDown(self):
        self.assertEqual(self.browser.script_errors(), [])


class SecondScreen(PageCase):
    def open(self, state_change=None):
        self.server.state = __import__("standin").fixture()
        if state_change:
            self.server.change(state_change)
        self.browser.driver.get(self.server.url + "/")
        version = self.server.state["version"]
        self.browser.wait(
            lambda: self.browser.js("return board.state && board.state.version") == version,
            message="the board never showed the state")

    def test_every_value_of_the_state_is_drawn(self):
        self.open()
        b = self.browser
        expected = {
            "term-A": "北京队", "term-B": "上海队", "name-A": "张三丰", "name-B": "李小龙",
            "games-A": "1", "games-B": "1", "points-A": "7", "points-B": "5",
            "match-name": "全国乒乓球锦标赛男子单打决赛",
            "strip-name-A": "张三丰", "strip-name-B": "李小龙",
            "strip-games-A": "1", "strip-games-B": "1",
            "strip-A-1": "11", "strip-B-1": "9", "strip-A-2": "8", "strip-B-2": "11",
        }
        self.assertEqual({k: text(b, k) for k in expected}, expected)
        self.assertEqual([shown(b, i) for i in ("serve-A", "serve-B")], [True, False])
        self.assertEqual([shown(b, i) for i in ("timeout-A", "timeout-B")], [True, False])
        self.assertEqual([shown(b, "strip-A-3"), shown(b, "strip-B-3")], [False, False])
        # Best of five: headers 1 to 5, not 6 and 7.
        self.assertEqual([shown(b, "strip-head-%d" % g) for g in range(1, 8)],
                         [True] * 5 + [False] * 2)
        winners = b.js("return [...document.querySelectorAll('.winner')].map(e => e.id)")
        self.assertEqual(sorted(winners), ["strip-A-1", "strip-B-2"])
        self.assertFalse(shown(b, "countdown"))

    def test_the_strip_fits_the_match_length_and_the_names(self):
        # (best of, name A, name B, share of the names column, games shown)
        cases = [
            (3, "张三", "李四", 14, 3),
            (5, "张三丰", "李小龙", 14, 5),  # 6 characters: short
            (5, "欧阳张三丰", "李小龙飞", 22, 5),  # 9: long
            (7, "欧阳张三丰", "李小龙飞", 21.2, 7),
        ]
        for best_of, a, b_name, names_share, games in cases:
            with self.subTest(best_of=best_of, names=a + b_name):
                self.open(lambda s: (s.update(bestOf=best_of), s["A"].update(name=a),
                                     s["B"].update(name=b_name)))
                b = self.browser
                strip = rect(b, "strip")["w"]
                self.assertAlmostEqual(rect(b, "strip-name-A")["w"] / strip, names_share / 100,
                                       delta=0.005)
                self.assertEqual([shown(b, "strip-head-%d" % g) for g in range(1, 8)],
                                 [g <= games for g in range(1, 8)])
                # Each game column as wide as the games-won column.
                self.assertAlmostEqual(rect(b, "strip-head-1")["w"],
                                       rect(b, "strip-games-A")["w"], delta=1)

    def test_a_change_on_the_board_reaches_the_page(self):
        self.open()
        self.server.change(lambda s: s["B"].update(points=6))
        self.browser.wait(lambda: text(self.browser, "points-B") == "6", timeout=5)

    def test_change_of_ends_mirrors_the_halves_but_not_the_strip(self):
        self.open(lambda s: s.update(endsChanged=True))
        b = self.browser
        for part in ("term", "name", "games", "points", "panel"):
            self.assertGreater(rect(b, part + "-A")["x"], rect(b, part + "-B")["x"], part)
        self.assertLess(rect(b, "strip-name-A")["y"], rect(b, "strip-name-B")["y"])

    def test_rows_take_their_weights_and_a_zero_row_vanishes(self):
        self.open()
        b = self.browser
        height = b.js("return innerHeight")
        # 15, 0.5, 15, 0.5, 55, 0.6, 15: the points row gets 55 / 101.6 of the height.
        self.assertAlmostEqual(rect(b, "points-A")["h"] / height, 55 / 101.6, delta=0.01)
        self.open(lambda s: s["layout"].update(rowPercents=[15, 15, 55, 0]))
        self.assertFalse(shown(b, "strip-name-A"))
        self.assertAlmostEqual(rect(b, "points-A")["h"] / height, 55 / 86, delta=0.01)

    def test_font_sizes_scale_with_the_window_from_the_board_screen(self):
        b = self.browser
        for (w, h), points in (((1920, 1080), 100), ((960, 540), 50)):
            b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": w, "height": h, "deviceScaleFactor": 1,
                                      "mobile": False})
            self.open()
            size = b.js("return getComputedStyle(document.getElementById('points-A')).fontSize")
            self.assertEqual(size, "%dpx" % points)
        b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                 {"width": 1280, "height": 720, "deviceScaleFactor": 1,
                                  "mobile": False})
        # A board that tells its screen: a window of that size shows its sizes.
        self.open(lambda s: s.update(screen={"width": 1280, "height": 720}))
        size = b.js("return getComputedStyle(document.getElementById('points-A')).fontSize")
        self.assertEqual(size, "100px")

    def test_a_name_too_wide_is_drawn_smaller_but_not_below_ten_pixels(self):
        long_name = "第三十二届全国城市运动会乒乓球项目男子单打决赛第一轮第二场"
        self.open(lambda s: s.update(matchName=long_name))
        b = self.browser
        size = float(b.js("return getComputedStyle(document.getElementById('match-name')).fontSize"
                          ".replace('px', '')"))
        self.assertGreaterEqual(size, 10)
        self.assertLess(size, 16 * 720 / 1080)
        box = rect(b, "match-name")
        inner = b.js("return document.getElementById('match-name').firstChild"
                     ".getBoundingClientRect().width")
        self.assertLessEqual(inner, box["w"] + 0.5)
        self.assertEqual(b.driver.find_element(By.ID, "match-name").get_attribute("title"),
                         long_name)

    def test_the_countdown_covers_the_board_while_it_runs(self):
        for kind, letter in (("timeout", "T"), ("rest", "R")):
            self.open(lambda s: s.update(countdown={"kind": kind, "side": None, "secondsLeft": 42}))
            b = self.browser
            self.assertTrue(shown(b, "countdown"))
            self.assertEqual((text(b, "countdown-kind"), text(b, "countdown-seconds")), (letter, "42"))
            self.server.change(lambda s: s.update(countdown=None))
            b.wait(lambda: not shown(b, "countdown"), timeout=5)


class Overlay(PageCase):
    def test_values_corner_and_size(self):
        b = self.browser
        for corner in ("tl", "tr", "bl", "br"):
            with self.subTest(corner=corner):
                b.driver.get(self.server.url + "/overlay?corner=%s&size=120" % corner)
                b.wait(lambda: shown(b, "bug"))
                box = rect(b, "bug")
                self.assertAlmostEqual(box["h"], 120, delta=3)
                left = box["x"] < 640
                top = box["y"] < 360
                self.assertEqual((top, left), (corner[0] == "t", corner[1] == "l"))
        values = {"ov-match": "全国乒乓球锦标赛男子单打决赛", "ov-name-A": "张三丰",
                  "ov-name-B": "李小龙", "ov-games-A": "1", "ov-games-B": "1",
                  "ov-points-A": "7", "ov-points-B": "5", "ov-game-A-1": "11",
                  "ov-game-B-1": "9", "ov-game-A-2": "8", "ov-game-B-2": "11"}
        self.assertEqual({k: text(b, k) for k in values}, values)
        self.assertEqual([shown(b, "ov-serve-A"), shown(b, "ov-serve-B")], [True, False])
        # Everything around the bug lets the video through.
        backgrounds = b.js("return [getComputedStyle(document.documentElement).backgroundColor,"
                           " getComputedStyle(document.body).backgroundColor]")
        self.assertEqual(backgrounds, ["rgba(0, 0, 0, 0)"] * 2)


class Phone(unittest.TestCase):
    def setUp(self):
        self.server = StandIn()
        self.browser = Browser(phone=True)
        self.browser.driver.get(self.server.url + "/remote")
        self.browser.wait(lambda: text(self.browser, "r-points-A") == "7")

    def tearDown(self):
        try:
            self.assertEqual(self.browser.script_errors(), [])
        finally:
            self.browser.close()
            self.server.stop()

    def tap(self, element_id):
        tap(self.browser.driver, self.browser.driver.find_element(By.ID, element_id))

    def pair(self):
        b = self.browser
        b.wait(lambda: shown(b, "pin"))
        b.driver.find_element(By.ID, "pin").send_keys(PIN)
        self.tap("pair-button")
        b.wait(lambda: shown(b, "btn-pointA"), message="the pad never showed")

    def message(self):
        return text(self.browser, "message")

    def test_pairing_refuses_a_wrong_pin_and_then_takes_the_right_one(self):
        b = self.browser
        self.assertFalse(shown(b, "btn-pointA"))
        b.driver.find_element(By.ID, "pin").send_keys("111111")
        self.tap("pair-button")
        b.wait(lambda: "PIN 码不对" in self.message())
        self.assertFalse(shown(b, "btn-pointA"))
        b.driver.find_element(By.ID, "pin").clear()
        self.pair()

    def test_every_button_fits_the_screen_and_is_big_enough_for_a_thumb(self):
        # 640 high, and 540: what a 640 phone leaves once its browser shows its bars.
        for height in (640, 540):
            with self.subTest(height=height):
                if height != 640:
                    self.browser.close()
                    self.browser = Browser(phone=True, height=height)
                    self.browser.driver.get(self.server.url + "/remote")
                self.pair()
                b = self.browser
                self.assertEqual(b.js("return [innerWidth, innerHeight]"), [360, height])
                self.assertLessEqual(b.js("return document.documentElement.scrollHeight"), height)
                ids = ["btn-pointA", "btn-pointB", "btn-undoA", "btn-undoB", "btn-changeServer",
                       "btn-timeoutA", "btn-timeoutB", "btn-nextGame", "btn-changeEnds",
                       "btn-endCountdown", "r-points-A", "r-points-B", "message"]
                for i in ids:
                    box = rect(b, i)
                    self.assertTrue(box["y"] >= 0 and box["y"] + box["h"] <= height, i)
                    if i.startswith("btn-"):
                        self.assertGreaterEqual(min(box["w"], box["h"]), 40, i)
                # The point buttons are the largest and lowest: where the thumb rests.
                self.assertGreater(rect(b, "btn-pointA")["y"], rect(b, "btn-undoA")["y"])
                self.assertGreaterEqual(rect(b, "btn-pointA")["h"], 80)

    def test_the_side_buttons_sit_where_the_board_draws_the_sides(self):
        self.pair()
        b = self.browser
        self.assertLess(rect(b, "btn-pointA")["x"], rect(b, "btn-pointB")["x"])
        self.server.change(lambda s: s.update(endsChanged=True))
        b.wait(lambda: rect(b, "btn-pointA")["x"] > rect(b, "btn-pointB")["x"], timeout=5)
        for part in ("btn-undo", "btn-timeout", "half-"):
            self.assertGreater(rect(b, part + "A")["x"], rect(b, part + "B")["x"], part)

    def test_what_keeps_the_board_from_commands_is_shown_before_a_tap(self):
        self.pair()
        b = self.browser
        self.server.change(lambda s: s.update(blocked="settings"))
        b.wait(lambda: shown(b, "blocked") and "设置窗口" in text(b, "blocked"), timeout=5)
        self.server.change(lambda s: s.update(blocked=None))
        b.wait(lambda: not shown(b, "blocked"), timeout=5)

    def test_a_point_carries_the_version_last_seen(self):
        self.pair()
        self.tap("btn-pointA")
        self.browser.wait(lambda: text(self.browser, "r-points-A") == "8")
        self.assertEqual(self.server.commands, [{"command": "pointA", "version": 17}])

    def test_each_refusal_is_said_in_chinese(self):
        self.pair()
        cases = [
            (("blocked", "box"), "提示框"),
            (("blocked", "settings"), "设置窗口"),
            (("blocked", "countdown"), "倒计时进行中"),
            (("save", "No space left on device"), "保存失败：No space left on device"),
            (("refused", "本局已决出胜负"), "拒绝了此操作：本局已决出胜负"),
        ]
        for fault, said in cases:
            with self.subTest(fault=fault):
                self.server.fault = fault
                self.tap("btn-pointB")
                self.browser.wait(lambda: said in self.message(), message=self.message())
        self.server.fault = None
        self.assertEqual(text(self.browser, "r-points-B"), "5")

    def test_a_stale_version_refreshes_and_says_so(self):
        self.pair()
        # A point typed on the board that this phone has not seen yet.
        with self.server.lock:
            self.server.state["A"]["points"] = 8
            self.server.state["version"] += 1
        self.tap("btn-pointA")
        b = self.browser
        b.wait(lambda: "已刷新" in self.message())
        self.assertEqual(text(b, "r-points-A"), "8")
        self.assertEqual(self.server.state["A"]["points"], 8)
        # The next tap is based on what the page now shows, and counts.
        self.tap("btn-pointA")
        b.wait(lambda: text(b, "r-points-A") == "9")

    def test_next_game_asks_first(self):
        self.pair()
        b = self.browser
        self.tap("btn-nextGame")
        b.wait(lambda: shown(b, "confirm-yes"))
        self.tap("confirm-no")
        b.wait(lambda: not shown(b, "confirm-yes"))
        self.assertEqual(self.server.commands, [])
        self.tap("btn-nextGame")
        b.wait(lambda: shown(b, "confirm-yes"))
        self.assertIn("第 3 局 张三丰 7 : 5 李小龙", text(b, "confirm-text"))
        self.tap("confirm-yes")
        b.wait(lambda: text(b, "r-game-3") == "7:5")
        self.assertEqual(self.server.commands, [{"command": "nextGame", "version": 17}])

    def test_a_command_the_board_does_not_answer_frees_the_buttons(self):
        self.pair()
        b = self.browser
        self.server.hang = 12
        self.tap("btn-pointA")
        self.assertFalse(b.driver.find_element(By.ID, "btn-pointB").is_enabled())
        b.wait(lambda: "没有回应" in self.message(), timeout=11)
        self.assertTrue(b.driver.find_element(By.ID, "btn-pointB").is_enabled())
        self.server.hang = 0

    def test_an_expired_session_asks_for_the_pin_again(self):
        self.pair()
        self.browser.driver.delete_all_cookies()
        self.tap("btn-pointA")
        self.browser.wait(lambda: shown(self.browser, "pin"))
        self.assertIn("重新输入 PIN", self.message())

    def test_the_network_going_away_and_coming_back(self):
        self.pair()
        b = self.browser
        self.server.down = True
        b.wait(lambda: "网络中断" in text(b, "link"), timeout=8)
        self.tap("btn-pointA")
        b.wait(lambda: "未送达" in self.message())
        # Meanwhile the board went on.
        with self.server.lock:
            self.server.state["B"]["points"] = 9
            self.server.state["version"] += 1
        self.server.down = False
        b.wait(lambda: text(b, "r-points-B") == "9", timeout=15)
        self.assertNotIn("网络中断", text(b, "link"))
        self.assertEqual(self.server.state["A"]["points"], 7)


# Stand-ins for the browser's WebSocket and for fetch of /api/state, put in
# before the page's own scripts: the test opens and closes sockets, sends
# their messages and answers each state request when it chooses.
FAKE_NETWORK = """
window.__sockets = [];
window.__stateRequests = [];
window.__socketsFail = false;
class FakeSocket {
    static OPEN = 1;
    constructor(url) {
        this.url = url;
        this.at = performance.now();
        window.__sockets.push(this);
        setTimeout(() => {
            if (window.__socketsHang) return;
            if (window.__socketsFail) { this.onclose && this.onclose({}); }
            else { this.readyState = 1; this.onopen && this.onopen({}); }
        }, 0);
    }
    send() {}
    close() { this.closed = true; }
}
window.WebSocket = FakeSocket;
const realFetch = window.fetch.bind(window);
window.fetch = (url, options) => {
    if (String(url).endsWith("/api/state"))
        return new Promise((resolve, reject) => window.__stateRequests.push({resolve, reject}));
    return realFetch(url, options);
};
window.__answer = (state) => {
    const r = window.__stateRequests.shift();
    r.resolve(new Response(JSON.stringify(state), {status: 200}));
};
window.__push = (state) => {
    const s = window.__sockets[window.__sockets.length - 1];
    s.onmessage({data: JSON.stringify(state)});
};
"""


class LiveFeedBehaviour(unittest.TestCase):
    def setUp(self):
        self.server = StandIn()
        self.browser = Browser(1280, 720)
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": FAKE_NETWORK})

    def tearDown(self):
        try:
            self.assertEqual(self.browser.script_errors(), [])
        finally:
            self.browser.close()
            self.server.stop()

    def state(self, version, points):
        s = __import__("standin").fixture()
        s["version"] = version
        s["A"]["points"] = points
        return s

    def test_a_late_answer_never_takes_back_what_the_socket_brought(self):
        b = self.browser
        b.driver.get(self.server.url + "/")
        b.wait(lambda: b.js("return window.__sockets.length") == 1)
        b.js("__push(arguments[0])", self.state(5, 7))
        b.wait(lambda: text(b, "points-A") == "7")
        # The heartbeat asks for the state; a point comes over the socket
        # before the answer, which was made before that point.
        b.wait(lambda: b.js("return window.__stateRequests.length") == 1, timeout=8)
        b.js("__push(arguments[0])", self.state(6, 8))
        b.wait(lambda: text(b, "points-A") == "8")
        b.js("__answer(arguments[0])", self.state(5, 7))
        time.sleep(0.3)
        self.assertEqual(text(b, "points-A"), "8")

    def test_a_command_answer_never_takes_back_a_box_the_socket_brought(self):
        # A failed save is answered before its box opens; the box follows
        # over the socket under the same version and may overtake the answer.
        b = self.browser
        b.driver.get(self.server.url + "/remote")
        b.wait(lambda: b.js("return window.__sockets.length") == 1)
        b.js("__push(arguments[0])", self.state(17, 7))
        b.wait(lambda: shown(b, "pin"))
        b.driver.find_element(By.ID, "pin").send_keys(PIN)
        b.driver.find_element(By.ID, "pair-button").click()
        b.wait(lambda: shown(b, "btn-pointA"))
        self.server.fault = ("save", "File too large")
        self.server.hang = 0.5
        b.driver.find_element(By.ID, "btn-nextGame").click()
        b.wait(lambda: shown(b, "confirm-yes"))
        b.driver.find_element(By.ID, "confirm-yes").click()
        boxed = self.state(17, 7)
        boxed["blocked"] = "box"
        b.js("__push(arguments[0])", boxed)
        b.wait(lambda: "保存失败：File too large" in text(b, "message"), timeout=5)
        time.sleep(0.3)
        self.assertTrue(shown(b, "blocked"))
        self.assertIn("提示框", text(b, "blocked"))

    def test_reconnecting_backs_off_and_retries_at_once_when_the_network_is_back(self):
        b = self.browser
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": "window.__socketsFail = true;"})
        b.driver.get(self.server.url + "/")
        time.sleep(8)
        starts = b.js("return window.__sockets.map(s => s.at)")
        gaps = [later - earlier for earlier, later in zip(starts, starts[1:])]
        # 0.5 s doubling up to 10 s, each within a quarter either way: four
        # or five tries in 8 s, each gap longer than the one before.
        self.assertTrue(4 <= len(starts) <= 5, starts)
        self.assertTrue(all(later > earlier for earlier, later in zip(gaps, gaps[1:])), gaps)
        self.assertGreater(gaps[0], 0.75 * 500)
        # The page polls meanwhile: the board's state still shows, and an
        # answer means the board is back, so the socket is tried at once.
        b.js("__answer(arguments[0])", self.state(3, 4))
        b.wait(lambda: text(b, "points-A") == "4")
        b.wait(lambda: b.js("return window.__sockets.length") == len(starts) + 1, timeout=0.4)
        # The network coming back is tried at once as well; then the socket
        # stays, and no more tries follow.
        before = b.js("return window.__sockets.length")
        b.js("window.__socketsFail = false; window.dispatchEvent(new Event('online'))")
        b.wait(lambda: b.js("return window.__sockets.length") == before + 1, timeout=0.4)
        time.sleep(1.5)
        self.assertEqual(b.js("return window.__sockets.length"), before + 1)

    def test_a_socket_that_never_opens_is_given_up(self):
        b = self.browser
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": "window.__socketsHang = true;"})
        b.driver.get(self.server.url + "/")
        b.wait(lambda: b.js("return window.__sockets.length") == 1)
        time.sleep(4)
        self.assertEqual(b.js("return window.__sockets.length"), 1)
        b.wait(lambda: b.js("return window.__sockets.length") == 2, timeout=3)
        self.assertTrue(b.js("return window.__sockets[0].closed === true"))


if __name__ == "__main__":
    run_tests()
