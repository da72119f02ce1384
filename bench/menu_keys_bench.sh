#!/usr/bin/env bash
# Times the full-screen front end on the demo BBS over a pseudo-terminal of
# 80 x 25: 1,000 keys through the menus, each timed from its sending to the
# last byte of the redrawn screen (target: well under 10 ms a key), and what
# the running clock sends each second while no key comes (its own cells only).
# Three runs, one after the other. (A whole run is no measure of a key: the
# driver waits for the screen to settle after each one.)
#
# The runs: the main menu's highlight (Down, Up); the user base menu opened
# by its letter and left by its Quit item's letter (U, Q); and the report
# viewer scrolling a user list line by line and page by page.
#
# Usage: bench/menu_keys_bench.sh [BUILD_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
for program in "$build/ktool" "$build/menu_keys_driver" "$build/make_demo_bbs"; do
  [[ -x "$program" ]] || { echo "missing $program (build the project first)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/ktool-menu-keys-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/make_demo_bbs" "$work/bbs" >/dev/null
cp "$here/../help/ktool.h01" "$here/../help/ktool.h02" "$work/bbs/KTOOL/"
# shellcheck disable=SC1091
. "$work/bbs/ktool.env"
export TERM=xterm-256color LC_ALL=C.UTF-8
unset NO_COLOR

echo "Front end on the demo BBS, 1,000 keys over an 80 x 25 pseudo-terminal; target: well under 10 ms a key."
run() {
  echo
  echo "$1:"
  "$build/menu_keys_driver" "$build/ktool" 1000 "$2" "${3:-}"
}
run "main menu" "Down,Down,Up,Up"
run "into the user base menu and out" "U,Q"
# User List is the user base menu's 13th item; its dialog's options stay empty.
run "report viewer on USERLIST" "Down*6,Up*6,PgDn,PgUp" "U,Home,Down*12,Enter,Enter"
