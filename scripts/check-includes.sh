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

# The names a widget header goes by: QDialog, qdialog.h, QtWidgets/QDialog, QtWidgets.
names="$(cd "$widgets" && ls | grep -E '^(Q[A-Za-z0-9_]*|q[a-z0-9_]*\.h)$' | sed 's/\./\\./g' | paste -sd'|')"
widget_include="^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets/)?(${names}|QtWidgets)>"
app_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/'

breaches=0
while IFS= read -r -d '' file; do
  rel="${file#"$root"/}"
  case "$rel" in app/*) ;; *)
    while IFS= read -r hit; do
      echo "include rule: $rel:$hit: only app/ and the tests include app/ headers" >&2
      breaches=$((breaches + 1))
    done < <(grep -nE "$app_include" "$file" | cut -d: -f1)
  esac
  case "/$rel" in */ui/*) ;; *)
    while IFS= read -r hit; do
      echo "include rule: $rel:$hit: a widget header outside a ui/ folder (logic links no widgets)" >&2
      breaches=$((breaches + 1))
    done < <(grep -nE "$widget_include" "$file" | cut -d: -f1)
  esac
done < <(find "$root" \( -path "$root/tests" -o -path "$root/bench" -o -path "$root/build*" -o -path "$root/.*" \) \
  -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

if [ "$breaches" -gt 0 ]; then
  echo "include rule: $breaches breach(es)" >&2
  exit 1
fi
echo "include rule: kept"
