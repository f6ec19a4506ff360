#!/usr/bin/env python3
"""The browser build played in Debian's chromium (headless), against the native game.

Usage: tests/web/web_test.py [unittest options, e.g. -k phone]
The page comes from $VH_WEB_SITE (default build/web), the reference from $VH_WEB_NATIVE (default
build/default/volleyhold); pictures and dumps of each check are left in $VH_WEB_TEST_OUT (default: a
fresh temporary folder, printed).

- the title in the page at 800x600 and 1280x720 is not blank and matches the native software renderer's
  title at the same size within a small tolerance (the page's own overlay hidden);
- a stage-1 battle played by the touches of scripts/stage1-touches.txt gives, with the same seed, the
  same dump byte for byte as the native headless run;
- an upgrade bought in one visit is there after a reload (the save folder lives on IndexedDB), also when
  the page reloads, or the whole browser closes, the moment the game shows the purchase;
- on a phone (a landscape viewport with touch events) a tap on the title's start button reaches the map,
  and a held touch on the battlefield shoots; a second finger taps the pause button while the first is
  held.
"""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pictures  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPTS = os.path.join(ROOT, "tests", "web", "scripts")
SITE = os.path.abspath(os.environ.get("VH_WEB_SITE") or os.path.join(ROOT, "build", "web"))
NATIVE = os.path.abspath(os.environ.get("VH_WEB_NATIVE") or os.path.join(ROOT, "build", "default", "volleyhold"))
OUT = os.environ.get("VH_WEB_TEST_OUT") or tempfile.mkdtemp(prefix="volleyhold-web-test-")

TITLE, MAP, BATTLE = 1, 2, 5
# How far the page's title may be from the native one: mean difference per channel (0..255), and the
# share of pixels off by more than 48 in a channel (the title's drifting clouds and twinkling stars are
# at another moment of their animation in the two runs).
MEAN_TOLERANCE = 6.0
FAR_TOLERANCE = 0.06
PAGE_TIMEOUT = 180  # seconds for the page to load or a script to finish


# The game's state dump as the page's program last answered it (it answers between two frames, once
# asked through Module.stateWanted); null until the game runs.
STATE_JS = ("(() => { if (typeof Module === 'undefined') return null; Module.stateWanted = true; "
            "return Module.state ? JSON.parse(Module.state) : null; })()")


def state(page):
    """The state after the next frame."""
    page.run("Module.state = null; Module.stateWanted = true;")
    return json.loads(page.wait_until("return Module.state", 10, "the game's state"))


def wait_for_scene(page, scene, seconds=PAGE_TIMEOUT):
    return page.wait_until(f"const s = {STATE_JS}; return s !== null && s.scene === {scene};", seconds,
                           f"scene {scene}")


def run_script(page, url, name, seed=None):
    """Opens the page running script `name` and returns its dump (text)."""
    query = f"?script={name}" + (f"&seed={seed}" if seed is not None else "")
    page.open(url + "index.html" + query + "&lang=en")
    code = page.wait_until("return document.body.dataset.finished", PAGE_TIMEOUT, f"script {name}")
    if code != "0":
        raise AssertionError(f"script {name} ended with {code}; console:\n" + "\n".join(page.console[-20:]))
    return page.run("return document.getElementById('dump').textContent")


def native_run(script_text, *options):
    """Runs the native game headless on a fresh save folder with `script_text`; returns the folder."""
    folder = tempfile.mkdtemp(prefix="volleyhold-native-", dir=OUT)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as out:
        out.write(script_text)
    subprocess.run([NATIVE, "--headless", "--save-dir", os.path.join(folder, "save"), "--script", script,
                    "--dump", os.path.join(folder, "dump.json"), *options], check=True, cwd=folder)
    return folder


class WebBuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.Server(ROOT, SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def open_browser(self, width, height, mobile=False, profile=None):
        page = browser.Browser(width, height, mobile=mobile, profile=profile)
        self.addCleanup(page.close)
        return page

    def test_title_shows_as_the_native_software_renderer_draws_it(self):
        for width, height in [(800, 600), (1280, 720)]:
            with self.subTest(size=f"{width}x{height}"):
                page = self.open_browser(width, height)
                page.open(self.server.url + "index.html?lang=en")
                wait_for_scene(page, TITLE)
                time.sleep(3)  # the title's pictures arrive over the first frames
                page.run("for (const id of ['help', 'fullscreen']) document.getElementById(id).style.display = 'none';")
                shown = os.path.join(OUT, f"web-title-{width}x{height}.png")
                page.screenshot(shown)
                folder = native_run("frames 180\nshot title.png\n", "--window", f"{width}x{height}",
                                    "--lang", "en")
                web, native = pictures.read_png(shown), pictures.read_png(os.path.join(folder, "title.png"))
                self.assertGreater(pictures.spread(web), 20, "the page's title is blank")
                mean, far = pictures.difference(web, native)
                self.assertLess(mean, MEAN_TOLERANCE, f"{shown} against {folder}/title.png")
                self.assertLess(far, FAR_TOLERANCE, f"{shown} against {folder}/title.png")

    def test_a_scripted_stage1_battle_by_touches_dumps_as_natively(self):
        page = self.open_browser(800, 600)
        web = run_script(page, self.server.url, "stage1-touches.txt", seed=5)
        with open(os.path.join(SCRIPTS, "stage1-touches.txt")) as source:
            folder = native_run(source.read(), "--seed", "5", "--lang", "en")
        with open(os.path.join(folder, "dump.json")) as source:
            native = source.read()
        with open(os.path.join(OUT, "web-stage1.json"), "w") as out:
            out.write(web)
        battle = json.loads(web)["battle"]
        self.assertGreater(sum(1 for m in battle["monsters"] if m["life"] < 51), 0, "no arrow hit a monster")
        self.assertEqual(web, native, f"{OUT}/web-stage1.json differs from {folder}/dump.json")

    def test_an_upgrade_bought_survives_a_reload(self):
        fresh = json.loads(run_script(self.open_browser(800, 600), self.server.url, "title.txt"))
        page = self.open_browser(800, 600)
        bought = json.loads(run_script(page, self.server.url, "upgrade-buy.txt"))
        self.assertNotEqual(bought["itemLevel"], fresh["itemLevel"], "the script bought nothing")
        self.assertLess(bought["save"]["gold"], fresh["param"]["gold"])
        reloaded = json.loads(run_script(page, self.server.url, "title.txt"))
        for key in ["arrow0_level", "gold"]:
            self.assertEqual(reloaded["save"].get(key), bought["save"][key], key)
        self.assertEqual(reloaded["itemLevel"], bought["itemLevel"])

    def test_a_purchase_survives_a_reload_or_a_closed_browser_right_after_it(self):
        # The worst case: the page goes away the moment the game shows the purchase. A script buys an
        # upgrade; a watcher in the page keeps asking for the state and, in the very task that hands over
        # the first state holding the purchase, reloads the page, or (closing) tells the test, which
        # shuts the whole browser down and opens another on the same profile.
        watcher = ("let held = null; Object.defineProperty(Module, 'state', {configurable: true, get: () => held,"
                   " set: text => { held = text; const s = text ? JSON.parse(text) : null;"
                   " if (s && s.save.arrow0_level === 2 && !Module.acted) { Module.acted = true; %s } }});"
                   " const ask = () => { Module.stateWanted = true; setTimeout(ask, 0); }; ask();")
        for how in ["reload", "close"]:
            with self.subTest(how=how):
                profile = tempfile.mkdtemp(prefix="volleyhold-profile-", dir=OUT)
                page = browser.Browser(800, 600, profile=profile)
                self.addCleanup(page.close)
                page.open(self.server.url + "index.html?script=upgrade-buy.txt&lang=en")
                act = ("location.replace(location.pathname + '?script=title.txt&lang=en');" if how == "reload"
                       else "document.body.dataset.bought = 'yes';")
                page.run(watcher % act)
                if how == "close":
                    page.wait_until("return document.body.dataset.bought", PAGE_TIMEOUT, "the purchase")
                    page.close()
                    page = self.open_browser(800, 600, profile=profile)
                    reloaded = json.loads(run_script(page, self.server.url, "title.txt"))
                else:
                    code = page.wait_until("return location.search.includes('title') && document.body.dataset.finished",
                                           PAGE_TIMEOUT, "the title after the reload")
                    self.assertEqual(code, "0")
                    reloaded = json.loads(page.run("return document.getElementById('dump').textContent"))
                self.assertEqual(reloaded["save"].get("arrow0_level"), 2)
                self.assertEqual(reloaded["save"].get("gold"), 2000)

    def test_on_a_phone_a_tap_starts_and_a_held_touch_shoots(self):
        # A phone held sideways, 844 x 390 CSS pixels (one device pixel each, so the dump's window pixels
        # are the page's). Each touch goes where the state dump shows the button or text on screen: the
        # title's start button, the first map area, its first level, the hub's continue, the selection
        # window's start; then a held touch on the battlefield.
        page = self.open_browser(844, 390, mobile=True)
        self.assertTrue(page.run("return matchMedia('(pointer: coarse)').matches"), "no touch screen emulated")
        page.open(self.server.url + "index.html?lang=en")
        wait_for_scene(page, TITLE)
        time.sleep(2)
        self.touch_shown(page, button="startBtn")
        wait_for_scene(page, MAP, 30)
        page.screenshot(os.path.join(OUT, "phone-map.png"))
        self.touch_shown(page, button="map0Btn")
        time.sleep(1.5)
        self.touch_shown(page, text="Orc raid")
        time.sleep(2)
        self.touch_shown(page, button="continueBtn")
        wait_for_scene(page, BATTLE, 60)
        time.sleep(4)
        self.touch_shown(page, button="startBtn")
        time.sleep(1.5)
        self.assertEqual(state(page)["battle"]["arrows"], 0)
        page.touch(620, 200, hold_ms=1500)
        page.screenshot(os.path.join(OUT, "phone-battle.png"))
        page.wait_until(f"const s = {STATE_JS}; return s !== null && s.battle.arrows > 0", 10,
                        "an arrow after the held touch")

    def test_on_a_phone_two_fingers_play_at_once(self):
        # One finger held on the battlefield shoots; a second finger comes down on the pause button while
        # the first stays down and moves, then both lift (the protocol's touch end lifts every finger).
        # The second finger's release on the button pauses: a page that followed one finger only would
        # have ended the touch at the first finger's place, on the battlefield.
        page = self.open_to_a_phone_battle()
        field = (1, 620, 200)
        page.touch_points("touchStart", [field])
        page.wait_until(f"const s = {STATE_JS}; return s !== null && s.battle.arrows > 0", 10,
                        "an arrow from the first finger")
        pause = self.shown_box(page, button="pauseBtn")
        second = (2, pause[0] + pause[2] / 2, pause[1] + pause[3] / 2)
        page.touch_points("touchStart", [field, second])
        time.sleep(0.5)
        page.touch_points("touchMove", [(1, 640, 180), second])
        page.wait_until(f"const s = {STATE_JS}; return s !== null && s.battle.arrows > 0", 10,
                        "arrows from the first finger with the second one down")
        self.assertFalse(state(page)["hud"]["paused"], "paused before the second finger lifted")
        page.screenshot(os.path.join(OUT, "phone-two-fingers.png"))
        page.touch_points("touchEnd", [])
        page.wait_until(f"const s = {STATE_JS}; return s !== null && s.hud.paused", 10,
                        "the pause menu from the second finger")

    def open_to_a_phone_battle(self):
        """A phone-sized page with touch events, walked by taps to a started stage-1 battle."""
        page = self.open_browser(844, 390, mobile=True)
        page.open(self.server.url + "index.html?lang=en")
        wait_for_scene(page, TITLE)
        time.sleep(2)
        self.touch_shown(page, button="startBtn")
        wait_for_scene(page, MAP, 30)
        self.touch_shown(page, button="map0Btn")
        time.sleep(1.5)
        self.touch_shown(page, text="Orc raid")
        time.sleep(2)
        self.touch_shown(page, button="continueBtn")
        wait_for_scene(page, BATTLE, 60)
        time.sleep(4)
        self.touch_shown(page, button="startBtn")
        time.sleep(1.5)
        return page

    def shown_box(self, page, button=None, text=None):
        """The box [x, y, w, h] of the button named `button`, or of the label reading `text`, as shown now."""
        entries = state(page).get("ui", [])
        boxes = [e["box"] for e in entries if (button and e.get("button") == button) or (text and e.get("text") == text)]
        self.assertTrue(boxes, f"{button or text} is not on the screen: {entries}")
        return boxes[0]

    def touch_shown(self, page, button=None, text=None):
        """Taps the middle of the button named `button`, or of the label reading `text`, as shown now."""
        x, y, w, h = self.shown_box(page, button, text)
        page.touch(x + w / 2, y + h / 2)

if __name__ == "__main__":
    print(f"web_test: pictures in {OUT}")
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
