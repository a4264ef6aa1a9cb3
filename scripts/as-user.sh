# Sourced by the run and test scripts: started through sudo, they go on as the user who asked
# once the packages are in, so the build folder and the data folder belong to that user.
# KALVO_DEPS_DONE tells the second start that the packages are in.
continue_as_user() {
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    exec runuser -u "$SUDO_USER" -- env KALVO_DEPS_DONE=1 bash "$@"
  fi
}
