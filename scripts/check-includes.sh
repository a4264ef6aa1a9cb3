#!/usr/bin/env bash
# The include rule, so the layers hold by check and not only by habit:
#  - no file outside app/ (and the tests and benchmarks) includes a header of app/;
#  - no file outside a ui/ folder includes a Qt Widgets header: logic links no widgets.
# Usage: bash scripts/check-includes.sh [SOURCE_ROOT [QTWIDGETS_HEADER_DIR]]
# Exits 1 naming every breach, 2 when it cannot check.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
widgets="${2:-}"
if [ -z "$widgets" ]; then
  headers="$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || qmake6 -query QT_INSTALL_HEADERS 2>/dev/null)"
  widgets="$headers/QtWidgets"
fi
[ -d "$root" ] || { echo "include rule: no source folder $root" >&2; exit 2; }
# Without the widget headers' names every widget include would pass unseen.
[ -f "$widgets/QWidget" ] || { echo "include rule: no Qt Widgets headers in '$widgets'" >&2; exit 2; }

# One grep over every file's include lines, then a look-up in the set of widget header names
# (QDialog, qdialog.h, QtWidgets/QDialog, QtWidgets): a regex of all names per file was slow.
breaches="$(
  find "$root" \( -path "$root/tests" -o -path "$root/bench" -o -path "$root/build*" -o -path "$root/.*" \) \
    -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include' |
    awk -v root="$root/" -v names="$(ls "$widgets" | grep -E '^(Q[A-Za-z0-9_]*|q[a-z0-9_]*\.h)$' | paste -sd' ')" '
      BEGIN { n = split(names, list, " "); for (i = 1; i <= n; ++i) widget[list[i]] = 1; widget["QtWidgets"] = 1 }
      {
        # file:line:text, where the file holds no colon (the tree is ours)
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        rel = substr(file, length(root) + 1)
        if (rel !~ /^app\// && text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"app\//) {
          print "include rule: " rel ":" line ": only app/ and the tests include app/ headers" > "/dev/stderr"; ++count
        }
        if (("/" rel) !~ /\/ui\// && match(text, /<[^>]*>/)) {
          target = substr(text, RSTART + 1, RLENGTH - 2); sub(/^QtWidgets\//, "", target)
          if (target in widget) {
            print "include rule: " rel ":" line ": a widget header outside a ui/ folder (logic links no widgets)" > "/dev/stderr"; ++count
          }
        }
      }
      END { print count + 0 }'
)"

if [ "$breaches" -gt 0 ]; then
  echo "include rule: $breaches breach(es)" >&2
  exit 1
fi
echo "include rule: kept"
