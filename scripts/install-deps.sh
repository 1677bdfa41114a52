#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing.
#   scripts/install-deps.sh            what the Debian build and its tests need
#   scripts/install-deps.sh windows    that, and what the Windows build, its tests under Wine
#                                      and its installer need
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev
  fonts-liberation
  xvfb xauth
  poppler-utils
  file lintian desktop-file-utils
  clang libclang-rt-14-dev
  cups printer-driver-cups-pdf
  libsqlite3-dev
  locales
  # The CSV tests read the exported files back with Python's own csv module.
  python3
)
if [ "${1:-}" = "windows" ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64
    nsis zip xz-utils patch
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run again." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
# env, because sudo does not pass the caller's environment on.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
