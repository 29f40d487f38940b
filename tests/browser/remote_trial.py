"""A club's first try of a running board it knows only by its address: a
phone pairs with the PIN and scores while the operator types keys on the
board, and the second screen and the overlay follow. The board may be any
build; the Windows tests run it on scoreboard.exe under Wine.

Usage: remote_trial.py BASE_URL PIN   (keys go to the X display's active
window with xdotool: the board, full screen)
"""

import json
import subprocess
import sys
import time
import urllib.request

from selenium.webdriver.common.by import By

from browser import Browser, tap


def state(base):
    with urllib.request.urlopen(base + "/api/state", timeout=5) as answer:
        return json.load(answer)


def text(browser, element_id):
    return browser.driver.find_element(By.ID, element_id).text


def main():
    base, pin = sys.argv[1], sys.argv[2]
    failures = []

    def check(what, condition, timeout=5):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                print("ok: " + what)
                return
            time.sleep(0.05)
        failures.append(what)
        print("FAIL: " + what)

    start = state(base)
    a, b = start["A"]["points"], start["B"]["points"]
    phone = Browser(phone=True)
    screen = Browser(1280, 720)
    overlay = Browser(800, 200)
    try:
        phone.driver.get(base + "/remote")
        screen.driver.get(base + "/")
        overlay.driver.get(base + "/overlay")
        phone.wait(lambda: phone.driver.find_element(By.ID, "pin").is_displayed())
        phone.driver.find_element(By.ID, "pin").send_keys(pin)
        tap(phone.driver, phone.driver.find_element(By.ID, "pair-button"))
        check("the phone pairs with the PIN",
              lambda: phone.driver.find_element(By.ID, "btn-pointA").is_displayed())

        tap(phone.driver, phone.driver.find_element(By.ID, "btn-pointA"))
        check("a tap on A+1 scores on the board", lambda: state(base)["A"]["points"] == a + 1)
        subprocess.run(["xdotool", "key", "ctrl+b"], check=True)
        check("Ctrl+B typed on the board scores", lambda: state(base)["B"]["points"] == b + 1)
        tap(phone.driver, phone.driver.find_element(By.ID, "btn-pointA"))
        check("the phone's next tap, after the key, scores once",
              lambda: state(base)["A"]["points"] == a + 2)
        time.sleep(0.5)
        now = state(base)
        if (now["A"]["points"], now["B"]["points"]) != (a + 2, b + 1):
            failures.append("no point lost or doubled")
            print("FAIL: the board has %d:%d" % (now["A"]["points"], now["B"]["points"]))
        for name, page, ids in (("the phone", phone, ("r-points-A", "r-points-B")),
                                ("the second screen", screen, ("points-A", "points-B")),
                                ("the overlay", overlay, ("ov-points-A", "ov-points-B"))):
            check("%s shows %d:%d" % (name, a + 2, b + 1),
                  lambda: (text(page, ids[0]), text(page, ids[1])) == (str(a + 2), str(b + 1)))
    finally:
        for browser in (phone, screen, overlay):
            browser.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
