#!/usr/bin/env bash
# A release is made from a commit: in a clone of this tree with a file added, and with a tracked
# file changed, tools/release.sh ends with status 1, names the change, and leaves the folder it
# was to fill as it was. (It refuses before it builds anything, so this costs a clone.)
set -euo pipefail
check_name="release refusal test"
# shellcheck source=tools/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/common.sh"
git -C "$top" rev-parse --git-dir >/dev/null 2>&1 || { echo "$check_name skipped: not a git tree"; exit 0; }
make_work_folder
git clone -q "$top" "$work/tree"

refused() {
  local what=$1 named=$2 status=0
  rm -rf "$work/dist"
  mkdir "$work/dist"
  echo kept >"$work/dist/old-release.txt"
  "$work/tree/tools/release.sh" "$work/dist" >"$work/out.txt" 2>&1 || status=$?
  failure_log="$work/out.txt"
  [[ $status -eq 1 ]] || fail "$what: status $status"
  grep -q "not committed" "$work/out.txt" || fail "$what: no word of the changes"
  grep -qF "$named" "$work/out.txt" || fail "$what: the change $named is not named"
  local left
  left=$(find "$work/dist" -mindepth 1 -printf '%P ')
  [[ $left == "old-release.txt " && $(cat "$work/dist/old-release.txt") == kept ]] ||
    fail "$what: the folder holds $left"
  echo "refused: $what"
}

echo "a stray file" >"$work/tree/stray.txt"
refused "a file not committed" stray.txt
rm "$work/tree/stray.txt"
echo >>"$work/tree/README.md"
refused "a tracked file changed" README.md
echo "release refusal test passed"
