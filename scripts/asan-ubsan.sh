#!/usr/bin/env bash
# Every test program under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of
# its own; not part of the normal test run. Arguments go to ctest (e.g. -R core -E slow);
# KALVO_ASAN_TARGETS builds only the targets named (e.g. "kalvo test_core"), KALVO_JOBS jobs.
# Exits non-zero when a test fails or any process of the run reported a finding.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KALVO_ASAN_BUILD_DIR:-$here/build-asan}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_TEST_TIMEOUT=900 \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=()
for t in ${KALVO_ASAN_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"${KALVO_JOBS:-3}" "${targets[@]}"
source "$here/scripts/pg-test-server.sh"
source "$here/scripts/pop3-test-server.sh"
source "$here/scripts/cups-test-server.sh"
pg_test_start
pop3_test_start
cups_test_start
trap 'cups_test_stop; pop3_test_stop; pg_test_stop' EXIT
# Both sanitizers' reports go to files, also those of programs the tests start, whose failure a
# test may not see and whose standard error a test may read for what the program said.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Qt and the ODBC drivers keep memory until the process ends: leaks are not what this run is for.
# Qt's web engine deletes its own objects through a base of another size on every page it closes;
# a suppression file cannot name that check, so it is off (the run's other checks stay on).
export ASAN_OPTIONS="detect_leaks=0 abort_on_error=1 new_delete_type_mismatch=0 log_path=$reports/asan log_exe_name=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 log_path=$reports/ubsan log_exe_name=1 ${UBSAN_OPTIONS:-}"
export TZ=Europe/Vienna LANG=de_AT.UTF-8 LC_ALL=de_AT.UTF-8 QT_QPA_PLATFORM=offscreen
cd "$build"
status=0
ctest --output-on-failure -j"${KALVO_JOBS:-3}" --timeout 900 "$@" || status=$?
found=0
for f in "$reports"/*; do
  [[ -e "$f" ]] || continue
  echo "=== $f"
  cat "$f"
  found=$((found + 1))
done
log="$build/Testing/Temporary/LastTest.log"
if [[ -f "$log" ]] && grep -q -e 'runtime error: ' -e 'ERROR: AddressSanitizer' "$log"; then
  grep -n -A12 -e 'runtime error: ' -e 'ERROR: AddressSanitizer' "$log"
  found=$((found + 1))
fi
if ((found > 0)); then
  echo "sanitizer findings: see above ($reports, $log)" >&2
  exit 1
fi
exit "$status"
