#!/usr/bin/env bash
# The include check against small trees: each breach is named with its file and line, a tree
# that keeps the rule passes, a table of areas with a circle is no pass, and a missing widget
# header folder is no pass.
set -uo pipefail
check="$1"
widgets="$2"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail=0
table=()  # an area table of the case's own, when set
put() { mkdir -p "$(dirname "$tree/$1")"; printf '%b' "$2" > "$tree/$1"; }
expect() {  # expect RC PATTERN... : exit code and the lines the check must print
  local want="$1"; shift
  out="$(bash "$check" "$tree" "$widgets" "${table[@]}" 2>&1)"; rc=$?
  if [ "$rc" != "$want" ]; then echo "FAIL: exit $rc, wanted $want"; echo "$out"; fail=1; fi
  for p in "$@"; do
    grep -qF -- "$p" <<<"$out" || { echo "FAIL: no line '$p' in:"; echo "$out"; fail=1; }
  done
}

# Kept: widgets in ui/ folders, app/ including app/, a Qt Core header in logic, tests anything,
# the frame including an area, an area one its row of the table gives.
put core/Fine.cpp '#include <QString>\n#include "core/Fine.h"\n'
put core/ui/Dialog.cpp '#include <QDialog>\n#include <QtWidgets/QLabel>\n'
put app/editor/Work.cpp '#include "app/editor/Work.h"\n'
put tests/core/T.cpp '#include "app/ui/frame/CKentoDlg.h"\n#include <QWidget>\n'
put app/ui/frame/Frame.cpp '#include "app/ui/frame/Frame.h"\n#include "app/ui/editor/Part.h"\n'
put app/ui/editor/Part.cpp '#include "app/ui/editor/Part.h"\n#include "app/ui/controls/Ids.h"\n'
expect 0 "include rule: kept"

# The same tree against tables of areas: an order with shared lower areas passes; a table where
# two areas include each other, or three round, fails and names the circle whichever area the
# search starts from.
put "tables/order" 'controls:\neditor: controls output\noutput: controls\n'
put "tables/two" 'controls:\neditor: controls itemgrid\nitemgrid: controls editor\n'
put "tables/three" 'controls:\neditor: controls\nx: y\ny: z controls\nz: x\n'
put "tables/self" 'controls:\neditor: controls editor\n'
table=("$tree/tables/order"); expect 0 "include rule: kept"
table=("$tree/tables/two")
expect 1 "the areas table has a circle: " "editor -> itemgrid" "itemgrid -> editor" "1 breach(es)"
table=("$tree/tables/three")
expect 1 "the areas table has a circle: " "x -> y" "y -> z" "z -> x" "1 breach(es)"
table=("$tree/tables/self"); expect 1 "the areas table has a circle: editor -> editor" "1 breach(es)"
table=("$tree/tables/none"); expect 2 "cannot read the area table"
table=()

put documents/store/Bad.cpp '// opening\n#include <string>\n#include "app/ui/frame/CKentoDlg.h"\n'
put output/Bad.h '#pragma once\n  #  include <QMessageBox>\n'
put app/editor/Bad.cpp '#include <QtWidgets/QLabel>\n'
put printing/Bad.cpp '#include <qwidget.h>\n#include <QtWidgets>\n'
put app/ui/editor/Bad.cpp '#include "app/ui/frame/CKentoDlg.h"\n'
put app/ui/controls/Bad.cpp '// up\n#include "app/ui/editor/Part.h"\n'
put app/ui/newarea/Bad.cpp '#include "app/ui/controls/Ids.h"\n'
expect 1 "documents/store/Bad.cpp:3: only app/" "output/Bad.h:2: a widget header" \
  "app/editor/Bad.cpp:1: a widget header" "printing/Bad.cpp:1: a widget header" \
  "printing/Bad.cpp:2: a widget header" "app/ui/editor/Bad.cpp:1: an area never includes the frame" \
  "app/ui/controls/Bad.cpp:2: area controls does not include editor" \
  "app/ui/newarea/Bad.cpp:1: area newarea does not include controls" "8 breach(es)"

out="$(bash "$check" "$tree" "$tree/no-such-folder" 2>&1)"; rc=$?
[ "$rc" = 2 ] || { echo "FAIL: exit $rc without widget headers: $out"; fail=1; }
exit "$fail"
