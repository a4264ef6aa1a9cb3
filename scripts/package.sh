#!/usr/bin/env bash
# Builds the Debian package as a packager does: the programs alone (no tests, so no GoogleTest)
# in build-deb/, then `cpack -G DEB`. Prints the path of kalvento_VERSION-1_ARCH.deb, which
# `sudo apt install ./kalvento_...deb` installs with its dependencies from Debian's packages.
#
#   bash scripts/package.sh                 the packager's build in build-deb/
#   bash scripts/package.sh --from build    the package of a build already made (CI: the programs
#                                           the suite has just tested, no second build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KALVO_DEB_BUILD_DIR:-$here/build-deb}"
if [ "${1:-}" = --from ]; then
  build="$(cd "${2:?a configured build folder}" && pwd)"
  [ -f "$build/CMakeCache.txt" ] || { echo "no configured build in $build" >&2; exit 1; }
  cmake --build "$build" -j"${KALVO_BUILD_JOBS:-$(nproc)}" --target kalvo_programs >&2
else
  jobs="${KALVO_BUILD_JOBS:-$(nproc)}"
  werror=OFF
  [ -n "${KALVO_WARNINGS_AS_ERRORS:-}" ] && [ "${KALVO_WARNINGS_AS_ERRORS}" != 0 ] && werror=ON
  # Release without debug information, at Debian's -O2 (GCC 12's -O3 warns falsely of overlaps).
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DKALVO_BUILD_TESTS=OFF \
    -DKALVO_WARNINGS_AS_ERRORS="$werror" >/dev/null
  cmake --build "$build" -j"$jobs" >&2
fi
rm -f "$build"/kalvento_*.deb
(cd "$build" && cpack -G DEB >&2)
shopt -s nullglob
debs=("$build"/kalvento_*.deb)
if [ "${#debs[@]}" -ne 1 ]; then
  echo "cpack wrote no package in $build" >&2
  exit 1
fi
echo "${debs[0]}"
