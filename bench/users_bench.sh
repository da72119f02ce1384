#!/usr/bin/env bash
# Times the user commands on a 32,000-user base against a reference measured in
# the same run, and prints each as a ratio to it:
#   PACK, SORT FLD, RECOVER against cp of the four user files (USERS.BBS,
#     KUSERS.BBS, LASTREAD.BBS, NAMEIDX.BBS) followed by sync of the copies,
#     the same durable work (the rewrites flush their new files to disk);
#   KILL 10 20 1460 (which changes records in place) against cp alone;
# on a base whose extended records lie shuffled (as a SORT leaves them), and
# PACK and RECOVER once more on one whose extended records are in user order
# (as PACK and RECOVER leave them).
# Every run starts from a fresh copy of the data, flushed to disk (--prepare).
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
compare() {  # DATA REFERENCE NAME COMMAND   (REFERENCE: cp or cp+sync)
  local data="$work/$1" reference="$2" name="$3" command="$4" csv="$work/$RANDOM.csv"
  # The fresh copy is flushed before each run, so that neither the reference
  # nor the command pays for writing it out.
  local restore="rm -rf $bbs $copy && cp -a $data $bbs && mkdir $copy && sync"
  local reference_command="cd $data && cp $files $copy/"
  [[ $reference == cp+sync ]] && reference_command+=" && cd $copy && sync $files"
  run_hyperfine --style basic --warmup 3 --min-runs 20 --prepare "$restore" --export-csv "$csv" \
    -n "$reference of the four files" "$reference_command" -n "$name" "$command" >&2
  ratio_line "$csv" "$name ($1)" "$reference"
}

export KBBS="$bbs"
export KTOOL_HOME="$build"
compare shuffled cp+sync "PACK" "$ktool PACK"
compare shuffled cp+sync "SORT FLD" "$ktool SORT FLD"
compare shuffled cp+sync "RECOVER" "$ktool RECOVER"
compare shuffled cp "KILL 10 20 1460" "$ktool KILL 10 20 1460"
compare ordered cp+sync "PACK" "$ktool PACK"
compare ordered cp+sync "RECOVER" "$ktool RECOVER"

echo
echo "User commands on a 32,000-user base (median times; ratio = command / reference):"
echo "targets: PACK, RECOVER within 1.3x cp+sync; SORT FLD within 1.5x cp+sync; KILL within 2x cp"
cat "$results"
