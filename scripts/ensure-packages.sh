#!/bin/sh
# Installs the Debian packages that building and testing ktool need, when they
# are missing: directly as root, through sudo for a user who may use it. With
# --tests also dosbox and nasm (the process tests run a real DOS node beside
# ktool), with --bench also hyperfine.
# Anyone else is told the one command to run as root, and the script stops
# with status 1.
set -eu

PACKAGES="g++ cmake ninja-build libgtest-dev libncurses-dev libasound2-dev tmux"
case "${1:-}" in
  --tests) PACKAGES="$PACKAGES dosbox nasm" ;;
  --bench) PACKAGES="$PACKAGES hyperfine" ;;
esac

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

as_root="apt-get update && apt-get install -y --no-install-recommends$missing"
explain() {
  echo "ktool needs these Debian packages:$missing" >&2
  echo "Install them as root, then run this again:  su -c '$as_root'" >&2
  exit 1
}

command -v apt-get >/dev/null 2>&1 || explain
install="DEBIAN_FRONTEND=noninteractive; export DEBIAN_FRONTEND; $as_root"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  sh -c "$install"
elif command -v sudo >/dev/null 2>&1; then
  # sudo asks for the user's password when it needs one; a user it refuses
  # gets the command for root instead.
  echo "Installing through sudo:$missing"
  sudo -v || explain
  sudo sh -c "$install"
else
  explain
fi
