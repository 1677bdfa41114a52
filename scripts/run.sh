#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the register folder
# ./register-data, where it keeps its five files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" default

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to show the program's window on." >&2
  echo "Run it inside a desktop session, or on a virtual display:" >&2
  echo "  xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

mkdir -p "$root/register-data"
cd "$root/register-data"
echo "Register folder: $root/register-data"
exec "$root/build/default/app/zavlin"
