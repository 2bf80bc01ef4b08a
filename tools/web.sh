#!/usr/bin/env bash
# Builds the web page into build-web/page (with the Node build of the command line,
# build-web/zoomrath-node.js) and serves it on 127.0.0.1 as static hosts serve it: compressed
# (the build's .br and .gz copies), with last-modified dates and no cache headers
# (tools/page_server.py).
#   tools/web.sh [PORT]          build and serve (default port 8080)
#   tools/web.sh --build-only    build only
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/tools/install-deps.sh" web
build="$top/build-web"
jobs=${ZOOMRATH_JOBS:-$(nproc)}

# Debian's Emscripten finds acorn there; its cache is read-only and complete, so nothing is
# fetched.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$build"
# zlib, which writes the pictures, from Debian's source package: fetched once, kept in the build.
zlib=$( (ls -d "$build"/zlib/source/zlib-*/ 2>/dev/null || true) | head -n 1)
if [[ -z $zlib || ! -f $zlib/deflate.c ]]; then
  zlib=$("$top/tools/debian-source.sh" "$build/zlib/apt" zlib "$build/zlib/source")
fi
# Built for speed (web/web.cmake keeps the page's download small): a fast replay repeats the
# frame's loops.
if ! emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DZOOMRATH_ZLIB_SOURCE="${zlib%/}" >"$build/configure.log" 2>&1; then
  cat "$build/configure.log"
  exit 1
fi
cmake --build "$build" -j"$jobs"

[[ ${1:-} == --build-only ]] && exit 0
port=${1:-8080}
echo "The game: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 "$top/tools/page_server.py" "$build/page" "$port" --bind 127.0.0.1
