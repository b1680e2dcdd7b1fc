#!/usr/bin/python3
"""Runs remote_page.py against fake_stage.py in every way the page is used, and checks what the
page reported against what the stand-in stage did. For work on the page without the program.

    /usr/bin/python3 tests/browser/check_with_fake.py [--screenshots DIR]

Prints one line per case and exits 1 if any case failed.
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
MARKUP_NAME = "Rosa <b>Bold</b> & <img src=x onerror=alert(1)>"


class Fake:
    """A running fake_stage.py whose stderr log is collected line by line."""

    def __init__(self, *args):
        self.process = subprocess.Popen([PYTHON, os.path.join(HERE, "fake_stage.py"), *args],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith("http://"):
            raise RuntimeError("fake_stage.py did not start: " + self.process.stderr.read())
        self.log = []
        self.hello = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            entry = json.loads(line)
            self.log.append(entry)
            if entry.get("received", {}).get("type") == "hello":
                self.hello.set()

    def revealed(self):
        return [entry["revealed"] for entry in self.log if "revealed" in entry]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def run_page(*args):
    done = subprocess.run([PYTHON, os.path.join(HERE, "remote_page.py"), *args],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(done.stderr.strip() or f"remote_page.py exited {done.returncode}")
    return json.loads(done.stdout.strip().splitlines()[-1])


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def photo_cycle(shots):
    fake = Fake("--mode", "photo", "--preset", MARKUP_NAME, "--level", "First Prize=3",
                "--level", "Second Prize=5", "--level", "Grand Prize=0")
    try:
        out = run_page("--url", fake.url, "--level", "First Prize", "--per-draw", "3",
                       "--refuse-level", "First Prize", *shots("photo"))
        check(fake.revealed() == [out["winners"]], f"page showed {out['winners']}, stage drew {fake.revealed()}")
        # The name with mark-up in it arrives on the phone letter for letter, as text.
        check(MARKUP_NAME in out["winners"], f"{MARKUP_NAME!r} is not among {out['winners']}")
        check(out["thumbs"] == 3 and out["won"] == {"before": 0, "after": 3, "quota": 3}, out)
        check([s["caption"] for s in out["steps"]] == ["Draw", "Clear Screen", "Start"], out["steps"])
        check(out["refused"] == "The quota of First Prize is full: 3 winners.", out["refused"])
        presses = [e["received"] for e in fake.log if e.get("received", {}).get("type") == "press"]
        check([p["step"] for p in presses] == ["start", "draw", "clear", "start"], presses)
    finally:
        fake.stop()


def text_cycle(shots):
    fake = Fake("--mode", "text", "--pool", "3")
    try:
        # Four per draw from a pool of three: the stage shows what it has, and the clear
        # after the pool ran dry is refused with the stage's message.
        out = run_page("--url", fake.url, "--per-draw", "4", "--landscape", *shots("text"))
        check(fake.revealed() == [out["winners"]] and len(out["winners"]) == 3, out)
        check(out["thumbs"] == 0 and out["mode"] == "text", out)
        check(out["level"] == "Second Prize", f"the level picker was not used: {out['level']}")
        last = out["steps"][-1]
        check(last["state"] == "idle" and "could not be continued" in (last["refused"] or ""), last)
    finally:
        fake.stop()


def denied(shots):
    fake = Fake()
    try:
        out = run_page("--url", fake.url.split("#")[0] + "#k=ffffffffffffffffffffffffffffffff",
                       "--expect-denied", *shots("denied"))
        check(out["denied"] == "denied" and out["attempts"] == 1, out)
        out = run_page("--url", fake.url.split("#")[0], "--expect-denied")
        check(out["denied"] == "nokey" and out["attempts"] == 0, out)
        hellos = [e for e in fake.log if e.get("received", {}).get("type") == "hello"]
        check(len(hellos) == 1, f"the page without a key still knocked: {hellos}")
    finally:
        fake.stop()


def reconnect(shots):
    fake = Fake()
    outcome = {}

    def drive():
        try:
            outcome["out"] = run_page("--url", fake.url, "--expect-reconnect", *shots("reconnect"))
        except Exception as error:  # handed to the main thread
            outcome["error"] = error

    try:
        runner = threading.Thread(target=drive)
        runner.start()
        check(fake.hello.wait(60), "the page never said hello")
        fake.process.send_signal(signal.SIGUSR1)
        runner.join(180)
        if "error" in outcome:
            raise outcome["error"]
        out = outcome["out"]
        # After coming back the page still runs a whole draw.
        check(out["reconnects"] >= 1 and fake.revealed() == [out["winners"]], out)
    finally:
        fake.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshots", help="folder for the PNGs of every case")
    args = parser.parse_args()

    def shots(case):
        return ["--screenshots", os.path.join(args.screenshots, case)] if args.screenshots else []

    failed = 0
    for case in (photo_cycle, text_cycle, denied, reconnect):
        try:
            case(shots)
            print(f"ok   {case.__name__}", flush=True)
        except Exception as error:
            failed += 1
            print(f"FAIL {case.__name__}: {error}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
