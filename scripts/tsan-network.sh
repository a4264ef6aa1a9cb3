#!/usr/bin/env bash
# The multi-user link's tests under ThreadSanitizer, in a build folder of their own.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KALVO_TSAN_BUILD_DIR:-$here/build-tsan}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j"${KALVO_JOBS:-3}" --target test_network NetRelayBench
export TZ=Europe/Vienna QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build/bin/test_network" "$@"
"$build/bin/NetRelayBench"
