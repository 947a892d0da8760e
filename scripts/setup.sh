#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian machine.
set -euo pipefail
pkgs=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      clang-14 libclang-rt-14-dev qt6-base-dev libinih-dev locales
      nlohmann-json3-dev  # the check tests parse its JSON output
      xvfb openbox   # a real X display and window manager for the end-to-end tests
      desktop-file-utils dpkg-dev  # the installation test: .desktop check, the Debian package
      git)  # the diff test runs git diff with the programs' --dump as textconv
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
