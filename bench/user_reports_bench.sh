#!/usr/bin/env bash
# Times the user reports on a 32,000-user base against cat of the files each
# one reads, measured in the same run, and prints each as a ratio to it:
#   USERLIST CITY SECURITY CALLS, SEARCHUSERS SMITH and ALIAS against
#     cat USERS.BBS KUSERS.BBS;
#   FINDUSERS /S10 (which needs no extended record) against cat USERS.BBS.
# The files are in the file cache for both (warm-up runs). The reports write to
# standard output, which hyperfine discards, as cat's output is.
#
# Usage: bench/user_reports_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (Debian package "hyperfine").
set -euo pipefail

bench_name=users
source "$(dirname "$0")/bench_setup.sh"

bbs="$work/bbs"
"$generator" "$bbs" 32000 >&2

results="$work/results.txt"
compare() {  # FILES NAME COMMAND
  local files="$1" name="$2" command="$3" csv="$work/$RANDOM.csv"
  run_hyperfine --style basic --warmup 3 --min-runs 20 --export-csv "$csv" \
    -n "cat $files" "cd $bbs && cat $files" -n "$name" "$command" >&2
  ratio_line "$csv" "$name" cat
}

export KBBS="$bbs"
export KTOOL_HOME="$build"
compare "USERS.BBS KUSERS.BBS" "USERLIST CITY SECURITY CALLS" "$ktool USERLIST CITY SECURITY CALLS"
compare "USERS.BBS" "FINDUSERS /S10" "$ktool FINDUSERS /S10"
compare "USERS.BBS KUSERS.BBS" "SEARCHUSERS SMITH" "$ktool SEARCHUSERS SMITH"
compare "USERS.BBS KUSERS.BBS" "ALIAS" "$ktool ALIAS"

echo
echo "User reports on a 32,000-user base (median times; ratio = command / reference):"
echo "target: each within 3x cat of the files it reads"
cat "$results"
