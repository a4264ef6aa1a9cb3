# Sourced by the test script: a throw-away PostgreSQL server on 127.0.0.1, run as the postgres user
# when started as root (PostgreSQL refuses to run as root), else as the caller. Exports
# KALVO_PG_PORT and the connection settings the tests read.
pg_test_start() {
  local bindir
  bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
  if [ -z "$bindir" ]; then echo "PostgreSQL not installed: its tests are skipped"; return 0; fi
  export KALVO_PG_DIR="$(mktemp -d /tmp/kalvo-pg.XXXXXX)"
  # As root the server runs as postgres; a user's runs as that user in the user's own folder.
  [ "$(id -u)" -eq 0 ] && chown postgres "$KALVO_PG_DIR"
  export KALVO_PG_PORT="${KALVO_PG_PORT:-55432}"
  local run=(runuser -u postgres --)
  [ "$(id -u)" -ne 0 ] && run=()
  # The encoding and locale are given, not inherited: a bare environment would make the cluster
  # SQL_ASCII with the C locale, where ILIKE folds no umlauts. The server runs from its own
  # folder, since the postgres user may not enter the caller's.
  (cd "$KALVO_PG_DIR" &&
    "${run[@]}" "$bindir/initdb" -D "$KALVO_PG_DIR/data" -U postgres -A trust -E UTF8 \
      --locale=de_AT.UTF-8 >/dev/null &&
    "${run[@]}" "$bindir/pg_ctl" -D "$KALVO_PG_DIR/data" -l "$KALVO_PG_DIR/log" -w -t 30 \
      -o "-c listen_addresses=127.0.0.1 -p $KALVO_PG_PORT -k $KALVO_PG_DIR -c fsync=off" start >/dev/null)
  export KALVO_PG_BINDIR="$bindir" KALVO_PG_HOST=127.0.0.1 KALVO_PG_USER=postgres
}
pg_test_stop() {
  [ -n "${KALVO_PG_DIR:-}" ] || return 0
  local run=(runuser -u postgres --)
  [ "$(id -u)" -ne 0 ] && run=()
  (cd "$KALVO_PG_DIR" && "${run[@]}" "$KALVO_PG_BINDIR/pg_ctl" -D "$KALVO_PG_DIR/data" -m immediate stop) \
    >/dev/null 2>&1 || true
  rm -rf "$KALVO_PG_DIR"
}
