#!/usr/bin/python3
"""Drives the browser remote's page in a headless Chromium the size of a phone.

Opens the page, waits for the stage's state, optionally picks an award level and the winners per
draw with the page's own controls, then presses the big button through Start, Draw and Clear and
checks after each press what the page shows. Prints one JSON line on stdout with what it saw;
exits 1 with a message on stderr at the first thing that is wrong.

With --expect-reconnect it first waits for the page to lose its connection (whoever drops it)
and come back by itself.

With --hostile-sockets N it first opens, in a tab of its own, a page from another origin (served
by this script on another port) that opens N WebSockets to the stage and holds what it gets, as a
hostile page in a guest's browser could; the owner's page then opens in a second tab and must
pair all the same.

With --expect-full it checks instead that the page shows why the stage took it not (as many pages
as it takes are paired already) and keeps trying.

With --expect-denied it checks instead that the page ends on the "scan the QR code again" screen
(a wrong or missing key) and does not knock again.

Needs Debian's python3-selenium, chromium and chromium-driver.
"""

import os
import sys

# Debian's selenium lives in the system interpreter, not in a pyenv or virtualenv one.
SYSTEM_PYTHON = "/usr/bin/python3"
if (os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON)
        and not os.environ.get("REMOTE_PAGE_REEXEC")):
    os.environ["REMOTE_PAGE_REEXEC"] = "1"
    os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, os.path.abspath(__file__)] + sys.argv[1:])

import argparse  # noqa: E402
import http.server  # noqa: E402
import threading  # noqa: E402
import urllib.parse  # noqa: E402
import json  # noqa: E402
import time  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.common.exceptions import TimeoutException, WebDriverException  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select, WebDriverWait  # noqa: E402

CAPTION_STEPS = ("start", "draw", "clear")


class Failure(Exception):
    pass


class Page:
    def __init__(self, args):
        self.args = args
        options = webdriver.ChromeOptions()
        options.binary_location = args.chromium
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                     "--force-device-scale-factor=1", f"--window-size={args.width},{args.height}"):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(args.chromedriver), options=options)
        # The window size includes no browser frame in headless mode, but make the page's
        # viewport exactly the phone's.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": args.width, "height": args.height, "deviceScaleFactor": 1, "mobile": True})
        self.shots = []

    def close(self):
        self.driver.quit()

    # --- reading the page -----------------------------------------------------------------

    def body(self, name):
        return self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-" + name) or ""

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def snapshot(self):
        return self.driver.execute_script("""
            // The characters as they stand on screen, left to right and line by line: how a
            // person reads the name, whatever its text's order.
            const readLeftToRight = (element) => {
              const node = element.firstChild;
              if (!node) return '';
              const text = node.textContent;
              const seen = [];
              for (let i = 0; i < text.length;) {
                const width = text.codePointAt(i) > 0xFFFF ? 2 : 1;
                const range = document.createRange();
                range.setStart(node, i);
                range.setEnd(node, i + width);
                const box = range.getBoundingClientRect();
                if (box.width > 0) seen.push({top: Math.round(box.top), left: box.left, text: text.slice(i, i + width)});
                i += width;
              }
              seen.sort((a, b) => a.top - b.top || a.left - b.left);
              return seen.map((s) => s.text).join('');
            };
            const b = document.body.dataset;
            const count = document.getElementById('levelCount').dataset;
            return {
              conn: b.conn || '', state: b.state || '', step: b.step || '', mode: b.mode || '',
              level: b.level || '', perDraw: Number(b.perDraw), pool: Number(b.pool),
              canChoose: b.canChoose === 'true', caption: document.getElementById('caption').textContent,
              won: Number(count.won), quota: Number(count.quota),
              levels: Array.from(document.getElementById('level').options).map(o => (
                {name: o.value, won: Number(o.dataset.won), quota: Number(o.dataset.quota)})),
              winners: Array.from(document.querySelectorAll('#winners li')).map(li => ({
                name: li.querySelector('.name').textContent,
                visual: readLeftToRight(li.querySelector('.name')),
                thumb: li.querySelector('img') ? li.querySelector('img').getAttribute('src').startsWith('data:image/') : null,
                thumbLoaded: li.querySelector('img') ? li.querySelector('img').naturalWidth > 0 : false})),
              prize: document.getElementById('levelPrize').hidden ? null
                     : document.getElementById('levelPrize').textContent,
              refused: document.getElementById('refused').hidden ? null
                       : document.getElementById('refusedText').textContent,
              rescan: !document.getElementById('rescan').hidden,
              pressDisabled: document.getElementById('press').disabled,
              levelDisabled: document.getElementById('level').disabled,
              perDrawDisabled: document.getElementById('less').disabled && document.getElementById('more').disabled,
            };""")

    def shown_texts(self):
        """The page's own words as a person sees or hears them, in whatever language it speaks."""
        return self.driver.execute_script("""
            const text = (selector) => document.querySelector(selector).textContent;
            return {
              lang: document.documentElement.lang, title: document.title, conn: text('#connText'),
              pool: text('#poolBox'), level: text('label[for=level]'), count: text('#levelCount'),
              perDraw: text('#perDrawLabel'), winners: text('#winnersBox .label'),
              noWinners: text('#noWinners'),
              fewer: document.getElementById('less').getAttribute('aria-label'),
              more: document.getElementById('more').getAttribute('aria-label'),
              dismiss: document.getElementById('refusedClose').getAttribute('aria-label'),
            };""")

    def wait(self, what, condition):
        """Waits until condition(snapshot) holds; returns that snapshot."""
        seen = {}

        def check(_driver):
            seen["last"] = self.snapshot()
            return seen["last"] if condition(seen["last"]) else False

        try:
            return WebDriverWait(self.driver, self.args.timeout, poll_frequency=0.05).until(check)
        except TimeoutException:
            raise Failure(f"timed out waiting for {what}; the page shows {json.dumps(seen.get('last'))}")

    def shoot(self, name):
        if self.args.screenshots:
            path = os.path.join(self.args.screenshots, name + ".png")
            time.sleep(0.3)  # let pictures decode and the press animation settle
            self.driver.save_screenshot(path)
            self.shots.append(path)

    def browser_errors(self):
        """Script errors and policy violations the browser reported."""
        try:
            entries = self.driver.get_log("browser")
        except WebDriverException:
            return []
        return [e["message"] for e in entries if e.get("level") == "SEVERE"]

    # --- acting on the page ---------------------------------------------------------------

    def press(self, expected_step):
        before = self.snapshot()
        if before["step"] != expected_step:
            raise Failure(f"the button should offer {expected_step!r}, the page shows {json.dumps(before)}")
        if before["pressDisabled"]:
            raise Failure(f"the button is disabled before pressing {expected_step!r}")
        self.driver.find_element(By.ID, "press").click()
        return self.wait(f"the stage to act on {expected_step!r}",
                         lambda s: s["step"] != expected_step or s["refused"] is not None)

    def choose_level(self, name):
        picker = self.driver.find_element(By.ID, "level")
        if not picker.is_enabled():
            raise Failure("the level picker is disabled while the stage lets levels be chosen")
        Select(picker).select_by_value(name)
        return self.wait(f"the level {name!r}", lambda s: s["level"] == name or s["refused"] is not None)

    def choose_per_draw(self, value):
        for _ in range(20):
            current = self.snapshot()["perDraw"]
            if current == value:
                return
            button = self.driver.find_element(By.ID, "more" if value > current else "less")
            if not button.is_enabled():
                raise Failure(f"cannot reach {value} winners per draw: the control stops at {current}")
            button.click()
            self.wait("the winners per draw to change", lambda s, c=current: s["perDraw"] != c)
        raise Failure(f"the winners per draw never reached {value}")


def pick_level(snap, wanted):
    """The level to draw in: the one asked for, or one with room left, a different one if any."""
    names = [level["name"] for level in snap["levels"]]
    if wanted:
        if wanted not in names:
            raise Failure(f"there is no level {wanted!r} in the picker: {names}")
        return wanted
    open_levels = [level["name"] for level in snap["levels"]
                   if level["quota"] <= 0 or level["won"] < level["quota"]]
    if not open_levels:
        raise Failure(f"every level's quota is full: {snap['levels']}")
    others = [name for name in open_levels if name != snap["level"]]
    return (others or open_levels)[0]


HOSTILE_PAGE = """<!doctype html><meta charset="utf-8"><title>Elsewhere</title><script>
window.opened = 0; window.ended = 0; window.sockets = [];
for (let i = 0; i < %(count)d; ++i) {
  const ws = new WebSocket(%(target)s);
  ws.onopen = () => { window.opened += 1; };
  ws.onclose = () => { window.ended += 1; };
  window.sockets.push(ws);
}
</script>"""


def serve_hostile_page(target, count):
    """Serves the hostile page on a free port of its own: another origin than the stage's."""
    body = (HOSTILE_PAGE % {"count": count, "target": json.dumps(target)}).encode()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):  # noqa: N802 (the name http.server calls)
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_hostile(page, url, count):
    """Opens the hostile page; returns what its sockets got once each opened or ended."""
    stage = urllib.parse.urlsplit(url)
    server = serve_hostile_page(f"ws://{stage.netloc}/ws", count)
    page.driver.get(f"http://127.0.0.1:{server.server_address[1]}/")
    counts = {}

    def settled(driver):
        counts.update(driver.execute_script("return {opened: window.opened, ended: window.ended};"))
        # Every socket has opened or ended; the open ones are given a moment to be dropped.
        return counts["opened"] + counts["ended"] >= count

    try:
        WebDriverWait(page.driver, page.args.timeout, poll_frequency=0.05).until(settled)
    except TimeoutException:
        raise Failure(f"the hostile page's sockets did not settle: {counts}")
    # Its failed sockets are its own errors, not the remote page's.
    page.browser_errors()
    page.driver.switch_to.new_window("tab")
    return {"opened": counts["opened"], "ended": counts["ended"], "server": server}


def run_denied(page):
    snap = page.wait("the \"scan the QR code again\" screen", lambda s: s["rescan"])
    if snap["conn"] not in ("denied", "nokey"):
        raise Failure(f"the rescan screen shows, but the connection reads {snap['conn']!r}")
    heading = page.driver.find_element(By.CSS_SELECTOR, "#rescan h1").text
    english = page.driver.execute_script("return document.documentElement.lang") == "en"
    if not heading or (english and "scan the QR code again" not in heading.lower().replace("qr", "QR")):
        raise Failure(f"the rescan screen says {heading!r}")
    page.shoot("denied")
    attempts = int(page.body("attempts") or 0)
    # A denied page must stay quiet; the first retry would come after half a second.
    time.sleep(2.0)
    later = int(page.body("attempts") or 0)
    if later != attempts:
        raise Failure(f"the page kept connecting after it was denied ({attempts} then {later} attempts)")
    return {"denied": snap["conn"], "attempts": later, "heading": heading,
            "why": page.text("rescanWhy"), "how": page.driver.find_element(By.CSS_SELECTOR, "#rescan p:last-child").text}


def run_full(page):
    snap = page.wait("the stage to say it has too many pages",
                     lambda s: s["refused"] is not None and page.body("full") == "true")
    page.shoot("full")
    page.wait("the page to try again", lambda s: int(page.body("attempts") or 0) > 1)
    return {"full": snap["refused"], "attempts": int(page.body("attempts") or 0)}


def run_reconnect(page):
    """Waits for the page to lose the stage and find it again without help."""
    snap = page.wait("the connection to drop",
                     lambda s: s["conn"] in ("connecting", "closed") and s["state"]
                     or int(page.body("attempts") or 0) > 1)
    if snap["conn"] != "open":
        if not snap["pressDisabled"] or not snap["levelDisabled"]:
            raise Failure(f"the controls must be disabled without a connection: {json.dumps(snap)}")
        page.shoot("reconnecting")
    page.wait("the page to reconnect", lambda s: s["conn"] == "open" and s["step"] in CAPTION_STEPS
              and int(page.body("attempts")) > 1)
    return int(page.body("attempts")) - 1


def run_cycle(page, args):
    reconnects = run_reconnect(page) if args.expect_reconnect else None
    first = page.wait("the stage's state", lambda s: s["conn"] == "open" and s["step"] in CAPTION_STEPS)
    result = {"mode": first["mode"], "initial": {k: first[k] for k in
                                                 ("state", "step", "caption", "level", "perDraw", "pool")}}
    if reconnects is not None:
        result["reconnects"] = reconnects

    # A stage left in the middle of a cycle is first walked back to its Start.
    for _ in range(2):
        snap = page.snapshot()
        if snap["step"] == "start":
            break
        after = page.press(snap["step"])
        if after["refused"] is not None:
            raise Failure(f"the stage refused to get back to Start: {after['refused']!r}")

    snap = page.snapshot()
    if not snap["canChoose"] or snap["levelDisabled"]:
        raise Failure(f"the level picker should be usable before a start: {json.dumps(snap)}")
    level = pick_level(snap, args.level)
    snap = page.choose_level(level)
    if snap["refused"] is not None:
        raise Failure(f"the stage refused the level {level!r}: {snap['refused']!r}")
    if args.per_draw is not None:
        page.choose_per_draw(args.per_draw)
    before = page.snapshot()
    result["level"] = level
    result["prize"] = before["prize"]
    result["perDraw"] = before["perDraw"]
    result["texts"] = page.shown_texts()
    page.shoot("start")

    steps = []
    after = page.press("start")
    if after["refused"] is not None:
        raise Failure(f"the stage refused the start: {after['refused']!r}")
    if (after["state"], after["step"]) != ("scrolling", "draw"):
        raise Failure(f"after Start the stage should scroll with Draw next: {json.dumps(after)}")
    if after["canChoose"] or not after["levelDisabled"] or not after["perDrawDisabled"]:
        raise Failure(f"the level and the winners per draw must be locked while scrolling: {json.dumps(after)}")
    steps.append({"pressed": "start", "state": after["state"], "step": after["step"], "caption": after["caption"]})
    result["texts"]["scrolling"] = page.shown_texts()["noWinners"]
    page.shoot("scrolling")

    after = page.press("draw")
    if after["refused"] is not None:
        raise Failure(f"the stage refused the draw: {after['refused']!r}")
    if (after["state"], after["step"]) != ("revealed", "clear"):
        raise Failure(f"after Draw the stage should show its winners with Clear next: {json.dumps(after)}")
    winners = after["winners"]
    if not 1 <= len(winners) <= before["perDraw"]:
        raise Failure(f"{len(winners)} winners shown for {before['perDraw']} per draw")
    if any(not w["name"] for w in winners):
        raise Failure(f"a winner without a name: {winners}")
    if after["mode"] == "photo" and any(w["thumb"] is not True or not w["thumbLoaded"] for w in winners):
        raise Failure(f"photo winners need loaded thumbnails: {winners}")
    if after["mode"] == "text" and any(w["thumb"] is not None for w in winners):
        raise Failure(f"text winners have no pictures: {winners}")
    if after["level"] != level or after["won"] != before["won"] + len(winners):
        raise Failure(f"{level!r} had {before['won']} winners, now shows {after['won']} after {len(winners)} more")
    if after["pool"] != before["pool"] - len(winners):
        raise Failure(f"the pool had {before['pool']}, now shows {after['pool']} after {len(winners)} winners")
    steps.append({"pressed": "draw", "state": after["state"], "step": after["step"], "caption": after["caption"]})
    result["winners"] = [w["name"] for w in winners]
    result["read"] = [w["visual"] for w in winners]
    result["thumbs"] = sum(1 for w in winners if w["thumb"])
    result["won"] = {"before": before["won"], "after": after["won"], "quota": after["quota"]}
    result["pool"] = {"before": before["pool"], "after": after["pool"]}
    page.shoot("revealed")

    page.press("clear")
    # A clear that finds the pool empty is refused, yet the stage still goes back to Start.
    after = page.wait("the stage to offer Start again", lambda s: s["step"] == "start")
    # Only a clear that found the pool empty leaves the winners on the stage (and the stage idle).
    if after["state"] not in ("armed", "idle") or (after["state"] == "armed") == bool(after["winners"]):
        raise Failure(f"after Clear the stage should be armed with no winners, or idle after a refusal "
                      f"with its winners: {json.dumps(after)}")
    if after["state"] == "idle" and after["refused"] is None:
        raise Failure(f"a clear that left the stage idle should have been refused: {json.dumps(after)}")
    steps.append({"pressed": "clear", "state": after["state"], "step": after["step"], "caption": after["caption"],
                  "refused": after["refused"]})
    result["steps"] = steps

    if args.refuse_level:
        result["refused"] = run_refusal(page, args.refuse_level)
    return result


def run_refusal(page, level):
    """A start in a level whose quota is full: the stage refuses and the page says why."""
    snap = page.choose_level(level)
    if snap["refused"] is not None:
        raise Failure(f"the stage refused the level {level!r}: {snap['refused']!r}")
    if snap["quota"] <= 0 or snap["won"] < snap["quota"]:
        raise Failure(f"{level!r} is not full ({snap['won']} of {snap['quota']}), so nothing would be refused")
    page.driver.find_element(By.ID, "press").click()
    snap = page.wait("the stage's refusal", lambda s: s["refused"])
    if snap["step"] != "start" or snap["state"] == "scrolling":
        raise Failure(f"a refused start must leave the stage at Start: {json.dumps(snap)}")
    page.shoot("refused")
    # The message stays readable until the next action.
    time.sleep(1.0)
    if page.snapshot()["refused"] != snap["refused"]:
        raise Failure("the refusal vanished before the next action")
    return snap["refused"]


def main():
    parser = argparse.ArgumentParser(description="Drives the browser remote's page in headless Chromium.")
    parser.add_argument("--url", required=True, help="the page's address with #k=<key>")
    parser.add_argument("--screenshots", help="folder for PNGs of each step")
    parser.add_argument("--level", help="award level to draw in (default: one with room left)")
    parser.add_argument("--per-draw", type=int, help="set the winners per draw before the draw")
    parser.add_argument("--refuse-level", help="afterwards, start in this full level and expect a refusal")
    parser.add_argument("--expect-denied", action="store_true",
                        help="expect the \"scan the QR code again\" screen instead of a draw")
    parser.add_argument("--expect-full", action="store_true",
                        help="expect to be told that the stage has too many pages, and to retry")
    parser.add_argument("--expect-reconnect", action="store_true",
                        help="before the draw, wait for the connection to drop and come back")
    parser.add_argument("--hostile-sockets", type=int, default=0,
                        help="first open a page of another origin that opens this many WebSockets")
    parser.add_argument("--landscape", action="store_true", help="turn the phone: 844x390")
    parser.add_argument("--timeout", type=float, default=15.0, help="seconds to wait for each step")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    args.width, args.height = (844, 390) if args.landscape else (390, 844)
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    try:
        page = Page(args)
    except WebDriverException as error:
        print(f"remote_page: cannot start Chromium: {error.msg}", file=sys.stderr)
        return 2
    try:
        hostile = run_hostile(page, args.url, args.hostile_sockets) if args.hostile_sockets else None
        page.driver.get(args.url)
        if args.expect_denied:
            result = run_denied(page)
        elif args.expect_full:
            result = run_full(page)
        else:
            result = run_cycle(page, args)
        if hostile:
            hostile.pop("server").shutdown()
            result["hostile"] = hostile
        errors = page.browser_errors()
        if errors:
            raise Failure("the browser reported errors: " + " | ".join(errors))
        result["ok"] = True
        result["screenshots"] = page.shots
        print(json.dumps(result), flush=True)
        return 0
    except (Failure, WebDriverException) as error:
        print(f"remote_page: FAILED: {error}", file=sys.stderr)
        for message in page.browser_errors():
            print(f"remote_page: browser: {message}", file=sys.stderr)
        page.shoot("failure")
        return 1
    finally:
        page.close()


if __name__ == "__main__":
    sys.exit(main())
