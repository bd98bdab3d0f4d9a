#!/usr/bin/env bash
# Builds the libFuzzer targets, which the sanitizer preset (clang, address and undefined-behaviour
# sanitizers) builds beside its tests, and runs each for SECONDS (default 60) from its seed corpus
# in fuzz/corpus/<target>. Findings go to build/asan/fuzzing/findings/<target>; the script fails
# when any target finds one.
#   scripts/fuzz.sh 600            every target for ten minutes
#   FUZZ_TARGETS="fuzz_ListFiles" scripts/fuzz.sh 30
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/.."
seconds="${1:-60}"
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"
bash "$here/setup.sh"
cd "$root"
cmake --preset asan -DPARTY_UNITY="${PARTY_UNITY:-OFF}" >/dev/null
cmake --build --preset asan --target fuzz_all -j "$jobs"
bin="$root/build/asan/fuzz"
build="$root/build/asan/fuzzing"
mkdir -p "$build"
targets="${FUZZ_TARGETS:-$(cd "$bin" && ls fuzz_* | grep -v '\.' | sort)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for t in $targets; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds="$root/fuzz/corpus/$t"
  [ -d "$seeds" ] || seeds=""
  log="$build/$t.log"
  # -timeout: one input may take a few seconds (the profile and automation targets build a whole
  # game); longer than that is a hang and counts as a finding.
  if "$bin/$t" "$corpus" $seeds -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
       -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    echo "$t: ${seconds}s, $runs inputs, coverage $cov, nothing found"
  else
    echo "$t: FOUND A PROBLEM (see $log and $findings)"
    tail -40 "$log"
    failed=1
  fi
done
exit $failed
