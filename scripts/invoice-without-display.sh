#!/usr/bin/env bash
# What the run command does where no window can be seen (no DISPLAY, no WAYLAND_DISPLAY): the
# program's main job unattended. kalvo -E makes an invoice for customer 3 of the start data from a
# template and prints it to PDF files, then the script says where the PDF is and how to start the
# window on a desktop. A window there would wait for ever on a message nobody sees.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KALVO_BUILD_DIR:-$here/build}"
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
out="$HOME/kalvo/gedruckt"
if [ "$#" -gt 0 ]; then
  echo "No display: the options $* are for the window and are not used here." >&2
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/kalvo-invoice-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/printed" "$out"
# Conditions (no discounts, payment by transfer, 14 days, dispatch by post) and one item row.
printf '%s\r\n' 0 0 1 14 1 0 '' 1 '' '' '' $'2\t\tBeratung\t20\t80.00\t160.00\t\t' \
  >"$work/VORLAGE3.QZR"
# Without printers or display: Qt's offscreen platform, and every print job becomes a PDF file.
rc=0
(cd "$HOME" && XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}" QT_QPA_PLATFORM=offscreen KALVO_PRINTER_PDF_FOLDER="$work/printed/" \
  timeout 300 "$build/bin/kalvo" -E -L "-G3;$work/VORLAGE3.QZR") || rc=$?
case "$rc" in
  0) ;;
  124) echo "kalvo did not end within 5 minutes; it was stopped." >&2; exit 1 ;;
  1) echo "kalvo: the profile cannot be used (exit code 1); nothing was done." >&2; exit 1 ;;
  2) echo "kalvo refused the invoice's input (exit code 2); nothing stored." >&2; exit 1 ;;
  3) echo "kalvo could not store the invoice (exit code 3); nothing stored." >&2; exit 1 ;;
  4) echo "kalvo stored the invoice but could not print it (exit code 4)." >&2; exit 1 ;;
  5) echo "kalvo did nothing: another kalvo window of $(id -un) runs (exit code 5)." >&2; exit 1 ;;
  *) echo "kalvo ended with exit code $rc; see above and $HOME/kalvo/kalvo.log." >&2; exit 1 ;;
esac
shopt -s nullglob
pdfs=("$work"/printed/*.pdf)
if [ "${#pdfs[@]}" -eq 0 ]; then
  echo "kalvo ended without error but wrote no PDF." >&2
  exit 1
fi
echo "No display found: kalvo made an invoice for customer 3 of the start data without a window."
for pdf in "${pdfs[@]}"; do
  # An invoice number used before (a data folder made anew) keeps the earlier file as name.pdf.~1~.
  mv --backup=numbered "$pdf" "$out/"
  echo "The invoice as PDF: $out/$(basename "$pdf")"
done
echo "To work in the window, start it on a desktop (an X11 or Wayland session):"
echo "  bash $here/scripts/run.sh    (or kalvo from the launcher once installed)"
