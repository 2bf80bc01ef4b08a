#!/usr/bin/env bash
# Fails when an include runs against the layers of DESIGN.md: a layer includes only its own
# headers and those of the layers below it, the emulated PC knows nothing of its hosts, and SDL is
# seen only by the window back end.
#   tools/check-layers.sh [SOURCE_DIR]     (default: the src folder beside this script)
set -u
src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}
status=0

# forbid FOLDER PATTERN WHY: no file under FOLDER may include a header matching PATTERN.
forbid() {
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$src/$1")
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

sdl=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]' "$src" |
  grep -v "^$src/platform/host/window/")
if [[ -n $sdl ]]; then
  echo "SDL outside platform/host/window:"
  echo "$sdl"
  status=1
fi

[[ $status == 0 ]] && echo "layers: every include runs down"
exit $status
