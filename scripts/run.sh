#!/usr/bin/env bash
# Installs, builds and starts kalvo on a fresh per-user data folder seeded from the start data.
# Packages are installed with root rights; the build and the program run as the caller.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# A bare environment (env -i) has no HOME; the program and its tests keep their files there.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
source "$here/scripts/as-user.sh"
[ -n "${KALVO_DEPS_DONE:-}" ] || bash "$here/scripts/install-deps.sh" run
continue_as_user "$0" "$@"
bash "$here/scripts/build.sh" programs
build="${KALVO_BUILD_DIR:-$here/build}"
cd "$HOME"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec bash "$here/scripts/invoice-without-display.sh" "$@"
fi
exec "$build/bin/kalvo" "$@"
