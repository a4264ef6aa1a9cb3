#!/usr/bin/env bash
# Installs what packages.txt lists and the machine lacks; sets up the German locale the tests use.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qi '^de_AT\.utf8$'; then
  sed -i -E 's/^# *(de_AT.UTF-8 UTF-8)/\1/; s/^# *(de_DE.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -q '^de_AT.UTF-8 UTF-8' /etc/locale.gen || echo 'de_AT.UTF-8 UTF-8' >> /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
