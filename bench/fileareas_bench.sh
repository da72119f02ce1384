#!/usr/bin/env bash
# Times the file-area commands on 200 areas of 1,000 entries and one of 20,000
# against a reference measured in the same run, and prints each as a ratio to it:
#   FDCOUNT, SCOUNT (5,000 sends since the last marker)
#                      vs cat of the log and of every list
#   SORTFILES ALL      vs cat of every list
#   PACKFILES ALL, ADDFILES ALL
#                      vs cat of every list and ls -f of every download directory
#   HURL of 7 files (about 4 MB) from one area of 1,000 entries to another
#                      vs cat of both lists and a flushed copy of the files
# Every run starts from the lists and logs as generated (restored with
# --prepare and flushed to disk, so that no run pays for writing them out).
#
# Usage: bench/fileareas_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (sh scripts/ensure-packages.sh --bench).
set -euo pipefail

bench_name=fileareas
source "$(dirname "$0")/bench_setup.sh"

"$generator" "$work" >&2
drive="$work/C"
file_areas_of "$drive"
fdlog="$drive/LOGS/FD.LOG"
kbbslog="$drive/LOGS/KBBS.LOG"
# The files HURL moves, named by its wildcards; none of them is in the destination.
hurled=$(cd "$drive/FILES/AREA001" && ls GAME1* UTIL1*)
# The lists and logs that the commands change, as generated, and the files HURL moves.
(cd "$work" && tar -cSf pristine.tar C/LOGS C/FILES/*/FILES.BBS $(printf ' C/FILES/AREA001/%s' $hurled))
restore="tar -xf $work/pristine.tar -C $work && (cd $drive/FILES/AREA002 && rm -f $(echo $hurled)) && sync"

results="$work/results.txt"
compare() {  # NAME REFERENCE_NAME REFERENCE COMMAND
  # The names hold no comma: the CSV is split at commas.
  local name="$1" reference_name="$2" reference="$3" command="$4" csv="$work/$RANDOM.csv"
  run_hyperfine --style basic --warmup 2 --min-runs 10 --prepare "$restore" --export-csv "$csv" \
    -n "$reference_name" "$reference" -n "$name" "$command" >&2
  ratio_line "$csv" "$name" "$reference_name"
}

export KBBS_DRIVES="C=$drive" KBBS="$drive/BBS" KTOOL_HOME="$build"
compare "FDCOUNT" "cat log+lists" "cat $fdlog$lists" "$ktool FDCOUNT 'C:\LOGS\FD.LOG'"
compare "SCOUNT" "cat log+lists" "cat $kbbslog$lists" "$ktool SCOUNT 'C:\LOGS\KBBS.LOG'"
compare "SORTFILES ALL" "cat lists" "cat$lists" "$ktool SORTFILES ALL"
compare "PACKFILES ALL" "cat lists+ls -f dirs" "cat$lists; ls -f$directories" "$ktool PACKFILES ALL"
compare "ADDFILES ALL" "cat lists+ls -f dirs" "cat$lists; ls -f$directories" "$ktool ADDFILES ALL"
hurl_copy="cd $drive/FILES/AREA001 && cat FILES.BBS ../AREA002/FILES.BBS >/dev/null && cp --sparse=never $(echo $hurled) ../AREA002/ && sync -d $(printf ' ../AREA002/%s' $hurled)"
compare "HURL 7 files" "cat lists+cp+sync" "$hurl_copy" "$ktool HURL 'AREA001\\GAME1*.* UTIL1*.* AREA002'"

echo
echo "File-area commands, 200 areas of 1,000 entries and one of 20,000, 5,000 sends"
echo "(median times; ratio = command / reference; target: every ratio within 3)"
cat "$results"
