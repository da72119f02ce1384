#!/bin/sh
# Configures and builds ktool, its tests, the demo generator and the benchmarks in build/.
set -eu
cd "$(dirname "$0")/.."
sh scripts/ensure-packages.sh "$@"
sh scripts/check-writable.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
