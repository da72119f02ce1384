#!/usr/bin/env bash
# Times the lost-carrier and log commands against cat of the files each one
# reads, measured in the same run, and prints the ratios:
#   LOSTCARRIER over a 100,000-line log with 1,000 lost carriers, posting into
#     a 30,000-message base and counting in a 32,000-user base, vs cat of the
#     log, the template, USERS.BBS and MSGINFO.BBS;
#   CARRIERREPORT on the 32,000 users (a third with counts) vs cat USERS.BBS;
#   TRIMLOG of a 50 MB log keeping its last tenth vs cat of the log.
# Every LOSTCARRIER and TRIMLOG run starts from the same files (restored with
# --prepare, outside the time measured).
#
# Usage: bench/system_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (Debian package "hyperfine").
set -euo pipefail

bench_name=system
source "$(dirname "$0")/bench_setup.sh"

"$build/messages_bench_data" "$work" 30000 >&2
"$build/users_bench_data" "$work/BBS" 32000 >&2
"$generator" "$work/BBS" >&2
bbs="$work/BBS"
logs="$bbs/LOGS"
mkdir -p "$work/pristine"
cp -a "$bbs/MSGBASE" "$bbs/USERS.BBS" "$logs/SYSTEM.LOG" "$logs/BIG.LOG" "$work/pristine/"

restore_carrier="$work/restore-carrier.sh"
{
  echo "cp $work/pristine/MSGBASE/* $bbs/MSGBASE/"
  echo "cp $work/pristine/USERS.BBS $bbs/USERS.BBS"
  echo "cp $work/pristine/SYSTEM.LOG $logs/SYSTEM.LOG"
  echo "sync"
} >"$restore_carrier"
restore_log="$work/restore-log.sh"
{
  echo "cp $work/pristine/BIG.LOG $logs/BIG.LOG"
  echo "sync"
} >"$restore_log"

results="$work/results.txt"
compare() {  # NAME PREPARE REFERENCE COMMAND
  local name="$1" prepare="$2" reference="$3" command="$4" csv="$work/$RANDOM.csv"
  run_hyperfine -N --style basic --warmup 2 --min-runs 10 ${prepare:+--prepare "$prepare"} --export-csv "$csv" \
    -n reference "$reference" -n command "$command" >&2
  ratio_line "$csv" "$name" cat
}

export KBBS="$bbs" KTOOL_HOME="$build" TMP="$work/TMP"
compare "LOSTCARRIER (1,000 lost carriers)" "sh $restore_carrier" \
  "cat $logs/SYSTEM.LOG $logs/CARRIER.TXT $bbs/USERS.BBS $bbs/MSGBASE/MSGINFO.BBS" \
  "$ktool LOSTCARRIER $logs/SYSTEM.LOG $logs/CARRIER.TXT 1"
compare "CARRIERREPORT (32,000 users)" "" "cat $bbs/USERS.BBS" "$ktool CARRIERREPORT"
compare "TRIMLOG 50 MB, 10 of 100 days kept" "sh $restore_log" "cat $logs/BIG.LOG" "$ktool TRIMLOG $logs/BIG.LOG 10"

echo
echo "Lost-carrier and log commands (median times; ratio = command / cat of what it reads):"
echo "target: each within 3x"
cat "$results"
