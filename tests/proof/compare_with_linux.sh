#!/usr/bin/env bash
# The five register files written by the Windows build (under Wine) and by the Linux build,
# from the same table, must be the same to the byte.
#   compare_with_linux.sh LINUX_WRITER WINE_RUN WINDOWS_WRITER
set -euo pipefail
linux_writer=$1 wine_run=$2 windows_writer=$3
work=$(mktemp -d /tmp/zavlin-five-files-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"
(cd "$work/linux" && QT_QPA_PLATFORM=offscreen "$linux_writer")
(cd "$work/windows" && QT_QPA_PLATFORM=offscreen "$wine_run" "$windows_writer")
passed=0 failed=0
for name in base.dat font.dat color.dat kvit.dat garant.dat; do
  if [ ! -f "$work/windows/$name" ] || [ ! -f "$work/linux/$name" ]; then
    echo "FAIL $name: not written by both builds"; failed=$((failed + 1))
  elif cmp -s "$work/linux/$name" "$work/windows/$name"; then
    echo "PASS $name: $(stat -c %s "$work/linux/$name") bytes, the same"; passed=$((passed + 1))
  else
    echo "FAIL $name: the builds wrote different bytes"
    cmp -l "$work/linux/$name" "$work/windows/$name" | head -5 || true
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
