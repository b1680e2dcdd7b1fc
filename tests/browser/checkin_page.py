#!/usr/bin/python3
"""Drives the check-in page in a headless Chromium the size of a phone, one step at a time.

Reads one JSON command per line on stdin and answers each with one JSON line on stdout: what the
page shows after the step. The test that runs it keeps its own event loop (and with it the
program's server) going between steps, and checks the program's side itself.

Commands:
  {"open": URL}                 load the page
  {"reload": true}              load it again
  {"checkin": TEXT}             type TEXT, press Check in and wait until the page has its answer
  {"another": true}             press "Check in someone else"
  {"language": "zh" or "en"}    press the language switch
  {"browserLanguage": "zh-CN"}  the language the browser says it speaks from now on
  {"forget": NAME}              remove one item from the page's storage
  {"screenshot": PATH}          save what the phone shows
  {"quit": true}

Each answer is {"ok": true, "page": {...}, "errors": [...]} or {"ok": false, "error": "..."};
errors are what the browser reported (script errors, policy violations, failed sockets) during
the step.

Needs Debian's python3-selenium, chromium and chromium-driver.
"""

import os
import sys

# Debian's selenium lives in the system interpreter, not in a pyenv or virtualenv one.
SYSTEM_PYTHON = "/usr/bin/python3"
if (os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON)
        and not os.environ.get("CHECKIN_PAGE_REEXEC")):
    os.environ["CHECKIN_PAGE_REEXEC"] = "1"
    os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, os.path.abspath(__file__)] + sys.argv[1:])

import argparse  # noqa: E402
import json  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.common.exceptions import TimeoutException, WebDriverException  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SNAPSHOT = """
    const $ = (id) => document.getElementById(id);
    // Shown: not hidden itself nor inside something hidden.
    const shown = (id) => $(id).getClientRects().length > 0;
    return {
      view: document.body.dataset.view, lang: document.documentElement.lang,
      busy: document.body.dataset.busy === 'true', title: document.title,
      welcome: document.querySelector('#formView h1').textContent,
      label: document.querySelector('label[for=typed]').textContent,
      submit: $('submit').textContent, typed: $('typed').value,
      form: shown('form'),
      message: shown('message') ? $('message').textContent : null,
      guest: shown('guest') ? $('guest').textContent : null,
      done: shown('doneText') ? $('doneText').textContent : null,
      another: shown('another') ? $('another').textContent : null,
      rescan: shown('rescanView') ? document.querySelector('#rescanView h1').textContent : null,
      languages: Array.from(document.querySelectorAll('[data-choose]'), (b) => ({
        text: b.textContent, pressed: b.getAttribute('aria-pressed') === 'true'})),
      device: localStorage.getItem('checkinDevice'),
      remembered: localStorage.getItem('checkinName'),
      // Everything the page shows as text: no list of people may ever be among it.
      text: document.body.innerText,
      tables: JSON.parse($('texts').textContent),
    };"""

# Records, from the press on, whether the page was ever busy with its button disabled.
WATCH_BUSY = """
    window.sawBusy = false;
    new MutationObserver(() => {
      if (document.body.dataset.busy === 'true' && document.getElementById('submit').disabled)
        window.sawBusy = true;
    }).observe(document.body, {attributes: true, attributeFilter: ['data-busy']});"""


class Failure(Exception):
    pass


class Page:
    def __init__(self, args):
        self.args = args
        options = webdriver.ChromeOptions()
        options.binary_location = args.chromium
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                     "--force-device-scale-factor=1", "--lang=en-US",
                     f"--window-size={args.width},{args.height}"):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(args.chromedriver), options=options)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": args.width, "height": args.height, "deviceScaleFactor": 1, "mobile": True})

    def close(self):
        self.driver.quit()

    def snapshot(self):
        return self.driver.execute_script(SNAPSHOT)

    def errors(self):
        try:
            entries = self.driver.get_log("browser")
        except WebDriverException:
            return []
        return [e["message"] for e in entries if e.get("level") == "SEVERE"]

    def wait(self, what, condition):
        seen = {}

        def check(_driver):
            seen["last"] = self.snapshot()
            return seen["last"] if condition(seen["last"]) else False

        try:
            return WebDriverWait(self.driver, self.args.timeout, poll_frequency=0.05).until(check)
        except TimeoutException:
            raise Failure(f"timed out waiting for {what}; the page shows {json.dumps(seen.get('last'))}")

    def loaded(self):
        return self.wait("the page", lambda s: s["view"] in ("form", "done", "rescan"))

    def checkin(self, typed):
        before = self.snapshot()
        if not before["form"]:
            raise Failure(f"there is no form to check in with: {json.dumps(before)}")
        field = self.driver.find_element(By.ID, "typed")
        field.clear()
        field.send_keys(typed)
        self.driver.execute_script(WATCH_BUSY)
        self.driver.find_element(By.ID, "submit").click()
        # The page answers each press with a view or a message; until then it is busy.
        after = self.wait("the answer", lambda s: not s["busy"] and (s["message"] or s["view"] != "form"))
        after["sawBusy"] = self.driver.execute_script("return window.sawBusy;")
        return after

    def press(self, element_id):
        self.driver.find_element(By.ID, element_id).click()
        return self.snapshot()

    def browser_language(self, language):
        agent = self.driver.execute_script("return navigator.userAgent;")
        self.driver.execute_cdp_cmd("Emulation.setUserAgentOverride",
                                    {"userAgent": agent, "acceptLanguage": language})
        self.driver.refresh()
        return self.loaded()

    def run(self, command):
        if "open" in command:
            # Away first: an address that differs only in its fragment would not load the page.
            self.driver.get("about:blank")
            self.driver.get(command["open"])
            return self.loaded()
        if "reload" in command:
            self.driver.refresh()
            return self.loaded()
        if "checkin" in command:
            return self.checkin(command["checkin"])
        if "another" in command:
            return self.press("another")
        if "language" in command:
            return self.press("chooseZh" if command["language"] == "zh" else "chooseEn")
        if "browserLanguage" in command:
            return self.browser_language(command["browserLanguage"])
        if "forget" in command:
            self.driver.execute_script("localStorage.removeItem(arguments[0]);", command["forget"])
            return self.snapshot()
        if "screenshot" in command:
            self.driver.save_screenshot(command["screenshot"])
            return self.snapshot()
        raise Failure(f"unknown command {json.dumps(command)}")


def main():
    parser = argparse.ArgumentParser(description="Drives the check-in page in headless Chromium.")
    parser.add_argument("--timeout", type=float, default=15.0, help="seconds to wait for each step")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    args.width, args.height = 390, 844

    try:
        page = Page(args)
    except WebDriverException as error:
        print(json.dumps({"ok": False, "error": f"cannot start Chromium: {error.msg}"}), flush=True)
        return 2
    try:
        for line in sys.stdin:
            command = json.loads(line)
            if "quit" in command:
                break
            try:
                seen = page.run(command)
                print(json.dumps({"ok": True, "page": seen, "errors": page.errors()}), flush=True)
            except (Failure, WebDriverException) as error:
                print(json.dumps({"ok": False, "error": str(error), "errors": page.errors()}), flush=True)
        return 0
    finally:
        page.close()


if __name__ == "__main__":
    sys.exit(main())
