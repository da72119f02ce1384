#!/bin/sh
# Sets up everything, builds ktool, creates the demo BBS in demo-bbs/ and runs
# its nightly maintenance script on it.
set -eu
cd "$(dirname "$0")"
sh scripts/build.sh
build/make_demo_bbs demo-bbs
# The demo's program directory (C:\KTOOL) holds the help file and the upgrade rules.
cp help/ktool.h01 demo-bbs/KTOOL/
KBBS_DRIVES="C=$(pwd)/demo-bbs" KBBS='C:\BBS' TMP='C:\BBS\TEMP' KTOOL_HOME="$(pwd)/demo-bbs/KTOOL/" \
  build/ktool AUTO 'C:\BBS\NIGHTLY.KTS'
