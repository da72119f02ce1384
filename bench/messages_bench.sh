#!/usr/bin/env bash
# Times the message commands on a 60,000-message base against cat of the files
# each command must read, measured in the same run, and prints the ratios:
#   TWIT with a From filter    vs cat MSGHDR.BBS MSGIDX.BBS MSGINFO.BBS
#                              (a heavy twit: 2% of the base, and a filter that
#                              matches nothing: the cost of the scan alone)
#   TWIT with a MsgId filter   vs cat of those and MSGTXT.BBS (2% of the base, and
#                              a filter that matches nothing)
#   CLEANMSG                   vs cat MSGHDR.BBS, on the base as generated (35%
#                              of the subjects hold "Re:") and on the base after
#                              one CLEANMSG (a nightly run)
#   100 POSTs                  vs 100 cats of the text file and MSGINFO.BBS,
#                              into a 100-message and into the large base
# Every run starts from the same base (restored with --prepare). The bases'
# configurations hold DOS paths (C:\BBS\MSGBASE), drive C mapped to the base.
#
# Usage: bench/messages_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (Debian package "hyperfine").
set -euo pipefail

bench_name=messages
source "$(dirname "$0")/bench_setup.sh"

"$generator" "$work/large" 60000
"$generator" "$work/small" 100
files="MSGINFO.BBS MSGIDX.BBS MSGHDR.BBS MSGTXT.BBS MSGTOIDX.BBS"
for base in large small; do cp -a "$work/$base/BBS/MSGBASE" "$work/$base/pristine"; done
# The same large base after one CLEANMSG: what a nightly run finds.
cp -a "$work/large/BBS/MSGBASE" "$work/large/cleaned"
KBBS_DRIVES="C=$work/large" KBBS="$work/large/BBS" "$ktool" CLEANMSG >/dev/null </dev/null
cp "$work/large/BBS/MSGBASE/"* "$work/large/cleaned/"
cp "$work/large/pristine/"* "$work/large/BBS/MSGBASE/"

restore() {  # BASE [COPY]: a command that puts the five files of the copy back
  local script="$work/restore-$1-${2:-pristine}.sh" name
  {
    for name in $files; do echo "cp $work/$1/${2:-pristine}/$name $work/$1/BBS/MSGBASE/$name"; done
    echo "sync"  # no write-back of the copies while a command is timed
  } >"$script"
  echo "sh $script"
}
msgbase="$work/large/BBS/MSGBASE"
posts() {  # 100 POSTs into the base $1
  echo "for i in \$(seq 100); do KBBS_DRIVES=C=$work/$1 KBBS=$work/$1/BBS $ktool POST 1 $work/$1/post.txt All Harold_Finch Maintenance_done; done"
}
cats() {  # what 100 POSTs must read
  echo "for i in \$(seq 100); do cat $work/$1/post.txt $work/$1/BBS/MSGBASE/MSGINFO.BBS; done"
}


# One comparison: NAME, SHELL (-N for none, "" for sh), PREPARE, REFERENCE, COMMAND.
results="$work/results.txt"
compare() {
  local name="$1" shell="$2" prepare="$3" reference="$4" command="$5" csv="$work/$RANDOM.csv"
  run_hyperfine $shell --style basic --warmup 3 --min-runs 20 --prepare "$prepare" --export-csv "$csv" \
    -n reference "$reference" -n command "$command" >&2
  ratio_line "$csv" "$name" cat 2
}

export KBBS="$work/large/BBS" KBBS_DRIVES="C=$work/large"  # the large base is drive C
compare "TWIT /FSPAMMER (From)" -N "$(restore large)" \
  "cat $msgbase/MSGHDR.BBS $msgbase/MSGIDX.BBS $msgbase/MSGINFO.BBS" \
  "$ktool TWIT /FSPAMMER"
compare "TWIT /FNOBODY (From, no match)" -N "$(restore large)" \
  "cat $msgbase/MSGHDR.BBS $msgbase/MSGIDX.BBS $msgbase/MSGINFO.BBS" \
  "$ktool TWIT /FNOBODY"
compare "TWIT /I1:666/13 (MsgId)" -N "$(restore large)" \
  "cat $msgbase/MSGHDR.BBS $msgbase/MSGIDX.BBS $msgbase/MSGINFO.BBS $msgbase/MSGTXT.BBS" \
  "$ktool TWIT /I1:666/13"
compare "TWIT /I9:9/9 (MsgId, no match)" -N "$(restore large)" \
  "cat $msgbase/MSGHDR.BBS $msgbase/MSGIDX.BBS $msgbase/MSGINFO.BBS $msgbase/MSGTXT.BBS" \
  "$ktool TWIT /I9:9/9"
compare "CLEANMSG (first run)" -N "$(restore large)" "cat $msgbase/MSGHDR.BBS" "$ktool CLEANMSG"
compare "CLEANMSG (headers already clean)" -N "$(restore large cleaned)" "cat $msgbase/MSGHDR.BBS" "$ktool CLEANMSG"
compare "100 x POST into 100 messages" "" "$(restore small)" "$(cats small)" "$(posts small)"
compare "100 x POST into 60000 messages" "" "$(restore large)" "$(cats large)" "$(posts large)"

echo
echo "Message commands, 60,000-message base (mean times; ratio = command / cat of what it reads):"
cat "$results"
