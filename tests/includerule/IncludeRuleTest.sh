#!/usr/bin/env bash
# The include check against small trees: each breach is named with its file and line, a tree
# that keeps the rule passes, and a missing widget header folder is no pass.
set -uo pipefail
check="$1"
widgets="$2"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail=0
put() { mkdir -p "$(dirname "$tree/$1")"; printf '%b' "$2" > "$tree/$1"; }
expect() {  # expect RC PATTERN... : exit code and the lines the check must print
  local want="$1"; shift
  out="$(bash "$check" "$tree" "$widgets" 2>&1)"; rc=$?
  if [ "$rc" != "$want" ]; then echo "FAIL: exit $rc, wanted $want"; echo "$out"; fail=1; fi
  for p in "$@"; do
    grep -qF -- "$p" <<<"$out" || { echo "FAIL: no line '$p' in:"; echo "$out"; fail=1; }
  done
}

# Kept: widgets in ui/ folders, app/ including app/, a Qt Core header in logic, tests anything.
put core/Fine.cpp '#include <QString>\n#include "core/Fine.h"\n'
put core/ui/Dialog.cpp '#include <QDialog>\n#include <QtWidgets/QLabel>\n'
put app/editor/Work.cpp '#include "app/editor/Work.h"\n'
put tests/core/T.cpp '#include "app/ui/frame/CKentoDlg.h"\n#include <QWidget>\n'
expect 0 "include rule: kept"

put documents/store/Bad.cpp '// opening\n#include <string>\n#include "app/ui/frame/CKentoDlg.h"\n'
put output/Bad.h '#pragma once\n  #  include <QMessageBox>\n'
put app/editor/Bad.cpp '#include <QtWidgets/QLabel>\n'
put printing/Bad.cpp '#include <qwidget.h>\n#include <QtWidgets>\n'
expect 1 "documents/store/Bad.cpp:3: only app/" "output/Bad.h:2: a widget header" \
  "app/editor/Bad.cpp:1: a widget header" "printing/Bad.cpp:1: a widget header" \
  "printing/Bad.cpp:2: a widget header" "5 breach(es)"

out="$(bash "$check" "$tree" "$tree/no-such-folder" 2>&1)"; rc=$?
[ "$rc" = 2 ] || { echo "FAIL: exit $rc without widget headers: $out"; fail=1; }
exit "$fail"
