#!/bin/sh
# Configures and builds in build/: with --demo only what the demo needs (ktool,
# nodmsg and the demo generator); otherwise everything, the tests and the
# benchmarks too (--tests and --bench also install what they need).
set -eu
cd "$(dirname "$0")/.."
sh scripts/ensure-packages.sh "$@"
sh scripts/check-writable.sh build
targets=""
what="ktool, nodmsg, the demo generator, the tests and the benchmarks"
if [ "${1:-}" = "--demo" ]; then
  targets="--target ktool nodmsg make_demo_bbs"
  what="ktool, nodmsg and the demo generator"
fi
[ -e build/build.ninja ] || echo "Building $what in build/ (the first build takes some minutes) ..."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# shellcheck disable=SC2086
cmake --build build $targets
