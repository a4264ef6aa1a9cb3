#!/usr/bin/env bash
# The Debian package on a bare Debian 12 as a new user meets it: a minbase chroot made by
# debootstrap, `apt-get install ./kalvento_...deb` there (apt brings what it declares), then as a
# normal user an unattended invoice without a display and the window started from the launcher's
# command on a virtual screen, then `apt-get remove kalvento`: nothing of the program may stay
# behind, and the user's $HOME/kalvo stays as it was. Needs root (debootstrap, chroot, mounts).
#
#   bash scripts/package-test.sh [PACKAGE.deb]    (without one, scripts/package.sh builds it)
#
# KALVO_CHROOT_CACHE (/var/cache/kalvento-package-test unless set) keeps the debootstrapped base
# and apt's downloads between runs; KALVO_PACKAGE_SCREENSHOT=FILE.png keeps a screenshot of the
# window. Every process, mount and folder of the run ends with it, pass or fail.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
for d in /usr/local/sbin /usr/sbin /sbin; do
  case ":$PATH:" in *":$d:"*) ;; *) PATH="$PATH:$d" ;; esac
done
export PATH

fail() {
  echo "package test: $*" >&2
  exit 1
}

# The mirror this machine's own apt uses: the chroot gets its packages from the same place.
host_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk '/^URIs:/ { print $2; exit }' "$f" | grep -m1 . && return 0
  done
  awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' \
    /etc/apt/sources.list 2>/dev/null | grep -m1 . && return 0
  return 1
}

# ---- inside the private mount namespace: everything below unmounts itself when it ends ----
if [ "${1:-}" = --inside ]; then
  root="$2" deb="$3" display="$4" archives="$5" screenshot="$6"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount --rbind /sys "$root/sys"
  mkdir -p "$root/tmp/.X11-unix" "$root/var/cache/apt/archives"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
  # A new user's session of a bare Debian: its language C.UTF-8, no German of its own.
  as_user() { chroot --userspec="$user_ids" "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/anna \
                USER=anna LANG=C.UTF-8 XDG_RUNTIME_DIR=/home/anna/.run "$@"; }
  # The processes of the chroot end with the test, whatever happened.
  end_chroot_processes() {
    local p
    for sig in TERM KILL; do
      for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -"$sig" "${p#/proc/}" 2>/dev/null
      done
      sleep 1
    done
  }
  trap end_chroot_processes EXIT

  cp "$deb" "$root/tmp/"
  name="$(basename "$deb")"
  in_root apt-get update -qq || fail "apt-get update failed in the chroot"
  DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq "/tmp/$name" >"$root/tmp/install.log" 2>&1 ||
    { tail -30 "$root/tmp/install.log" >&2; fail "apt-get install ./$name failed"; }
  echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version} ${Status}' kalvento)"
  in_root dpkg-query -L kalvento | sort >"$root/tmp/kalvento.files"
  for f in /usr/bin/kalvo /usr/lib/kalvo/kalvo /usr/lib/kalvo/kalvoupd /usr/lib/kalvo/kalvopostie \
           /usr/lib/kalvo/kalvoweb.so /usr/lib/kalvo/StartDat/kalvo.cfg /usr/share/doc/kalvento/copyright \
           /usr/share/applications/de.kalvento.kalvo.desktop /usr/share/icons/hicolor/48x48/apps/kalvo.png \
           /usr/share/man/man1/kalvo.1; do
    grep -qx "$f" "$root/tmp/kalvento.files" || fail "the package lacks $f"
    [ -e "$root$f" ] || fail "$f is not installed"
  done
  grep -q 'Lizenzvereinbarung' "$root/usr/share/doc/kalvento/copyright" || fail "no licence in /usr/share/doc"
  exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/de.kalvento.kalvo.desktop")"
  [ "$exec_line" = '"/usr/bin/kalvo"' ] || fail "the launcher starts $exec_line"

  in_root useradd -m -s /bin/bash anna
  user_ids="$(awk -F: '$1 == "anna" { print $3 ":" $4 }' "$root/etc/passwd")"
  install -d -o "${user_ids%%:*}" -g "${user_ids##*:}" -m 0700 "$root/home/anna/.run"
  as_user kalvo --version | grep -q '^Kalvento ' || fail "kalvo --version gives no version"
  # An unattended invoice, as cron would start it: no display, no printer but PDF files.
  printf '%s\r\n' 0 0 1 14 1 0 '' 1 '' '' '' $'2\t\tBeratung\t20\t80.00\t160.00\t\t' >"$root/home/anna/V3.QZR"
  chown "$user_ids" "$root/home/anna/V3.QZR"
  as_user mkdir -p /home/anna/gedruckt
  rc=0
  as_user KALVO_PRINTER_PDF_FOLDER=/home/anna/gedruckt/ timeout 300 kalvo -I1 -E "-G3;/home/anna/V3.QZR" \
    >"$root/tmp/run.log" 2>&1 || rc=$?
  [ "$rc" = 0 ] || { cat "$root/tmp/run.log" >&2; fail "kalvo -E ended with $rc"; }
  ls "$root"/home/anna/gedruckt/*.pdf >/dev/null 2>&1 || fail "the unattended run printed no PDF"
  [ -e "$root/home/anna/kalvo/standard.cfg" ] || fail "no data folder \$HOME/kalvo"
  echo "unattended invoice without a display: exit 0, $(ls "$root"/home/anna/gedruckt | head -1)"

  # The window as the launcher starts it, on the virtual screen.
  as_user DISPLAY="$display" sh -c "exec $exec_line" >"$root/tmp/window.log" 2>&1 &
  window=""
  for _ in $(seq 1 120); do
    window="$(DISPLAY="$display" xdotool search --name '^Kalvento Version:' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { cat "$root/tmp/window.log" >&2; fail "the window did not appear"; }
  echo "window from the launcher: $(DISPLAY="$display" xdotool getwindowname "$window")"
  if [ -n "$screenshot" ]; then
    sleep 3  # the overview's refill after the first paint, for the picture only
    DISPLAY="$display" import -window root "$screenshot" && echo "screenshot: $screenshot"
  fi
  end_chroot_processes
  trap - EXIT

  # The user's data, then the removal.
  (cd "$root/home/anna/kalvo" && find . -type f -exec sha256sum {} + | sort) >"$root/tmp/data.before"
  DEBIAN_FRONTEND=noninteractive in_root apt-get remove -y -qq kalvento >/dev/null ||
    fail "apt-get remove kalvento failed"
  in_root dpkg-query -W -f='${Status}' kalvento 2>/dev/null | grep -q ' installed' &&
    fail "kalvento is still installed"
  while read -r f; do
    [ -d "$root$f" ] && continue  # folders the package shares (/usr/share/icons/...)
    [ -e "$root$f" ] || [ -L "$root$f" ] && fail "left behind: $f"
  done <"$root/tmp/kalvento.files"
  left="$(cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./home \
    -o -path ./var/cache/apt -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./tmp \) -prune -o \
    \( -iname '*kalv*' -print \))"
  [ -z "$left" ] || fail "left behind: $left"
  (cd "$root/home/anna/kalvo" && find . -type f -exec sha256sum {} + | sort) >"$root/tmp/data.after"
  cmp -s "$root/tmp/data.before" "$root/tmp/data.after" || fail "apt remove changed \$HOME/kalvo"
  echo "removed: nothing of kalvento left, \$HOME/kalvo untouched ($(wc -l <"$root/tmp/data.after") files)"
  exit 0
fi

# ---- outside ----
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mounts): run it as root"
for tool in debootstrap unshare chroot Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages.txt lists it)"
done
deb="${1:-}"
if [ -z "$deb" ]; then
  deb="$(bash "$here/scripts/package.sh")" || fail "the package did not build"
fi
[ -f "$deb" ] || fail "no package $deb"
deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
cache="${KALVO_CHROOT_CACHE:-/var/cache/kalvento-package-test}"
mkdir -p "$cache/archives/partial"
base="$cache/bookworm-minbase"
if [ ! -e "$base/.complete" ]; then
  mirror="$(host_mirror)" || fail "no Debian mirror in this machine's apt sources"
  rm -rf "$base"
  echo "debootstrap --variant=minbase bookworm (once, kept in $base)"
  timeout 1200 debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log" >&2; fail "debootstrap failed"; }
  touch "$base/.complete"
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/kalvento-package-test-XXXXXX")"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # The mounts were the private namespace's only: nothing but the copy is below the folder.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
root="$work/root"
cp -a "$base" "$root"
rm -f "$root/.complete"
# The chroot's apt reads the same sources as this machine's.
if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
  : >"$root/etc/apt/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    grep -qi debian "$f" && cp "$f" "$root/etc/apt/sources.list.d/"
  done
fi
printf 'APT::Install-Recommends "true";\n' >"$root/etc/apt/apt.conf.d/99recommends"
# A free display number of our own.
display=""
for n in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X${display#:}" ] || fail "Xvfb did not start"
unshare --mount --propagation private bash "$0" --inside "$root" "$deb" "$display" "$cache/archives" \
  "${KALVO_PACKAGE_SCREENSHOT:-}"
echo "package test passed: $(basename "$deb")"
