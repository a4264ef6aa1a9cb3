# Sourced by the test script: a throw-away CUPS scheduler on 127.0.0.1, never the machine's own.
# Its folder below /tmp holds its configuration, spool, logs and the printed jobs: every queue
# hands its jobs to a small backend that writes each one as out/QUEUE-JOBID.pdf (the PDF after
# CUPS' own filters, so copies and paper are CUPS' doing) with its job options beside it in
# out/QUEUE-JOBID.txt. Queues: one per printer role (Standard, Formulare, Etiketten, Fax; A4, no
# unprintable border, two-sided), plus Letter (defaults to Letter, 6.35 mm border), Rand (A4 with
# a 4.2 mm border), Rand15 (A4 with a 15.2 mm border), Einseitig (A4, one-sided), Vorschau,
# VorschauZwei, VorschauFormulare, VorschauSeiten and VorschauSeitenFormulare (as Standard, for
# the print preview's tests alone, a pair each for the two that print a slip invoice),
# OhneA4 (Letter and Legal only), Angehalten and Zahlschein (as Standard, for the tests that stop
# a queue or count a slip's jobs) and Verweigert (as Standard, but it refuses every new job as it is
# created while it goes on saying it accepts jobs). Exports
# KALVO_CUPS_DIR, KALVO_CUPS_PORT (6310 unless set) and CUPS_SERVER, so the program, lp and
# lpstat talk to this scheduler.
cups_test_ppd() {  # name default-paper border-in-points duplex(yes|no) [papers]
  local name="$1" paper="$2" b="$3" duplex="$4" size w h
  local -a sizes=("A4 595 842" "A3 842 1191" "Letter 612 792")
  # A printer without A4 offers Letter and Legal only.
  if [ "${5:-}" = noa4 ]; then sizes=("Letter 612 792" "Legal 612 1008"); fi
  cat <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KALVOTST.PPD"
*Manufacturer: "Kalvento"
*Product: "(Kalvento Testdrucker)"
*ModelName: "Kalvento Testdrucker $name"
*ShortNickName: "Kalvento Testdrucker"
*NickName: "Kalvento Testdrucker $name"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 1.0
*cupsManualCopies: True
*cupsFilter: "application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: $paper
PPD
  for size in "${sizes[@]}"; do
    set -- $size
    echo "*PageSize $1/$1: \"<</PageSize[$2 $3]/ImagingBBox null>>setpagedevice\""
  done
  echo '*CloseUI: *PageSize'
  echo '*OpenUI *PageRegion: PickOne'
  echo '*OrderDependency: 10 AnySetup *PageRegion'
  echo "*DefaultPageRegion: $paper"
  for size in "${sizes[@]}"; do
    set -- $size
    echo "*PageRegion $1/$1: \"<</PageSize[$2 $3]/ImagingBBox null>>setpagedevice\""
  done
  echo '*CloseUI: *PageRegion'
  echo "*DefaultImageableArea: $paper"
  for size in "${sizes[@]}"; do
    set -- $size
    echo "*ImageableArea $1/$1: \"$b $b $(($2 - b)) $(($3 - b))\""
  done
  echo "*DefaultPaperDimension: $paper"
  for size in "${sizes[@]}"; do
    set -- $size
    echo "*PaperDimension $1/$1: \"$2 $3\""
  done
  if [ "$duplex" = yes ]; then
    cat <<'PPD'
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
PPD
  fi
  echo '*DefaultFont: Courier'
  echo '*Font Courier: Standard "(002.004S)" Standard ROM'
}

cups_test_start() {
  if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null 2>&1 ||
    [ ! -x /usr/lib/cups/filter/pdftopdf ]; then
    echo "CUPS not installed: its tests are skipped"
    return 0
  fi
  export KALVO_CUPS_PORT="${KALVO_CUPS_PORT:-6310}"
  export KALVO_CUPS_DIR="$(mktemp -d /tmp/kalvo-cups.XXXXXX)"
  local d="$KALVO_CUPS_DIR" user="" group=""
  # Filters and the backend run as the scheduler's user: they must reach the folder and write out/.
  chmod 0755 "$d"
  mkdir -p "$d/etc/ppd" "$d/spool/tmp" "$d/cache" "$d/state" "$d/log" "$d/out" "$d/lib/backend"
  chmod 0777 "$d/out"
  chmod 1777 "$d/spool/tmp"
  for sub in filter daemon driver notifier cgi-bin monitor; do
    [ -e "/usr/lib/cups/$sub" ] && ln -s "/usr/lib/cups/$sub" "$d/lib/$sub"
  done
  cat >"$d/lib/backend/kalvotest" <<'BACKEND'
#!/bin/sh
# kalvotest:/QUEUE - job id, user, title, copies, options [, file]
if [ $# -eq 0 ]; then echo 'direct kalvotest "Unknown" "Kalvento test output"'; exit 0; fi
out="OUTDIR/${DEVICE_URI#kalvotest:/}-$1"
printf 'title=%s\ncopies=%s\noptions=%s\n' "$3" "$4" "$5" >"$out.txt.part"
if [ -n "$6" ]; then cat "$6" >"$out.pdf.part"; else cat >"$out.pdf.part"; fi || exit 1
# The record first: a test that sees the PDF finds its options beside it.
mv "$out.txt.part" "$out.txt" && mv "$out.pdf.part" "$out.pdf"
BACKEND
  sed -i "s|OUTDIR|$d/out|" "$d/lib/backend/kalvotest"
  chmod 0755 "$d/lib/backend/kalvotest"
  if [ "$(id -u)" -eq 0 ]; then
    user="User lp"
    group="Group lp"
  fi
  cat >"$d/etc/cups-files.conf" <<CONF
ServerRoot $d/etc
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
ServerBin $d/lib
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ErrorLog $d/log/error_log
AccessLog $d/log/access_log
PageLog $d/log/page_log
FileDevice No
SystemGroup root
$user
$group
CONF
  cat >"$d/etc/cupsd.conf" <<CONF
LogLevel info
Listen 127.0.0.1:$KALVO_CUPS_PORT
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  # In the foreground, so the test script knows its process; it must not hold the caller's output.
  /usr/sbin/cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" \
    </dev/null >"$d/log/cupsd.out" 2>&1 &
  export KALVO_CUPS_PID=$!
  export CUPS_SERVER="127.0.0.1:$KALVO_CUPS_PORT"
  local i
  for i in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$KALVO_CUPS_PID" 2>/dev/null || break
    sleep 0.2
  done
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cat "$d/log/cupsd.out" "$d/log/error_log" 2>/dev/null | tail -20
    echo "cupsd did not start on port $KALVO_CUPS_PORT: its tests are skipped"
    cups_test_stop
    return 0
  fi
  local q
  for q in "Standard A4 0 yes" "Formulare A4 0 yes" "Etiketten A4 0 yes" "Fax A4 0 yes" \
    "Letter Letter 18 yes" "Rand A4 12 yes" "Rand15 A4 43 yes" "Einseitig A4 0 no" \
    "Vorschau A4 0 yes" "VorschauZwei A4 0 yes" "VorschauFormulare A4 0 yes" \
    "VorschauSeiten A4 0 yes" "VorschauSeitenFormulare A4 0 yes" "OhneA4 Letter 0 yes noa4" \
    "Angehalten A4 0 yes" "Zahlschein A4 0 yes" "Verweigert A4 0 yes"; do
    set -- $q
    cups_test_ppd "$1" "$2" "$3" "$4" "${5:-}" >"$d/$1.ppd"
    if ! lpadmin -p "$1" -E -v "kalvotest:/$1" -P "$d/$1.ppd" >>"$d/log/lpadmin.out" 2>&1; then
      cat "$d/log/lpadmin.out"
      echo "CUPS queue $1 could not be made: the CUPS tests are skipped"
      cups_test_stop
      return 0
    fi
  done
  # Only a user that is nobody may print there: every job is refused as it is created.
  lpadmin -p Verweigert -u allow:nobody >>"$d/log/lpadmin.out" 2>&1 || true
  lpadmin -d Standard >>"$d/log/lpadmin.out" 2>&1 || true
}

cups_test_stop() {
  [ -n "${KALVO_CUPS_DIR:-}" ] || return 0
  if [ -n "${KALVO_CUPS_PID:-}" ]; then
    kill "$KALVO_CUPS_PID" 2>/dev/null || true
    local i
    for i in $(seq 1 25); do kill -0 "$KALVO_CUPS_PID" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$KALVO_CUPS_PID" 2>/dev/null || true
  fi
  rm -rf "$KALVO_CUPS_DIR"
  unset KALVO_CUPS_DIR KALVO_CUPS_PID CUPS_SERVER
}
