#!/usr/bin/env bash
# Lays out the Windows program folder from a cross build and packs it, as an installer and as
# a zip:   scripts/windows/deploy.sh QT_PREFIX BUILD_DIR
# The DLLs are found by following zavlin.exe's imports (and those of the plugins) through
# the cross Qt and the MinGW runtime, so nothing is copied that the program does not load.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
qt_prefix=$1
build=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
folder="$build/deploy/Zavlin"
rm -rf "$build/deploy"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"

gxx=x86_64-w64-mingw32-g++-posix
dll_dirs=("$qt_prefix/bin" "$(dirname "$($gxx -print-file-name=libstdc++-6.dll)")"
          "$(dirname "$($gxx -print-file-name=libwinpthread-1.dll)")")

cp "$build/app/zavlin.exe" "$folder/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
# Qt's own dialogs (print, font, colour) in Russian; the program looks in translations\.
qm=/usr/share/qt6/translations/qtbase_ru.qm
[ -f "$qm" ] || { echo "missing $qm (Debian: qt6-translations-l10n)" >&2; exit 1; }
cp "$qm" "$folder/translations/"

# Every DLL the program and its plugins import that is not part of Windows itself.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder/zavlin.exe" "$folder/platforms/qwindows.dll" "$folder/styles/qwindowsvistastyle.dll")
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for name in $(imports "$file"); do
    [ -f "$folder/$name" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$name" ]; then
        cp "$dir/$name" "$folder/"
        pending+=("$folder/$name")
        break
      fi
    done
  done
done
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

echo "== windows: installer and portable zip"
installer="$build/zavlin-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DOUTFILE="$installer" \
  -DICON="$build/tools/icons/zavlin.ico" "$root/packaging/windows/zavlin.nsi"
zip_file="$build/zavlin-$version-windows-x64.zip"
rm -f "$zip_file"
(cd "$build/deploy" && zip -q -r -X "$zip_file" Zavlin)
ls -l "$installer" "$zip_file" | awk '{print $5, $9}'
