# Sourced by the scripts: package_list run|test prints the packages of packages.txt, one a line;
# "run" the part above "[tests]", "test" the whole list.
package_list() {
  local here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  awk -v part="$1" '
    /^\[tests\]/ { if (part == "run") exit; next }
    /^[[:space:]]*(#|$)/ { next }
    { print $1 }' "$here/packages.txt"
}
