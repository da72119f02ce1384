#!/usr/bin/env bash
# Times ktool's start-up (`ktool --version`, which reads no BBS file) linked
# four ways from the objects of a build: fully static, as built (C library
# shared, C++ runtime linked in), everything shared, and with libasound linked
# in at start instead of loaded by PLAY. Prints the mean of each.
#
# Usage: bench/startup_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine and the compiler the build used.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
main="$build/CMakeFiles/ktool.dir/src/app/main.cpp.o"
core="$build/libktoolcore.a"
for file in "$main" "$core"; do
  [[ -f "$file" ]] || { echo "missing $file (build the project first)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/ktool-startup-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

link() {  # NAME FLAGS...
  local name="$1"
  shift
  c++ "$main" -o "$work/$name" "$core" "$@"
}
link static -static-pie -ldl
link as-built -static-libstdc++ -static-libgcc -ldl
link shared -ldl
link with-libasound -Wl,--no-as-needed -lasound -ldl

cd "$work"
hyperfine -N --style basic --warmup 50 --runs 1000 --export-csv times.csv \
  './static --version' './as-built --version' './shared --version' './with-libasound --version' >&2
echo
echo "ktool --version, mean of 1,000 runs:"
awk -F, 'NR > 1 { gsub(/"/, "", $1); sub(/^\.\//, "", $1); sub(/ --version/, "", $1); printf "  %-16s %6.2f ms\n", $1, $2 * 1000 }' times.csv
