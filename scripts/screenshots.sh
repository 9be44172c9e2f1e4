#!/usr/bin/env bash
# Renders the title screen, character creation and the main screen of a new
# game offscreen into docs/title.png, docs/creation.png and docs/main.png.
# A time server on the loopback address stands in for the network time and a
# throwaway folder holds the saves. LINGTAI_BIN=path uses an already built
# program instead of building the release one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bin=${LINGTAI_BIN:-}
if [ -z "$bin" ]; then
  scripts/deps.sh --all
  cmake --preset release >/dev/null
  cmake --build --preset release --target lingtai
  bin=build/release/lingtai
fi

work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Every GET gets an empty answer; the Date header is the time the game reads.
python3 - "$work/port" <<'PY' &
import http.server, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_port))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
server=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
[ -f "$work/port" ] || { echo "screenshots: the time server did not start" >&2; exit 1; }
port=$(cat "$work/port")

mkdir -p docs
panels=Game/uiRoot/panels
cat > "$work/shots.script" <<SCRIPT
# Headless frames outrun the network answer: plenty of frames for the title.
wait 300
screenshot $root/docs/title.png
tap $panels/MainUI/box/slots/list/Viewport/Content/row_0/main
screenshot $root/docs/creation.png
tap $panels/InitPeoInfoUI/box/confirm
frames 60
# A new cultivator's first days fill both bars: answer the breakthrough tip.
frames 2
tap $panels/TipsBoxUI/box/btns/0
frames 5
screenshot $root/docs/main.png
quit
SCRIPT

# A device language other than Chinese skips the first-start agreement.
LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8 "$bin" --headless --data-dir "$work/data" \
  --time-source "http://127.0.0.1:$port/" --script "$work/shots.script" >"$work/log" 2>&1 || {
  grep -v ' I ' "$work/log" >&2 || true
  exit 1
}
echo "screenshots: docs/title.png docs/creation.png docs/main.png"

# Growth panels: talents, spirit roots, meridians, spirit rings, reincarnation
# (their look tests render them).
scripts/growth_screenshots.sh

# Breakthrough panel and the rename and quantity dialogs.
LINGTAI_BUILD_DIR="$(dirname "$bin")" scripts/panel_screenshots.sh docs
