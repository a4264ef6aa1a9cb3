#!/usr/bin/env bash
# Runs every benchmark of the build, each printing its figures beside its floor. PostgreSQL
# cases run when KALVO_PG_PORT names a server on 127.0.0.1 (scripts/pg-test-server.sh). The
# counts come from the environment (KALVO_BENCH_*, see each benchmark's head); with the defaults
# the whole run takes a few minutes; at its end the comparisons come again as one table (work,
# ours, floor, ratio and its spread, load average when measured). The benchmarks are built with
# the project (the normal build). Usage: bench/run-all.sh [BUILD_DIR]
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build}/bin"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export TZ="${TZ:-Europe/Vienna}"
# Figures with a decimal point, whatever the session's language.
export LC_NUMERIC=C
table="$(mktemp /tmp/kalvo-bench-table.XXXXXX)"
trap 'rm -f "$table"' EXIT
export KALVO_BENCH_TABLE="$table"
echo "== $(date -u '+%F %T') UTC, load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
# The floors run the engines' optimised libraries: a Debug build of ours is not like with like.
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "${1:-$here/build}/CMakeCache.txt" 2>/dev/null)"
echo "== build type: ${build_type:-unknown}"
run() {
  echo "== $1"
  shift
  if [ ! -e "$1" ]; then echo "   (not built: $(basename "$1"))"; return; fi
  "$@" 2>&1 | grep -v '^QStandardPaths' || echo "   (failed: $?)"
}
run "document store" "$bin/DocumentStoreBench"
run "overview refill" "$bin/OverviewRefillBench"
# Enter to the first row and to the settled screen over a period of many documents.
(
  export KALVO_BENCH_OVERVIEW_DOCS=200000 KALVO_BENCH_OVERVIEW_ENTER_ONLY=1
  run "overview, a period of 200000 documents" "$bin/OverviewRefillBench"
)
run "totals" "$bin/DocumentTotalsBench"
run "event log" "$bin/EventLogBench"
run "document page" "$bin/DocumentPageBench"
# The window's way to the screen and its first full paint need a display: without one, the
# start-up runs on a virtual screen of its own.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null && [ -e "$bin/startup_time" ]; then
  echo "== start-up (on a virtual screen, 1366x768)"
  xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb "$bin/startup_time" 2>&1 |
    grep -v '^QStandardPaths' || echo "   (failed: $?)"
else
  run "start-up" "$bin/startup_time"
fi
run "reports" "$bin/ReportBench"
run "profile load" "$bin/ProfileLoadBench"
run "address and product search" "$bin/search_bench"
run "messages between workstations" "$bin/NetRelayBench"
run "store through the command-line tools" "$here/bench/store_cli_floor.sh"

echo
echo "== the whole table, $(date -u '+%F %T') UTC, load now $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "| work | ours | floor | ratio (spread) | load |"
echo "|---|---|---|---|---|"
while IFS=$'\t' read -r work floor ours floorTime unit ratio spread load; do
  echo "| $work | $ours $unit | $floor: $floorTime $unit | $ratio ($spread) | $load |"
done <"$table"
