#!/bin/sh
# Sets up everything, builds ktool, creates the demo BBS in demo-bbs/ and runs
# its nightly maintenance script on it.
set -eu
cd "$(dirname "$0")"
sh scripts/build.sh
build/make_demo_bbs demo-bbs
KBBS_DRIVES="C=$(pwd)/demo-bbs" KBBS='C:\BBS' TMP='C:\BBS\TEMP' build/ktool AUTO 'C:\BBS\NIGHTLY.KTS'
