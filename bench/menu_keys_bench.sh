#!/usr/bin/env bash
# Times the full-screen front end on the demo BBS over a pseudo-terminal of
# 80 x 25: 1,000 keys through the menus, each timed from its sending to the
# last byte of the redrawn screen (target: well under 10 ms a key), and what
# the running clock sends each second while no key comes (its own cells only).
# Three runs, one after the other. (A whole run is no measure of a key: the
# driver waits for the screen to settle after each one.)
#
# Usage: bench/menu_keys_bench.sh [BUILD_DIR] [PATTERN]
#   PATTERN: the keys, as menu_keys_driver takes them (default "Down,Down,Up,Up")
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
pattern="${2:-Down,Down,Up,Up}"
for program in "$build/ktool" "$build/menu_keys_driver" "$build/make_demo_bbs"; do
  [[ -x "$program" ]] || { echo "missing $program (build the project first)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/ktool-menu-keys-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/make_demo_bbs" "$work/bbs" >/dev/null
cp "$here/../help/ktool.h01" "$work/bbs/KTOOL/"
# shellcheck disable=SC1091
. "$work/bbs/ktool.env"
export TERM=xterm-256color LC_ALL=C.UTF-8
unset NO_COLOR

echo "Front end on the demo BBS, 1,000 keys over an 80 x 25 pseudo-terminal; target: well under 10 ms a key."
for run in 1 2 3; do
  echo
  echo "run $run:"
  "$build/menu_keys_driver" "$build/ktool" 1000 "$pattern"
done
