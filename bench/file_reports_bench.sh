#!/usr/bin/env bash
# Times the file-area reports on 200 areas of 1,000 listed files each against
# a reference measured in the same run, and prints each as a ratio to it:
#   LISTS (the master list and a 30-day new-files list of every area)
#   FILES (the file-area report)
#     vs cat of every list and ls -l of every download directory.
# The lists and directories are in the file cache for both (warm-up runs).
# LISTS writes both lists whole and flushes them to disk before it puts them
# in place; the reports' screen text goes to standard output, which hyperfine
# discards, as the reference's output is.
#
# Usage: bench/file_reports_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (sh scripts/ensure-packages.sh --bench).
set -euo pipefail

bench_name=fileareas
source "$(dirname "$0")/bench_setup.sh"

# 199 areas and the "big" one, each of 1,000 entries; no logs are needed.
"$generator" "$work" 199 1000 1000 0 >&2
drive="$work/C"
file_areas_of "$drive"
mkdir -p "$drive/BBS/TEMP" "$work/home"
cp "$build/ktool.h01" "$work/home/"
printf 'Benchmark BBS - all our files\r\n\r\n' >"$work/home/banner.txt"

results="$work/results.txt"
compare() {  # NAME COMMAND
  # The names hold no comma: the CSV is split at commas.
  local name="$1" command="$2" csv="$work/$RANDOM.csv"
  run_hyperfine --style basic --warmup 2 --min-runs 10 --export-csv "$csv" \
    -n "cat lists+ls -l dirs" "cat$lists; ls -l$directories" -n "$name" "$command" >&2
  ratio_line "$csv" "$name" "cat lists+ls -l dirs"
}

export KBBS_DRIVES="C=$drive" KBBS="$drive/BBS" KTOOL_HOME="$work/home"
compare "LISTS 100 30" "$ktool LISTS 'C:\BBS\TEMP\MASTER.LST' 'C:\BBS\TEMP\NEWFILES.LST' 100 30"
compare "FILES" "$ktool FILES"

echo
echo "File-area reports, 200 areas of 1,000 listed files"
echo "(median times; ratio = command / reference; target: every ratio within 3)"
cat "$results"
