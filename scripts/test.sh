#!/usr/bin/env bash
# Installs, builds and runs every test; starts a PostgreSQL server on 127.0.0.1 for the shared-store
# tests, a POP3 server on 127.0.0.1 for the mailbox tests and a CUPS scheduler for the printer tests.
# Packages are installed with root rights; the build and the tests run as the caller.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# A bare environment (env -i) has no HOME; the program and its tests keep their files there.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
source "$here/scripts/as-user.sh"
[ -n "${KALVO_DEPS_DONE:-}" ] || bash "$here/scripts/install-deps.sh" test
continue_as_user "$0" "$@"
# A user's PATH on Debian has no sbin, where the test servers (dovecot, cupsd, lpadmin) live.
case ":$PATH:" in *:/usr/sbin:*) ;; *) export PATH="$PATH:/usr/sbin:/sbin" ;; esac
bash "$here/scripts/build.sh" all
build="${KALVO_BUILD_DIR:-$here/build}"
source "$here/scripts/pg-test-server.sh"
source "$here/scripts/pop3-test-server.sh"
source "$here/scripts/cups-test-server.sh"
# The run's temporary files in one folder of its own, gone with it whatever the tests left (a
# test program that crashed cannot remove its own).
run_tmp="$(mktemp -d "${TMPDIR:-/tmp}/kalvo-tests-XXXXXX")"
ctest_group=""
finish() {
  # Whatever a test started and left running ends with the run: the tests run in a process group
  # of their own.
  if [ -n "$ctest_group" ]; then
    kill -TERM -- "-$ctest_group" 2>/dev/null || true
    sleep 0.5
    kill -KILL -- "-$ctest_group" 2>/dev/null || true
  fi
  cups_test_stop; pop3_test_stop; pg_test_stop
  rm -rf "$run_tmp"
}
trap finish EXIT
pg_test_start
pop3_test_start
cups_test_start
export TZ=Europe/Vienna LANG=de_AT.UTF-8 LC_ALL=de_AT.UTF-8 QT_QPA_PLATFORM=offscreen
export TMPDIR="$run_tmp"
cd "$build"
# setsid: a new process group whose id is ctest's pid.
setsid ctest --output-on-failure -j"${KALVO_TEST_JOBS:-$(nproc)}" --timeout 300 "$@" &
ctest_group=$!
rc=0
wait "$ctest_group" || rc=$?
exit "$rc"
