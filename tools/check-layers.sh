#!/usr/bin/env bash
# Fails when an include runs against the layers of DESIGN.md: a layer includes only its own
# headers and those of the layers below it, the emulated PC knows nothing of its hosts, SDL is
# seen only by the window back end and Emscripten only by the web page's.
#   tools/check-layers.sh [SOURCE_DIR]     (default: the src folder beside this script)
set -euo pipefail
src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}
status=0

# forbid FOLDER PATTERN WHY: no file under FOLDER may include a header matching PATTERN.
forbid() {
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$src/$1" || [[ $? -eq 1 ]])
  if [[ -n $hits ]]; then
    echo "$1 $3:"
    echo "$hits"
    status=1
  fi
}

forbid platform/pc 'platform/host/|settings/|scenery/|play/|shell/' 'is the machine and sees only itself'
forbid platform/host 'settings/|scenery/|play/|shell/' 'serves the PC and sees nothing of the game'
forbid settings 'platform/host/|scenery/|play/|shell/' 'sees only the PC'
forbid scenery 'platform/host/|settings/|play/|shell/' 'sees only the PC'
forbid play 'platform/host/|settings/|shell/' 'sees only the PC and the scenery'

# confine NAME FOLDER PATTERN: only files under FOLDER may use NAME, whose uses match PATTERN.
confine() {
  local hits
  hits=$(grep -rnE "$3" "$src" | grep -v "^$src/$2/" || true)
  if [[ -n $hits ]]; then
    echo "$1 outside $2:"
    echo "$hits"
    status=1
  fi
}

confine SDL platform/host/window '#[[:space:]]*include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]'
confine Emscripten platform/host/web \
  '#[[:space:]]*include[[:space:]]*[<"]emscripten|\bemscripten_[a-z]|\bEM_(ASYNC_)?JS\b|EMSCRIPTEN_KEEPALIVE'

[[ $status == 0 ]] && echo "layers: every include runs down"
exit $status
