#!/usr/bin/env bash
# Gives every fuzzer of a built "fuzz" preset a bounded run, all at once, starting from the
# seed corpus made by code and the committed past failures. Fails on any finding; a finding
# is kept under <build>/fuzz-findings/<parser>/ to be added to fuzz/regressions/<parser>/.
# Usage: run-fuzzers.sh [build directory] [seconds per fuzzer]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/fuzz}"
seconds="${2:-60}"

work="$build/fuzz-run"
findings="$build/fuzz-findings"
rm -rf "$work"
mkdir -p "$work" "$findings"
"$build/fuzz/zavlin_fuzz_seeds" "$work/corpus"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"

pids=()
names=()
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  parser="${name#fuzz_}"
  mkdir -p "$findings/$parser" "$root/fuzz/regressions/$parser"
  # The committed regressions come first, read only; new inputs go to the work corpus.
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$parser/" \
    "$work/corpus/$parser" "$root/fuzz/regressions/$parser" >"$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

[ ${#pids[@]} -gt 0 ] || { echo "no fuzzers in $build/fuzz"; exit 1; }

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$work/${names[$i]}.log" | grep -Eo '[0-9]+$' || echo '?')
    echo "${names[$i]}: no finding in ${seconds} s (${runs} inputs)"
  else
    failed=1
    echo "${names[$i]}: FINDING, log follows; inputs kept in $findings"
    tail -n 60 "$work/${names[$i]}.log"
  fi
done
exit $failed
