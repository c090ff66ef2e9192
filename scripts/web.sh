#!/usr/bin/env bash
# web.sh -- builds the game for the browser into build-web/ and serves it at http://127.0.0.1:8000/
# With --build-only it only builds; the web site is build-web/site, static files for any web server.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc runs its JavaScript tools on the machine's node, which must find Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build-web/build.ninja ]; then
    emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web
[ "${1:-}" = --build-only ] && exit 0
echo "Bubenwunsch: http://127.0.0.1:8000/ (Ctrl+C ends the server)"
exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
