#!/usr/bin/env bash
# Builds Zavlin for 64-bit Windows on Debian 12 and lays out what a shop installs:
#
#   scripts/windows/build.sh
#
#   build/windows/                      the cross build (zavlin.exe, the test programs)
#   build/windows/deploy/Zavlin/        zavlin.exe with the Qt and MinGW DLLs, the platform
#                                       and style plugins and Qt's Russian texts beside it
#   build/windows/zavlin-<v>-setup.exe  the installer (NSIS)
#   build/windows/zavlin-<v>-windows-x64.zip   the same folder for copying by hand
#
# It installs the Debian packages it needs, builds Qt for Windows once per machine
# (scripts/windows/build-qt.sh, kept outside the checkout) and a native icon maker (the icons
# are drawn during the build, on the build machine). ZAVLIN_JOBS sets the parallel jobs of
# Zavlin's own build (default 4); ZAVLIN_QT_JOBS those of Qt's. ZAVLIN_WINDOWS_QT names a
# cross-built Qt to use in place of the cached one.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
jobs=${ZAVLIN_JOBS:-4}

"$root/scripts/install-deps.sh" windows
qt_prefix=${ZAVLIN_WINDOWS_QT:-$("$root/scripts/windows/build-qt.sh" | tail -1)}

echo "== windows: the native icon maker and file writer"
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build build/default --target zavlin_make_icons zavlin_write_register_files \
  --parallel "$jobs"

echo "== windows: cross build against $qt_prefix"
"$qt_prefix/bin/qt-cmake" -S "$root" -B build/windows -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DZAVLIN_BENCH=OFF \
  -DZAVLIN_HOST_MAKE_ICONS="$root/build/default/tools/zavlin_make_icons" \
  -DZAVLIN_HOST_FILE_WRITER="$root/build/default/tests/proof/zavlin_write_register_files" \
  >/dev/null
cmake --build build/windows --parallel "$jobs"

"$root/scripts/windows/deploy.sh" "$qt_prefix" build/windows
