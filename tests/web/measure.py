#!/usr/bin/env python3
"""Measures the browser build: the download (wasm, data package and script, as a server compresses them
with gzip) and the time from opening the page to the title, in Debian's chromium, headless, on this
machine. Usage: tests/web/measure.py [RUNS] (default 3); the page comes from $VH_WEB_SITE (default
build/web)."""

import gzip
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SITE = os.path.abspath(os.environ.get("VH_WEB_SITE") or os.path.join(ROOT, "build", "web"))
# True once the title scene runs and has drawn (the page's program answers the state dump).
TITLE_SHOWN = ("if (typeof Module === 'undefined') return false; Module.stateWanted = true; "
               "return !!Module.state && JSON.parse(Module.state).scene === 1 && performance.now();")


def sizes():
    total_raw, total_packed = 0, 0
    for name in ["index.html", "index.js", "index.wasm", "index.data"]:
        with open(os.path.join(SITE, name), "rb") as source:
            raw = source.read()
        packed = len(gzip.compress(raw, compresslevel=6))
        total_raw, total_packed = total_raw + len(raw), total_packed + packed
        print(f"{name:12} {len(raw) / 1e6:7.2f} MB, gzip {packed / 1e6:7.2f} MB")
    print(f"{'download':12} {total_raw / 1e6:7.2f} MB, gzip {total_packed / 1e6:7.2f} MB")


def time_to_title(server):
    page = browser.Browser(800, 600)
    try:
        page.open(server.url + "index.html?lang=en")
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            shown = page.run(f"return (() => {{ {TITLE_SHOWN} }})();")
            if shown:
                return shown / 1000
            time.sleep(0.05)
        raise RuntimeError("no title after 120 s")
    finally:
        page.close()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    sizes()
    server = browser.Server(ROOT, SITE)
    try:
        times = [time_to_title(server) for _ in range(runs)]
    finally:
        server.close()
    print("time to title: " + ", ".join(f"{t:.2f} s" for t in times) + f" (median {sorted(times)[len(times) // 2]:.2f} s)")


if __name__ == "__main__":
    main()
