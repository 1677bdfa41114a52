#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own qtbase source, once per machine.
#
#   scripts/windows/build-qt.sh            prints the prefix of the built Qt on its last line
#
# The result is kept outside the checkout, under $ZAVLIN_CACHE_DIR (default
# /var/cache/zavlin as root, ~/.cache/zavlin otherwise), in a folder named after the Qt
# version and a hash of the options, so a second run reuses it and a change of the options
# builds afresh beside it. ZAVLIN_QT_JOBS sets the build's parallel jobs (default: nproc).
set -euo pipefail

qt_version=6.4.2
qt_source_package=qt6-base

if [ "$(id -u)" -eq 0 ]; then
  cache_root=${ZAVLIN_CACHE_DIR:-/var/cache/zavlin}
else
  cache_root=${ZAVLIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zavlin}
fi

# The Wacom tablet header is stripped from Debian's tarball, so tablet events stay off; the
# Windows platform plugin of this version does not compile without OpenGL, so it stays on;
# Direct2D stays on too, since the Windows print engine links its DirectWrite font engine.
# Only what the program and its tests use is built.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_opengl=ON
  -DFEATURE_icu=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_printsupport=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
)
here="$(cd "$(dirname "$0")" && pwd)"
# The toolchain file is part of the key: Qt records it and every program built against it
# uses it again.
options_key=$( (printf '%s\n' "${qt_options[@]}" "with Debian's patches"
                cat "$here/mingw64-toolchain.cmake") \
  | sha256sum | cut -c1-12)
prefix="$cache_root/qt-$qt_version-mingw64-$options_key"

if [ -f "$prefix/.complete" ]; then
  echo "Cross Qt $qt_version: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$qt_version-$options_key"
mkdir -p "$work"
source_dir="$work/qtbase-src"

if [ ! -f "$source_dir/CMakeLists.txt" ]; then
  # A private apt list with the deb-src entry of the same archive, so the machine's own
  # sources stay as they are.
  apt_dir="$work/apt"
  mkdir -p "$apt_dir/lists/partial" "$work/download"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      grep -q 'debian' "$f" || continue
      sed -e 's/^Types: deb$/Types: deb-src/' "$f"
    done
  } >"$apt_dir/debian-src.sources"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
  else
    : >"$apt_dir/sources.list"
  fi
  apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Debug::NoLocking=1"
  )
  echo "Cross Qt $qt_version: fetching Debian's $qt_source_package source" >&2
  apt-get "${apt_opts[@]}" -qq update
  (cd "$work/download" && apt-get "${apt_opts[@]}" -qq source --download-only "$qt_source_package")
  orig=$(ls "$work/download"/qt6-base_"$qt_version"*.orig.tar.* | head -1)
  debian=$(ls "$work/download"/qt6-base_"$qt_version"*.debian.tar.* | head -1)
  rm -rf "$source_dir.tmp" && mkdir -p "$source_dir.tmp"
  tar -xf "$orig" -C "$source_dir.tmp" --strip-components=1
  # Debian's own patches (its security fixes among them), in the order of its series.
  tar -xf "$debian" -C "$source_dir.tmp"
  grep -v '^\s*\(#\|$\)' "$source_dir.tmp/debian/patches/series" | while read -r patch_name; do
    patch -d "$source_dir.tmp" -p1 -s <"$source_dir.tmp/debian/patches/$patch_name"
  done
  mv "$source_dir.tmp" "$source_dir"
fi

jobs=${ZAVLIN_QT_JOBS:-$(nproc)}
build_dir="$work/build"
# Qt remembers the toolchain file's path, so the copy it is given lives beside the built Qt,
# not in a checkout that may be gone by the next build.
mkdir -p "$prefix"
toolchain="$prefix/mingw64-toolchain.cmake"
cp "$here/mingw64-toolchain.cmake" "$toolchain"
echo "Cross Qt $qt_version: building with $jobs jobs into $prefix" >&2
start=$(date +%s)
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${qt_options[@]}" >"$work/configure.log" 2>&1 \
  || { tail -40 "$work/configure.log" >&2; exit 1; }
cmake --build "$build_dir" --parallel "$jobs" >"$work/build.log" 2>&1 \
  || { tail -40 "$work/build.log" >&2; exit 1; }
cmake --install "$build_dir" >"$work/install.log" 2>&1 \
  || { tail -40 "$work/install.log" >&2; exit 1; }
# Qt's Russian texts are the same files on every system: Debian's go beside the cross Qt,
# where a build against it looks for them.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$prefix/translations/"
echo "built in $(( $(date +%s) - start )) s with $jobs jobs" >"$prefix/.complete"
rm -rf "$build_dir"
echo "Cross Qt $qt_version: $(cat "$prefix/.complete")" >&2
echo "$prefix"
