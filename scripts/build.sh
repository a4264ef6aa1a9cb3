#!/usr/bin/env bash
# Configures and builds into build/ (Release with assertions kept). "programs" builds what
# running needs (the programs, their modules and the start data); "all" (the default) adds the
# tests and benchmarks.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KALVO_BUILD_DIR:-$here/build}"
what="${1:-all}"
case "$what" in programs | all) ;; *) echo "usage: $0 [programs|all]" >&2; exit 2 ;; esac
# A folder left by an earlier build as root cannot be written by a user; cmake would only say
# "Cannot open file for write".
for f in "$build" "$build/CMakeCache.txt"; do
  if [ -e "$f" ] && [ ! -w "$f" ]; then
    echo "$f belongs to $(stat -c %U "$f"), not to $(id -un) (an earlier build as root?)." >&2
    echo "Remove it once as root, then start again: rm -rf $(printf %q "$build")" >&2
    exit 1
  fi
done
jobs="${KALVO_BUILD_JOBS:-$(nproc)}"
# CI sets KALVO_WARNINGS_AS_ERRORS=1: a compiler warning fails its build.
werror=OFF
[ -n "${KALVO_WARNINGS_AS_ERRORS:-}" ] && [ "${KALVO_WARNINGS_AS_ERRORS}" != 0 ] && werror=ON
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALVO_WARNINGS_AS_ERRORS="$werror" >/dev/null
if [ "$what" = programs ]; then
  cmake --build "$build" -j"$jobs" --target kalvo_programs
else
  cmake --build "$build" -j"$jobs"
fi
