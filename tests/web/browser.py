"""A small WebDriver client for Debian's chromium and chromedriver, for the browser build's tests.

Only the standard library: the page is driven through chromedriver's HTTP protocol. The browser runs
headless on a fresh profile with the network features that call out switched off; as root it needs
--no-sandbox.
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_port(port, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.1)
    raise RuntimeError(f"nothing listens on port {port} after {seconds} s")


def chromium_args(profile, width, height):
    args = [
        "--headless=new", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--no-first-run", "--disable-quic", "--disable-extensions",
        "--autoplay-policy=user-gesture-required", f"--user-data-dir={profile}", f"--window-size={width},{height}",
    ]
    if os.geteuid() == 0:
        args.append("--no-sandbox")
    return args


class Browser:
    """One chromium under chromedriver; `mobile` emulates a phone held sideways with touch events. A
    `profile` folder given is used and kept (a browser opened again on it finds its IndexedDB); without,
    a fresh one is made and removed at close."""

    def __init__(self, width=800, height=600, mobile=False, profile=None):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="volleyhold-browser-")
        self.port = free_port()
        self.driver = subprocess.Popen([CHROMEDRIVER, f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        wait_for_port(self.port, 20)
        options = {"binary": CHROMIUM, "args": chromium_args(self.profile, width, height)}
        # The page's viewport is exactly width x height CSS pixels, whatever the headless window adds.
        options["mobileEmulation"] = {"deviceMetrics": {"width": width, "height": height, "pixelRatio": 1,
                                                        "touch": mobile, "mobile": mobile}}
        capabilities = {"browserName": "chrome", "goog:chromeOptions": options,
                        "goog:loggingPrefs": {"browser": "ALL"}}
        answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = answer["sessionId"]
        self.console = []

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=300) as reply:
            return json.loads(reply.read())["value"] if method != "DELETE" else None

    def _session(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self._session("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self._session("POST", "/execute/sync", {"script": script, "args": list(args)})

    def read_console(self):
        """The console lines since the last call, also kept in self.console."""
        lines = [entry["message"] for entry in self._session("POST", "/se/log", {"type": "browser"})]
        self.console.extend(lines)
        return lines

    def wait_until(self, script, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.run(script)
            if value:
                return value
            self.read_console()
            time.sleep(0.2)
        self.read_console()
        raise AssertionError(f"{what}: not after {seconds} s; console:\n" + "\n".join(self.console[-30:]))

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self._session("GET", "/screenshot")))

    def touch(self, x, y, hold_ms=0):
        """One finger down at (x, y) CSS pixels of the page, held hold_ms, then lifted."""
        finger = [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y)},
                  {"type": "pointerDown", "button": 0}]
        if hold_ms:
            finger.append({"type": "pause", "duration": int(hold_ms)})
        finger.append({"type": "pointerUp", "button": 0})
        self._session("POST", "/actions", {"actions": [
            {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": finger}]})

    def touch_points(self, kind, points):
        """One touch event of the page's touch screen through the DevTools protocol: `kind` is touchStart,
        touchMove or touchEnd, `points` the fingers down after it as (id, x, y) in CSS pixels."""
        touch_points = [{"x": int(x), "y": int(y), "id": finger} for finger, x, y in points]
        self._session("POST", "/goog/cdp/execute", {"cmd": "Input.dispatchTouchEvent",
                                                     "params": {"type": kind, "touchPoints": touch_points}})

    def close(self):
        """Shuts the browser down as a player closing it would; a second call does nothing."""
        if self.session is None:
            return
        session, self.session = self.session, None
        try:
            self._call("DELETE", f"/session/{session}")
        finally:
            self.driver.terminate()
            self.driver.wait(timeout=20)
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)


class Server:
    """scripts/web-serve.sh on a free port, for as long as the object lives."""

    def __init__(self, root, site):
        self.port = free_port()
        env = dict(os.environ, VH_WEB_SITE=site)
        self.process = subprocess.Popen([os.path.join(root, "scripts/web-serve.sh"), str(self.port)], env=env,
                                        stdout=subprocess.DEVNULL)
        try:
            wait_for_port(self.port, 20)
        except RuntimeError:
            self.close()
            raise
        self.url = f"http://127.0.0.1:{self.port}/"

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=20)
