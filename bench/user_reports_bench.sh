#!/usr/bin/env bash
# Times the user and system reports on a 32,000-user base against cat of the
# files each one reads, measured in the same run, and prints each as a ratio:
#   USERLIST CITY SECURITY CALLS (which needs no extended record) and
#     FINDUSERS /S10              against cat USERS.BBS;
#   SEARCHUSERS SMITH and ALIAS   against cat USERS.BBS KUSERS.BBS;
#   INFO                          against cat SYSINFO.BBS USERS.BBS MSGINFO.BBS;
#   BOARDS, on the message benchmark's base of 60,000 messages and the 32,000
#     users' last-read records, against cat BOARDS.BBS MSGHDR.BBS LASTREAD.BBS.
# USERLIST is also shown against cat of both user files, what it read before it
# learnt to leave KUSERS.BBS alone when no column needs it.
# ALIAS writes two files of 2 MB each and flushes them to disk before it puts
# them in place; it is also shown against a reference that does the same
# durable work: cat of the user files, then cp of the two old files under new
# names, sync of the copies and mv of each over its old name.
# The files are in the file cache for every run (warm-up runs). The reports
# write to standard output, which hyperfine discards, as cat's output is.
#
# Usage: bench/user_reports_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (sh scripts/ensure-packages.sh --bench).
set -euo pipefail

bench_name=users
source "$(dirname "$0")/bench_setup.sh"
messages_generator="$build/messages_bench_data"
[[ -x "$messages_generator" ]] || { echo "missing $messages_generator (build the project first)" >&2; exit 1; }

bbs="$work/bbs"
"$generator" "$bbs" 32000 >&2
# The message base of the message benchmark, with the users' last-read
# records beside it, where BOARDS reads them.
"$messages_generator" "$work/messages" 60000 >&2
cp "$work/messages/BBS/MSGBASE/"* "$bbs/MSGBASE/"
cp "$bbs/LASTREAD.BBS" "$bbs/MSGBASE/"

results="$work/results.txt"
compare() {  # REFERENCE_NAME REFERENCE NAME COMMAND
  # The names hold no comma: the CSV is split at commas.
  local ref_name="$1" reference="$2" name="$3" command="$4" csv="$work/$RANDOM.csv"
  run_hyperfine --style basic --warmup 3 --min-runs 20 --export-csv "$csv" \
    -n "$ref_name" "cd $bbs && $reference" -n "$name" "$command" >&2
  ratio_line "$csv" "$name" "$ref_name"
}
compare_cat() {  # FILES NAME COMMAND
  compare "cat $1" "cat $1" "$2" "$3"
}

export KBBS="$bbs"
export KTOOL_HOME="$build"
"$ktool" ALIAS >/dev/null  # the old files that every timed run replaces
compare_cat "USERS.BBS" "USERLIST CITY SECURITY CALLS" "$ktool USERLIST CITY SECURITY CALLS"
compare_cat "USERS.BBS KUSERS.BBS" "USERLIST CITY SECURITY CALLS" "$ktool USERLIST CITY SECURITY CALLS"
compare_cat "USERS.BBS" "FINDUSERS /S10" "$ktool FINDUSERS /S10"
compare_cat "USERS.BBS KUSERS.BBS" "SEARCHUSERS SMITH" "$ktool SEARCHUSERS SMITH"
compare_cat "USERS.BBS KUSERS.BBS" "ALIAS" "$ktool ALIAS"
compare "cat+cp+sync+mv" \
  "cat USERS.BBS KUSERS.BBS >/dev/null && cd TEXT && cp alias.ans .a.new && cp alias.asc .b.new && sync .a.new .b.new && mv .a.new alias.ans && mv .b.new alias.asc" \
  "ALIAS" "$ktool ALIAS"
compare_cat "SYSINFO.BBS USERS.BBS MSGBASE/MSGINFO.BBS" "INFO" "$ktool INFO"
compare_cat "BOARDS.BBS MSGBASE/MSGHDR.BBS MSGBASE/LASTREAD.BBS" "BOARDS" "$ktool BOARDS"

echo
echo "User and system reports on a 32,000-user base, BOARDS on 60,000 messages"
echo "(median times; ratio = command / reference; target: each within 3x cat of the files it reads)"
cat "$results"
