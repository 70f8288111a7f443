#!/usr/bin/env bash
# Builds the fuzz targets (the sanitize preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them over their corpora.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS] [RUNS]
#
# Each target first runs every input of its seed corpus (fuzz/corpus/TARGET, regressions
# included), then fuzzes for SECONDS (default 20) or RUNS executions, whichever ends first. New
# inputs it finds go to build/sanitize/fuzz-corpus/TARGET, so later runs start from them; a
# crash, hang or leak stops the run, leaves the input in build/sanitize/fuzz-artifacts/ and makes
# the script fail. Add such an input to the seed corpus once its fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

targets_all=(fuzz_log_interpreter fuzz_highlighter fuzz_date_folds fuzz_cabrillo_header
             fuzz_tqsl_station_data fuzz_eqsl_reply fuzz_cp1252)
target=${1:-all}
seconds=${2:-20}
runs=${3:--1}

if [ "$target" = all ]; then
  targets=("${targets_all[@]}")
elif printf '%s\n' "${targets_all[@]}" | grep -qx "$target"; then
  targets=("$target")
else
  echo "fuzz.sh: unknown target '$target'; one of: all ${targets_all[*]}" >&2
  exit 2
fi

scripts/bootstrap.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target "${targets[@]}"

build=build/sanitize
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"

dictionary_of() {
  case "$1" in
    fuzz_log_interpreter | fuzz_highlighter | fuzz_date_folds) echo fuzz/dict/log.dict ;;
    fuzz_cabrillo_header) echo fuzz/dict/cabrillo.dict ;;
    fuzz_tqsl_station_data) echo fuzz/dict/xml.dict ;;
    fuzz_eqsl_reply) echo fuzz/dict/eqsl.dict ;;
  esac
}

max_length_of() {
  case "$1" in
    fuzz_log_interpreter | fuzz_highlighter | fuzz_date_folds) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

failed=()
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  artifacts="$build/fuzz-artifacts"
  log="$build/fuzz-logs/$t.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  options=(-max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2560
           -max_len="$(max_length_of "$t")" -print_final_stats=1
           -artifact_prefix="$artifacts/$t-")
  dictionary=$(dictionary_of "$t")
  [ -n "$dictionary" ] && options+=(-dict="$dictionary")
  if "$build/fuzz/$t" "${options[@]}" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$t")
  fi
  # The last status line holds the coverage; the final statistics the executions.
  summary=$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -E 's/^#([0-9]+)[[:space:]]+[A-Z_]+[[:space:]]+/\1 execs, /')
  echo "$t: $status: $summary"
  if [ "$status" = FAILED ]; then
    tail -40 "$log" >&2
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]} (logs in $build/fuzz-logs, inputs in $build/fuzz-artifacts)" >&2
  exit 1
fi
