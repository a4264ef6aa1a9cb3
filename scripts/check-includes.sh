#!/usr/bin/env bash
# The include rule, so the layers hold by check and not only by habit:
#  - no file outside app/ (and the tests and benchmarks) includes a header of app/;
#  - no file outside a ui/ folder includes a Qt Widgets header: logic links no widgets;
#  - an area of the main window (a folder of app/ui) includes only the areas the table below
#    gives it: the frame puts the areas together, so no area includes the frame;
#  - the table has no circle: the areas stand in one order, each includes only areas below it.
# Usage: bash scripts/check-includes.sh [SOURCE_ROOT [QTWIDGETS_HEADER_DIR [AREA_TABLE_FILE]]]
# AREA_TABLE_FILE, rows as in the table below, stands for the table (the check's own tests).
# Exits 1 naming every breach, 2 when it cannot check.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
widgets="${2:-}"
table="${3:-}"
if [ -z "$widgets" ]; then
  headers="$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || qmake6 -query QT_INSTALL_HEADERS 2>/dev/null)"
  widgets="$headers/QtWidgets"
fi
[ -d "$root" ] || { echo "include rule: no source folder $root" >&2; exit 2; }
# Without the widget headers' names every widget include would pass unseen.
[ -f "$widgets/QWidget" ] || { echo "include rule: no Qt Widgets headers in '$widgets'" >&2; exit 2; }

# What each area of app/ui may include besides itself; frame may include every area. From the
# top: online, automation, reports, mail, settings, network, output, editor, search, itemgrid,
# overview, controls, widgets. A lower area that must make a higher one act emits a signal the
# frame connects.
areas='
controls: widgets
widgets:
automation: controls editor search
editor: controls itemgrid overview search widgets
itemgrid: controls widgets
mail: controls editor overview
network: controls overview
online: automation controls
output: controls editor itemgrid overview
overview: controls widgets
reports: controls output widgets
search: controls itemgrid widgets
settings: controls editor output overview widgets
'
if [ -n "$table" ]; then
  areas="$(cat "$table")" || { echo "include rule: cannot read the area table $table" >&2; exit 2; }
fi

# One grep over every file's include lines, then a look-up in the set of widget header names
# (QDialog, qdialog.h, QtWidgets/QDialog, QtWidgets): a regex of all names per file was slow.
breaches="$(
  find "$root" \( -path "$root/tests" -o -path "$root/bench" -o -path "$root/build*" -o -path "$root/.*" \) \
    -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include' |
    awk -v root="$root/" -v areas="$areas" -v names="$(ls "$widgets" | grep -E '^(Q[A-Za-z0-9_]*|q[a-z0-9_]*\.h)$' | paste -sd' ')" '
      BEGIN {
        n = split(names, list, " "); for (i = 1; i <= n; ++i) widget[list[i]] = 1; widget["QtWidgets"] = 1
        n = split(areas, rows, "\n")
        for (i = 1; i <= n; ++i) {
          if (split(rows[i], parts, ":") < 2) continue
          area[parts[1]] = 1; m = split(parts[2], deps, " ")
          for (j = 1; j <= m; ++j) allowed[parts[1] "/" deps[j]] = 1
          below[parts[1]] = parts[2]
        }
        for (a in area) if (!(a in seen)) visit(a)
      }
      # Depth first over the table; an area met again while its own descent is open closes a
      # circle, named from that area round to it.
      function visit(a,   list, n, i, d, k, text) {
        seen[a] = 1; open[a] = 1; trail[++depth] = a
        n = split(below[a], list, " ")
        for (i = 1; i <= n; ++i) {
          d = list[i]
          if (d in open) {
            for (k = depth; trail[k] != d; --k) {}
            text = d
            for (++k; k <= depth; ++k) text = text " -> " trail[k]
            print "include rule: the areas table has a circle: " text " -> " d > "/dev/stderr"; ++count
          } else if (!(d in seen)) {
            visit(d)
          }
        }
        delete open[a]; --depth
      }
      {
        # file:line:text, where the file holds no colon (the tree is ours)
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        rel = substr(file, length(root) + 1)
        if (rel !~ /^app\// && text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"app\//) {
          print "include rule: " rel ":" line ": only app/ and the tests include app/ headers" > "/dev/stderr"; ++count
        }
        if (rel ~ /^app\/ui\/[^\/]+\// && match(text, /"app\/ui\/[^\/"]+\//)) {
          from = rel; sub(/^app\/ui\//, "", from); sub(/\/.*/, "", from)
          to = substr(text, RSTART + 8, RLENGTH - 9)
          if (from != "frame" && from != to) {
            if (to == "frame") {
              print "include rule: " rel ":" line ": an area never includes the frame" > "/dev/stderr"; ++count
            } else if (!(from in area) || !((from "/" to) in allowed)) {
              print "include rule: " rel ":" line ": area " from " does not include " to > "/dev/stderr"; ++count
            }
          }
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
