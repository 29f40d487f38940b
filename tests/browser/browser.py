"""Debian's chromium, headless, driven through chromium-driver."""

import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"

PHONE_AGENT = (
    "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 "
    "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36"
)


def missing_tools():
    return [p for p in (CHROMIUM, DRIVER) if not os.path.exists(p)]


class Browser:
    """One chromium with a fresh profile; phone=True emulates a 360x640 touch phone."""

    def __init__(self, width=1280, height=720, phone=False):
        # A phone is 360 wide and, unless told otherwise, 640 high.
        if phone and height == 720:
            height = 640
        self.profile = tempfile.mkdtemp(prefix="sb-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in (
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--hide-scrollbars",
            "--user-data-dir=" + self.profile,
        ):
            options.add_argument(arg)
        # The console, so that a test can see the pages' script errors.
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        if phone:
            options.add_experimental_option(
                "mobileEmulation",
                {
                    "deviceMetrics": {"width": 360, "height": height, "pixelRatio": 2,
                                      "touch": True},
                    "userAgent": PHONE_AGENT,
                },
            )
        else:
            options.add_argument("--window-size=%d,%d" % (width, height))
        self.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        if not phone:
            # --window-size sets the outer window; the page gets exactly this.
            self.driver.execute_cdp_cmd(
                "Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
            )

    def wait(self, condition, timeout=10, message=""):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.01).until(
            lambda d: condition(), message
        )

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def script_errors(self):
        """Uncaught errors of the pages' scripts since the last call."""
        return [e["message"] for e in self.driver.get_log("browser")
                if e.get("source") == "javascript" and e.get("level") == "SEVERE"]

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def tap(driver, element):
    """A finger's tap on the element's centre (touch events, not a mouse click)."""
    from selenium.webdriver.common.actions import interaction
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.actions.pointer_input import PointerInput

    actions = ActionBuilder(driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
    actions.pointer_action.move_to(element).pointer_down().pause(0.05).pointer_up()
    actions.perform()


def run_tests():
    """unittest's main, but a machine without the browser reports a skip (77)."""
    import sys
    import unittest

    missing = missing_tools()
    if missing:
        if os.environ.get("CI"):
            print("FAIL: not installed: %s (CI is set, so nothing is skipped)" % ", ".join(missing))
            sys.exit(1)
        print("SKIP: not installed: %s" % ", ".join(missing))
        sys.exit(77)
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
