#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# With CI=true it also runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# gives every fuzzer a bounded run, and builds the Windows program and runs its suite under
# Wine (scripts/windows/test.sh); ZAVLIN_WINDOWS=1 adds that last stage to a plain run too
# (a first one builds Qt for Windows, see the README). The plain suite runs last so its
# summary ends the log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" default

failed=()
if [ "${CI:-}" = "true" ]; then
  jobs=${ZAVLIN_CI_JOBS:-$(nproc)}
  fuzz_seconds=${ZAVLIN_FUZZ_SECONDS:-60}

  echo "== sanitize: build and whole test suite"
  if cmake --preset sanitize >/dev/null && cmake --build --preset sanitize --parallel "$jobs"; then
    ctest --preset sanitize || failed+=("sanitize test suite")
  else
    failed+=("sanitize build")
  fi

  echo "== fuzz: build and ${fuzz_seconds} s per fuzzer"
  if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz --parallel "$jobs"; then
    "$root/scripts/run-fuzzers.sh" "$root/build/fuzz" "$fuzz_seconds" || failed+=("fuzzers")
  else
    failed+=("fuzz build")
  fi
fi

if [ "${CI:-}" = "true" ] || [ "${ZAVLIN_WINDOWS:-}" = "1" ]; then
  echo "== windows: cross build, installer and whole test suite under Wine"
  ZAVLIN_JOBS=${ZAVLIN_WINDOWS_JOBS:-4} "$root/scripts/windows/test.sh" \
    || failed+=("windows build or test suite")
fi

echo "== default: whole test suite"
ctest --preset default || failed+=("default test suite")

if [ ${#failed[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
