# Sourced by the test script: a throw-away POP3 server (dovecot) on 127.0.0.1 with a passwd-file
# per mailbox and Maildirs below one folder. Exports KALVO_POP3_DIR (users/<name>.passwd and
# mail/<name>/Maildir are the tests' to make) and KALVO_POP3_PORT (110 unless set, so a parallel
# run can take another). The server offers STLS with a certificate for 127.0.0.1 from a test
# authority of its own; SSL_CERT_FILE makes that authority the one the clients trust.
pop3_test_start() {
  if ! command -v dovecot >/dev/null 2>&1; then echo "dovecot not installed: its tests are skipped"; return 0; fi
  export KALVO_POP3_DIR="$(mktemp -d /tmp/kalvo-pop3.XXXXXX)"
  chmod 0755 "$KALVO_POP3_DIR"
  mkdir -p "$KALVO_POP3_DIR/run" "$KALVO_POP3_DIR/state" "$KALVO_POP3_DIR/users" "$KALVO_POP3_DIR/mail"
  chmod 0777 "$KALVO_POP3_DIR/mail"
  local owner="uid=nobody gid=nogroup" users="" nochroot=""
  if [ "$(id -u)" -ne 0 ]; then
    # Without root the server runs as the caller and cannot take a port below 1024.
    owner="uid=$(id -u) gid=$(id -g)"
    users="default_internal_user = $(id -un)
default_internal_group = $(id -gn)
default_login_user = $(id -un)"
    # chroot needs root; without it the login and anvil processes run unconfined as the caller.
    nochroot="chroot ="
    export KALVO_POP3_PORT="${KALVO_POP3_PORT:-10110}"
  fi
  export KALVO_POP3_PORT="${KALVO_POP3_PORT:-110}"
  local tls="$KALVO_POP3_DIR/tls"
  mkdir -p "$tls"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kalvo Test CA" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" >/dev/null 2>&1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$tls/server.key" -out "$tls/server.csr" >/dev/null 2>&1
  printf 'subjectAltName=IP:127.0.0.1\n' >"$tls/ext"
  openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" \
    -CAcreateserial -days 2 -extfile "$tls/ext" -out "$tls/server.pem" >/dev/null 2>&1
  chmod 0644 "$tls"/*
  export SSL_CERT_FILE="$tls/ca.pem" KALVO_POP3_CA="$tls/ca.pem"
  cat > "$KALVO_POP3_DIR/dovecot.conf" <<CONF
protocols = pop3
listen = 127.0.0.1
base_dir = $KALVO_POP3_DIR/run
state_dir = $KALVO_POP3_DIR/state
log_path = $KALVO_POP3_DIR/dovecot.log
ssl = yes
ssl_cert = <$tls/server.pem
ssl_key = <$tls/server.key
disable_plaintext_auth = no
auth_mechanisms = plain
mail_location = maildir:~/Maildir
pop3_uidl_format = %08Xu%08Xv
$users
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $KALVO_POP3_DIR/users/%u.passwd
}
userdb {
  driver = passwd-file
  args = username_format=%u $KALVO_POP3_DIR/users/%u.passwd
  default_fields = $owner home=$KALVO_POP3_DIR/mail/%u
}
service anvil {
  $nochroot
}
service pop3-login {
  $nochroot
  inet_listener pop3 {
    address = 127.0.0.1
    port = $KALVO_POP3_PORT
  }
  # No POP3S port: runs beside each other would fight over 995.
  inet_listener pop3s {
    port = 0
  }
}
service imap-login {
  $nochroot
  inet_listener imap {
    port = 0
  }
}
CONF
  # The daemon must not hold the caller's output open.
  if ! dovecot -c "$KALVO_POP3_DIR/dovecot.conf" </dev/null >"$KALVO_POP3_DIR/start.log" 2>&1; then
    cat "$KALVO_POP3_DIR/start.log"
    echo "dovecot did not start on port $KALVO_POP3_PORT: its tests are skipped"
    rm -rf "$KALVO_POP3_DIR"
    unset KALVO_POP3_DIR SSL_CERT_FILE KALVO_POP3_CA
  fi
}
pop3_test_stop() {
  [ -n "${KALVO_POP3_DIR:-}" ] || return 0
  doveadm -c "$KALVO_POP3_DIR/dovecot.conf" stop >/dev/null 2>&1 ||
    kill "$(cat "$KALVO_POP3_DIR/run/master.pid" 2>/dev/null)" 2>/dev/null || true
  rm -rf "$KALVO_POP3_DIR"
}
