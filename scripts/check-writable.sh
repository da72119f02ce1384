#!/bin/sh
# Usage: sh scripts/check-writable.sh DIRECTORY
# Stops with one line saying how to fix it when DIRECTORY (or, when it does not
# exist yet, the directory that will hold it) has something the user running
# this cannot write: typically a build/ or demo-bbs/ left by a run as root.
set -eu

target="$1"
if [ -e "$target" ]; then
  # `cmake --install` run as root leaves install_manifest.txt behind; the
  # build never writes it, so it does not stand in the way.
  blocked="$(find "$target" -path "$target/install_manifest.txt" -prune -o \( ! -writable -o ! -readable \) -print -quit 2>/dev/null | head -n 1)"
else
  parent="$(dirname "$target")"
  [ -w "$parent" ] && blocked="" || blocked="$parent"
  target="$parent"
fi
[ -z "$blocked" ] && exit 0

where="$(cd "$target" && pwd)"
user="$(id -un)"
fix="chown -R $user: '$where'"
if command -v sudo >/dev/null 2>&1; then fix="sudo $fix"; else fix="su -c \"$fix\""; fi
echo "$blocked cannot be written by $user (left by a run as root?): run  $fix  (or remove it as root), then run this again." >&2
exit 1
