#!/bin/sh
# Installs the Debian packages that building and testing ktool need, when they
# are missing (through sudo when not run as root).
set -eu

PACKAGES="g++ cmake ninja-build libgtest-dev libncurses-dev"
if [ "${1:-}" = "--bench" ]; then PACKAGES="$PACKAGES hyperfine"; fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
