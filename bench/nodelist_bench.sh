#!/usr/bin/env bash
# Times the nodelist commands on a nodelist of real size (about 5.6 MB, 141,000
# lines, standard comma-separated format) against cat of the file they read,
# measured in the same run, and prints each as a ratio to it:
#   NODE2BBS 2:0 (the whole of zone 2: about 38,000 systems into a 13 MB
#     BBS list, flushed to disk before it replaces the old one)
#                    vs cat NODELIST.351, and vs awk extracting the same fields
#                    (system, sysop, phone, baud, the net/node address of each
#                    plain node of zone 2) to standard output;
#   NODENEWS 5       vs cat NODELIST.351 (it reads the head of the nodelist and
#                    posts its news block: one POST into the message base).
# The files are in the file cache for every command (warm-up runs). Output goes
# to standard output, which hyperfine discards, as the references' does.
#
# Usage: bench/nodelist_bench.sh [BUILD_DIR]   (default: build beside this script)
# Needs hyperfine (Debian package "hyperfine").
set -euo pipefail

bench_name=nodelist
source "$(dirname "$0")/bench_setup.sh"

drive="$work/c"
"$generator" "$drive" >&2
nodelist="$drive/NODELIST/NODELIST.351"

export KBBS_DRIVES="C=$drive"
export KBBS='C:\BBS'
export TMP='C:\TEMP'
export KTOOL_HOME="$build"

results="$work/results.txt"
compare() {  # REFERENCE_NAME REFERENCE NAME COMMAND
  local csv="$work/$RANDOM.csv"
  run_hyperfine --style basic --warmup 3 --min-runs 15 --export-csv "$csv" \
    -n "$1" "$2" -n "$3" "$4" >&2
  ratio_line "$csv" "$3" "$1"
}

extract='$1 == "Zone" { z = ($2 == "2") } z && ($1 == "Host" || $1 == "Region") { n = $2 }
  z && $1 == "" && n != "" { print $3, $5, $6, $7, n "/" $2 }'
node2bbs="cd $drive/WORK && $ktool NODE2BBS 2:0"
compare "cat NODELIST.351" "cat $nodelist" "NODE2BBS 2:0" "$node2bbs"
compare "awk (the same fields)" "awk -F, '$extract' $nodelist" "NODE2BBS 2:0" "$node2bbs"
compare "cat NODELIST.351" "cat $nodelist" "NODENEWS 5" "$ktool NODENEWS 5"

echo
echo "Nodelist commands on a $(wc -l <"$nodelist")-line, $(stat -c %s "$nodelist")-byte nodelist"
echo "(median times; ratio = command / reference); target: each within 3x the reference"
cat "$results"
