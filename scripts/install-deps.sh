#!/usr/bin/env bash
# Installs what packages.txt lists and the machine lacks. "run" (the default) takes the part that
# building and running needs; "test" adds the tests' part and the German locale the tests use.
# Servers the tests bring along (PostgreSQL, dovecot, CUPS) are never started by the install and not
# left enabled at boot: the test script runs its own throw-away instances.
# Only this step needs root: started as a user it asks sudo, or says the one command to run as root.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# `su -c` keeps the user's PATH, which has no sbin: locale-gen and update-rc.d live there.
for d in /usr/local/sbin /usr/sbin /sbin /usr/local/bin /usr/bin /bin; do
  case ":$PATH:" in *":$d:"*) ;; *) PATH="$PATH:$d" ;; esac
done
export PATH
part="${1:-run}"
case "$part" in run | test) ;; *) echo "usage: $0 [run|test]" >&2; exit 2 ;; esac
source "$here/scripts/package-list.sh"
mapfile -t wanted < <(package_list "$part")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
need_locale=""
if [ "$part" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_AT\.utf8$'; then need_locale=1; fi
if [ "$(id -u)" -ne 0 ] && { [ ${#missing[@]} -gt 0 ] || [ -n "$need_locale" ]; }; then
  echo "missing: ${missing[*]}${need_locale:+ (and the de_AT.UTF-8 locale)}"
  if command -v sudo >/dev/null 2>&1 && sudo bash "$here/scripts/install-deps.sh" "$part"; then
    exit 0
  fi
  echo "Run this once as root, then start again as yourself:" >&2
  echo "  su -c 'bash $(printf %q "$here/scripts/install-deps.sh") $part'" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  # Servers that were not set to start at boot before stay that way (the test script runs its own).
  declare -A was_enabled=()
  for u in postgresql dovecot dovecot.socket cups cups.socket cups.path; do
    if command -v systemctl >/dev/null 2>&1 && systemctl is-enabled -q "$u" 2>/dev/null; then
      was_enabled[$u]=1
    elif compgen -G "/etc/rc[2-5].d/S??$u" >/dev/null; then
      was_enabled[$u]=1
    fi
  done
  # Debian starts a newly installed daemon unless policy-rc.d says no; ours only while we install.
  policy=/usr/sbin/policy-rc.d own_policy=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' >"$policy" && chmod 0755 "$policy" && own_policy=1
    trap '[ -n "$own_policy" ] && rm -f "$policy"' EXIT
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  for u in postgresql dovecot dovecot.socket cups cups.socket cups.path; do
    [ -n "${was_enabled[$u]:-}" ] && continue
    if command -v systemctl >/dev/null 2>&1; then systemctl disable -q "$u" 2>/dev/null || true; fi
    if command -v update-rc.d >/dev/null 2>&1 && [ -e "/etc/init.d/$u" ]; then
      update-rc.d "$u" disable >/dev/null 2>&1 || true
    fi
  done
fi
if [ -n "$need_locale" ]; then
  sed -i -E 's/^# *(de_AT.UTF-8 UTF-8)/\1/; s/^# *(de_DE.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -q '^de_AT.UTF-8 UTF-8' /etc/locale.gen || echo 'de_AT.UTF-8 UTF-8' >> /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
