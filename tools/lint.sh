#!/usr/bin/env bash
# Lints the project's own code: every shell script with shellcheck (notes included), every
# JavaScript file with ESLint (tools/lint/eslint.config.js; ESLint pinned in
# tools/lint/package-lock.json and installed with npm into build-lint/, no other download), and
# every C++ source against the tree's .clang-format.
#   tools/lint.sh [--shell | --js | --format]     (default: all three)
set -euo pipefail
check_name=lint
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
what=${1:-all}
case $what in
  all | --shell | --js | --format) ;;
  *) echo "usage: tools/lint.sh [--shell | --js | --format]" >&2; exit 2 ;;
esac

if [[ $what == all || $what == --shell ]]; then
  need_programs fail shellcheck
  mapfile -t scripts < <(cd "$top" && { find tools tests -name '*.sh'; echo .ci/run; echo data/zoomrath-launch; } | sort)
  (cd "$top" && shellcheck -x --severity=style "${scripts[@]}") ||
    fail "shellcheck has notes on the scripts above"
  echo "shellcheck: ${#scripts[@]} scripts without a note"
fi

if [[ $what == all || $what == --format ]]; then
  need_programs fail clang-format git
  mapfile -t sources < <(cd "$top" && git ls-files '*.cpp' '*.h' | sort)
  (cd "$top" && clang-format --dry-run --Werror "${sources[@]}") ||
    fail "the sources above differ from .clang-format (clang-format -i FILE mends them)"
  echo "clang-format: ${#sources[@]} sources as .clang-format lays them out"
fi

if [[ $what == all || $what == --js ]]; then
  need_programs fail npm node
  modules="$top/build-lint"
  mkdir -p "$modules"
  if ! cmp -s "$top/tools/lint/package-lock.json" "$modules/installed-lock.json"; then
    cp "$top/tools/lint/package.json" "$top/tools/lint/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$modules/package-lock.json" "$modules/installed-lock.json"
  fi
  # The configuration beside the packages it loads; the files are named from the source tree.
  cp "$top/tools/lint/eslint.config.js" "$modules/"
  mapfile -t sources < <(cd "$top" && find src tests tools web -name '*.js' | sort)
  (cd "$top" && "$modules/node_modules/.bin/eslint" --max-warnings 0 \
    --config "$modules/eslint.config.js" "${sources[@]}") || fail "ESLint has notes on the files above"
  echo "eslint: ${#sources[@]} files without a note"
fi
