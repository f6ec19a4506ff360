#!/usr/bin/env bash
# Serves the browser build (build/web/, made by scripts/web-build.sh) on http://localhost:PORT/
# (default 8033) until stopped. The WebAssembly file goes out as application/wasm, which browsers need
# to compile it while it downloads, and nothing is cached, so a rebuilt game is what a reload shows.
# Usage: scripts/web-serve.sh [PORT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="${VH_WEB_SITE:-$root/build/web}"
port="${1:-8033}"
if [ ! -e "$site/index.html" ]; then
  echo "web-serve: no $site/index.html; build it with scripts/web-build.sh" >&2
  exit 1
fi
echo "web-serve: http://localhost:$port/"
exec python3 - "$site" "$port" <<'PY'
import functools
import http.server
import sys

site, port = sys.argv[1], int(sys.argv[2])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
server.serve_forever()
PY
