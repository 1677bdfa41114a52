#!/usr/bin/env bash
# Builds the program and saves a picture of each of its ten windows, opened on a sample
# register, and of the receipt it prints, under docs/screenshots/ (for the README).
# Needs a display; without one it makes a virtual one with xvfb-run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" default >/dev/null

out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf -- "$work"' EXIT
mkdir -p -- "$work/register" "$work/pictures" "$work/runtime" "$out"
chmod 700 -- "$work/runtime"

driver=("$root/build/default/tools/zavlin_screenshots" "$work/pictures")
if [ -z "${DISPLAY:-}" ]; then
  driver=(xvfb-run -a -s "-screen 0 1280x1024x24" "${driver[@]}")
fi
# The sample register is written into an empty scratch folder, never into a real one.
(cd -- "$work/register" &&
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "${driver[@]}")

# The printed receipt: its first page, trimmed to the printed part with a white margin.
if [ -f "$work/pictures/receipt.pdf" ]; then
  pdftoppm -png -r 120 -f 1 -l 1 -singlefile -- "$work/pictures/receipt.pdf" "$work/receipt-page"
  convert "$work/receipt-page.png" -trim +repage -bordercolor white -border 24 -strip \
    "$work/pictures/receipt.png"
  rm -f -- "$work/pictures/receipt.pdf"
fi

# The exported register opened as a table: LibreOffice Calc, when it is installed, imports the
# file as a spreadsheet in a Russian locale would (";" between cells, UTF-8) and prints the sheet.
if [ -f "$work/pictures/register.csv" ]; then
  if command -v soffice >/dev/null; then
    soffice --headless "-env:UserInstallation=file://$work/office" \
      --infilter="CSV:59,34,76,1" --convert-to pdf --outdir "$work" \
      "$work/pictures/register.csv" >/dev/null 2>&1
    pdftoppm -png -r 110 -f 1 -l 1 -singlefile -- "$work/register.pdf" "$work/csv-page"
    # The page's foot ("Page 1") goes, so the picture trims to the table.
    convert "$work/csv-page.png" -gravity South -chop 0x120 -trim +repage \
      -bordercolor white -border 16 -strip \
      "$work/pictures/csv_as_table.png"
  elif [ -f "$out/csv_as_table.png" ]; then
    echo "soffice (LibreOffice Calc) is not installed: csv_as_table.png is kept as it was"
    cp -- "$out/csv_as_table.png" "$work/pictures/"
  fi
  rm -f -- "$work/pictures/register.csv"
fi

rm -f -- "$out"/*.png
mv -- "$work/pictures"/*.png "$out/"
echo "Pictures in $out:"
ls -- "$out"
