#!/usr/bin/env bash
# Times the user commands on a 32,000-user base against cp of the four user
# files (USERS.BBS, KUSERS.BBS, LASTREAD.BBS, NAMEIDX.BBS), measured in the same
# run, and prints each as a ratio to cp:
#   PACK, SORT FLD, RECOVER, KILL 10 20 1460
# on a base whose extended records lie shuffled (as a SORT leaves them), and
# PACK and RECOVER once more on one whose extended records are in user order
# (as PACK and RECOVER leave them).
# Every run starts from a fresh copy of the data (restored with --prepare).
#
# Usage: bench/users_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (Debian package "hyperfine").
set -euo pipefail

bench_name=users
source "$(dirname "$0")/bench_setup.sh"

"$generator" "$work/shuffled" 32000 >&2
"$generator" "$work/ordered" 32000 ordered >&2
files="USERS.BBS KUSERS.BBS LASTREAD.BBS NAMEIDX.BBS"
bbs="$work/bbs"
copy="$work/copy"


results="$work/results.txt"
compare() {  # DATA NAME COMMAND
  local data="$work/$1" name="$2" command="$3" csv="$work/$RANDOM.csv"
  local restore="rm -rf $bbs $copy && cp -a $data $bbs && mkdir $copy"
  run_hyperfine --style basic --warmup 3 --min-runs 20 --prepare "$restore" --export-csv "$csv" \
    -n "cp of the four files" "cd $data && cp $files $copy/" -n "$name" "$command" >&2
  awk -F, -v name="$name ($1)" 'NR == 2 { ref = $4 } NR == 3 { cmd = $4 }
    END { printf "%-34s %8.2f ms   cp %8.2f ms   ratio %5.2f\n", name, cmd * 1000, ref * 1000, cmd / ref }' \
    "$csv" >>"$results"
}

export KBBS="$bbs"
export KTOOL_HOME="$build"
compare shuffled "PACK" "$ktool PACK"
compare shuffled "SORT FLD" "$ktool SORT FLD"
compare shuffled "RECOVER" "$ktool RECOVER"
compare shuffled "KILL 10 20 1460" "$ktool KILL 10 20 1460"
compare ordered "PACK" "$ktool PACK"
compare ordered "RECOVER" "$ktool RECOVER"

echo
echo "User commands on a 32,000-user base (median times; ratio = command / cp of the four files):"
echo "targets: PACK, RECOVER, KILL within 2x; SORT within 3x"
cat "$results"
