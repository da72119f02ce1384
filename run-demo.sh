#!/bin/sh
# Sets up everything, builds ktool, creates the demo BBS in demo-bbs/ and runs
# its nightly maintenance script on it.
set -eu
cd "$(dirname "$0")"
sh scripts/build.sh --demo
sh scripts/check-writable.sh demo-bbs
build/make_demo_bbs demo-bbs
# The demo's program directory (C:\KTOOL) holds the help files and the upgrade rules.
cp help/ktool.h01 help/ktool.h02 demo-bbs/KTOOL/
# ktool.env maps drive C to demo-bbs/ and drive D (the CD-ROM) to demo-bbs/CDROM.
. ./demo-bbs/ktool.env
# The nightly event runs in the BBS directory, as on the BBS machine: NODE2BBS
# writes the BBS list into the directory it runs in.
cd demo-bbs/BBS
../../build/ktool AUTO 'C:\BBS\NIGHTLY.KTS'
cd ../..
cat <<TEXT

The menu front end on the demo BBS, in a terminal of at least 80 x 25:

    cd '$(pwd)' && sh -c '. ./demo-bbs/ktool.env && exec build/ktool'

(a shell of its own, since ktool.env sets TMP to a DOS path). Arrows, PgUp/PgDn, Home/End,
Enter and an item's first letter choose; Esc goes back; F1 is help; Alt+Q leaves at once.
TEXT
