#!/bin/sh
# Sets up everything, builds ktool and runs every test.
set -eu
cd "$(dirname "$0")"
sh scripts/build.sh --tests
cd build
ctest --output-on-failure -j "$(nproc)"
