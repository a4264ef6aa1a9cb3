#!/usr/bin/env bash
# Checks that packages.txt covers the build: every CMake package and pkg-config module the build
# found, and every outside program the program and the tests start, comes from a listed package
# or from one of their dependencies. Run it on a configured build folder before landing:
#   bash scripts/check-packages.sh [BUILD_DIR]
# A machine that has a package preinstalled hides its absence from packages.txt; this does not.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KALVO_BUILD_DIR:-$here/build}}"
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "no CMakeCache.txt in $build: configure first (scripts/build.sh)" >&2; exit 2; }
source "$here/scripts/package-list.sh"

# What the listed packages bring along, dependencies (not recommendations) followed to the end.
mapfile -t listed < <(package_list test)
closure="$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
  --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null | grep -v '^[ <]' | sed 's/:.*//' | sort -u)"
# Essential packages are on every Debian machine, minimal ones included.
essential="$(dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }' | sort -u)"

failures=0
owner_of() {  # the package that installed a file, or nothing; /usr-merged paths tried both ways
  local real cands=()
  real="$(readlink -f "$1")"
  for f in "$1" "$real"; do
    cands+=(-e "$f")
    case "$f" in /usr/bin/* | /usr/sbin/* | /usr/lib/*) cands+=(-e "${f#/usr}") ;; esac
  done
  grep -lxF "${cands[@]}" /var/lib/dpkg/info/*.list 2>/dev/null | head -1 |
    sed -E 's|.*/||; s/\.list$//; s/:.*//'
}
check_file() {  # what, file
  local what="$1" file="$2" pkg
  pkg="$(owner_of "$file")"
  if [ -z "$pkg" ]; then
    echo "NOT FROM A PACKAGE  $what ($file)"
    failures=$((failures + 1))
  elif grep -qx "$pkg" <<<"$closure" || grep -qx "$pkg" <<<"$essential"; then
    echo "ok  $what: $pkg"
  else
    echo "MISSING  $what comes from $pkg, which packages.txt does not bring in"
    failures=$((failures + 1))
  fi
}

# CMake packages: the folders the configure step found their config files in.
while IFS='=' read -r key dir; do
  name="${key%%_DIR:PATH}"
  config="$(ls "$dir"/*[Cc]onfig.cmake 2>/dev/null | head -1)"
  [ -n "$config" ] && check_file "CMake package $name" "$config"
done < <(grep -E '^[A-Za-z0-9_]+_DIR:PATH=/' "$cache" | grep -v NOTFOUND)

# pkg-config modules named in the CMake lists; a REQUIRED one must be there.
while read -r required mods; do
  for m in $mods; do
    if pc="$(pkg-config --variable=pcfiledir "$m" 2>/dev/null)" && [ -n "$pc" ]; then
      check_file "pkg-config module $m" "$pc/$m.pc"
    elif [ "$required" = 1 ]; then
      echo "MISSING  pkg-config module $m (required)"
      failures=$((failures + 1))
    else
      echo "absent (optional)  pkg-config module $m"
    fi
  done
done < <(grep -rhoz --include=CMakeLists.txt --include='*.cmake' -E 'pkg_check_modules\([^)]*\)' \
  "$here" --exclude-dir=build --exclude-dir='build-*' | tr '\0\n' '\n ' |
  sed -E 's/pkg_check_modules\(\s*[A-Za-z0-9_]+//; s/\)//' |
  awk '{ req = 0; mods = "";
         for (i = 1; i <= NF; i++) {
           if ($i == "REQUIRED") req = 1;
           else if ($i !~ /^(QUIET|IMPORTED_TARGET|GLOBAL|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH)$/) mods = mods " " $i }
         print req, mods }')

# Outside programs the build, the program and the tests start.
programs=(sqlite3 pkg-config cmake ninja c++ xvfb-run Xvfb xdotool xauth xdg-open xdg-email unzip qpdf fc-cache
  pdftotext pdftohtml pdftoppm pdfinfo pdffonts pdfimages zbarimg python3 openssl dovecot doveadm cupsd lpadmin lpstat cupsaccept cupsreject runuser locale-gen
  desktop-file-validate appstreamcli groff strace cpack dpkg-shlibdeps debootstrap unshare setsid mount chroot)
for p in "${programs[@]}"; do
  if path="$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$p")"; then
    check_file "program $p" "$path"
  else
    echo "MISSING  program $p"
    failures=$((failures + 1))
  fi
done
for f in /usr/lib/postgresql/*/bin/initdb /usr/lib/qt6/libexec/QtWebEngineProcess \
  /usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so /usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so; do
  if [ -e "$f" ]; then check_file "file $f" "$f"; else echo "MISSING  $f"; failures=$((failures + 1)); fi
done
# The Python modules the tests import.
for m in dbfread aiosmtpd; do
  if f="$(/usr/bin/python3 -c "import $m, sys; sys.stdout.write($m.__file__)" 2>/dev/null)"; then
    check_file "Python module $m" "$f"
  else
    echo "MISSING  Python module $m"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures item(s) not covered by packages.txt"
  exit 1
fi
echo "packages.txt covers the build, the program and the tests"
