#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# Safe to run again: it asks apt only for what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libcrypt-dev libedit-dev
  libcairo2-dev libpango1.0-dev fonts-noto-cjk libxlsxwriter-dev
  poppler-utils unzip sqlite3
  qt6-base-dev qt6-svg-dev libpoppler-qt6-dev qt6-translations-l10n
  xvfb openbox x11-utils xdotool
  libpq-dev postgresql-15 postgresql-common
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
