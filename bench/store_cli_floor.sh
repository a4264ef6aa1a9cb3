#!/usr/bin/env bash
# The floor for DocumentStoreBench: the same work done with the sqlite3 and psql command-line
# tools on the same tables (startdata/sql/dokumente.schema.sql). PostgreSQL when KALVO_PG_PORT
# names a server on 127.0.0.1 (scripts/pg-test-server.sh: pg_test_start). Prints seconds and rates.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d /tmp/kalvo-floor.XXXXXX)"
trap 'rm -rf "$work"' EXIT
saves=${KALVO_BENCH_SAVES:-2000}       # invoices of 10 lines, one locked transaction each
perprocess=${KALVO_BENCH_PROCESS_SAVES:-200}    # of them again, one tool process (one connection) per invoice
docs=${KALVO_BENCH_DOCS:-100000}
lines=${KALVO_BENCH_LINES:-1000000}

now() { date +%s.%N; }
report() { awk -v s="$2" -v e="$3" -v n="$4" -v what="$1" \
  'BEGIN { t = e - s; printf "%-58s %8.3f s  %12.1f /s\n", what, t, n / t }'; }

columns="ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, NAME3, LAND, PLZ, ORT, KUNDENNR, BEZAHLTU, EBETRAG, BEZAM, VERSAND, AMERKUNG, STORNO, HANDY, EMAIL, DOCZEIT, MAHNUNG, AUSGABE, KOPIEVER, ZEICHEN1, REFERENZ"
query="SELECT $columns FROM protadr WHERE DOCDATUM >= 20260101 AND DOCDATUM <= 20261231 ORDER BY ID DESC LIMIT 200000"
report_sql="SELECT SUM(PREIS*MENGE) AS SUMMEN, KURZBEZ, MAX(BEZEICH) FROM protpr, protadr WHERE protpr.ADRID=protadr.ID and protadr.DOCTYPE=0 and protadr.STORNO=0 and protpr.PREIS > 0 and protadr.DOCDATUM > 20260100 and  protadr.DOCDATUM < 20270100 GROUP BY KURZBEZ ORDER BY SUMMEN DESC"
header_cols="DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, NAME3, STRASSE, LAND, KONFIGNR, PLZ, ORT, UID, KUNDENNR, RABATT, SKONTO, BEZAHLTU, ZAHLUNGZ, EBETRAG, SEBETRAG, BEZAM, AMERKUNG, VERSAND, REFERENZ, BEARBEITER, EMAIL, HANDY, FAX, DOCZEIT, GUELTIG, TELEFON, TITEL, VORNAME, ZUNAME, PERSANREDE, SELDATUM, VAR1, VAR2, VAR3, VAR4, VAR5, NUM1, NUM2, ZEICHEN1, ADR_TIMESTAMP, AUSGABE"
header_vals="'Bäckerei Größwang', '', '', 'Mühlgasse 3', 43, 0, '1010', 'Wien', '', 0, 0.0000, 0.00, 0, 0, 114.00, 0.00, 0, '', 0, '', '', '', '', '', 0, 0, '', '', '', '', '', 0, '', '', '', '', '', 0, 0, '0.00', '14.03.2026 10:15:00', 0"

# One invoice as the store writes it; $1 is the key expression of the new header row.
invoice_lines() {
  for i in 1 2 3 4 5 6 7 8 9 10; do
    echo "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, PR_TIMESTAMP, MEINHEIT) values  ($1, 'P-$i', 'Produkt $i', $i.0000, 9.5000, 20.0000, '14.03.2026 10:15:00', 'Stk');"
  done
}
sqlite_invoice() {
  echo "BEGIN IMMEDIATE;"
  echo "SELECT DOCNR FROM protadr ORDER BY DOCNR DESC LIMIT 2;"
  echo "INSERT INTO protadr ($header_cols) values (0, (SELECT COALESCE(MAX(DOCNR), 202599999) + 1 FROM protadr), 20260314, $header_vals);"
  echo "SELECT last_insert_rowid();"
  invoice_lines "(SELECT MAX(ID) FROM protadr)"
  echo "COMMIT;"
}
pg_invoice() {
  echo "BEGIN;"
  echo "LOCK TABLE protadr IN EXCLUSIVE MODE;"
  echo "SELECT DOCNR FROM protadr ORDER BY DOCNR DESC NULLS LAST LIMIT 2;"
  echo "INSERT INTO protadr ($header_cols) values (0, (SELECT COALESCE(MAX(DOCNR), 202599999) + 1 FROM protadr), 20260314, $header_vals) RETURNING ID \\gset"
  invoice_lines ":id"
  echo "COMMIT;"
}

# The SQLite ODBC driver syncs with synchronous=NORMAL; the tool's own default is FULL.
one=$(sqlite_invoice)
{ echo "PRAGMA synchronous=NORMAL;"; for ((k = 0; k < saves; k++)); do echo "$one"; done; } >"$work/sqlite-saves.sql"
one_pg=$(pg_invoice)
for ((k = 0; k < saves; k++)); do echo "$one_pg"; done >"$work/pg-saves.sql"
{ echo "PRAGMA synchronous=NORMAL;"; echo "$one"; } >"$work/sqlite-one.sql"
echo "$one_pg" >"$work/pg-one.sql"

fill_sqlite="WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $docs) INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, STRASSE, PLZ, ORT, LAND, KUNDENNR, EBETRAG, SEBETRAG, BEZAM, VERSAND, STORNO, AUSGABE, KOPIEVER, MAHNUNG) SELECT i, 0, 202600000 + i, 20260000 + (1 + i % 12) * 100 + 1 + i % 28, 'Kunde ' || (i % 997), 'Firma', 'Hauptstraße 1', '1010', 'Wien', 43, i % 997, 100 + i % 50, 0, 0, 1, 0, 0, 0, 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $lines) INSERT INTO protpr (ID, ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT) SELECT i, 1 + (i - 1) / 10, 'P-' || (i % 500), 'Produkt ' || (i % 500), 1 + i % 5, 9.5 + i % 7, 20, 'Stk' FROM n;
ANALYZE;"
fill_pg="INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, STRASSE, PLZ, ORT, LAND, KUNDENNR, EBETRAG, SEBETRAG, BEZAM, VERSAND, STORNO, AUSGABE, KOPIEVER, MAHNUNG) SELECT i, 0, 202600000 + i, 20260000 + (1 + i % 12) * 100 + 1 + i % 28, 'Kunde ' || (i % 997), 'Firma', 'Hauptstraße 1', '1010', 'Wien', 43, i % 997, 100 + i % 50, 0, 0, 1, 0, 0, 0, 0 FROM generate_series(1, $docs) AS n(i);
INSERT INTO protpr (ID, ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT) SELECT i, 1 + (i - 1) / 10, 'P-' || (i % 500), 'Produkt ' || (i % 500), 1 + i % 5, 9.5 + i % 7, 20, 'Stk' FROM generate_series(1, $lines) AS n(i);
ANALYZE;"

echo "== sqlite3 $(sqlite3 --version | cut -d' ' -f1)"
db="$work/floor.db"
sqlite3 "$db" <"$here/startdata/sql/dokumente.schema.sql"
s=$(now); sqlite3 "$db" <"$work/sqlite-saves.sql" >/dev/null; e=$(now)
report "save $saves invoices of 10 lines, one session" "$s" "$e" "$saves"
s=$(now); for ((k = 0; k < perprocess; k++)); do sqlite3 "$db" <"$work/sqlite-one.sql" >/dev/null; done; e=$(now)
report "save $perprocess invoices, one sqlite3 process each" "$s" "$e" "$perprocess"
rm -f "$db"; sqlite3 "$db" <"$here/startdata/sql/dokumente.schema.sql"
echo "$fill_sqlite" | sqlite3 "$db"
for run in 1 2 3; do
  s=$(now); sqlite3 "$db" "$query" >/dev/null; e=$(now)
  report "query the $docs headers of the period (run $run)" "$s" "$e" "$docs"
done
for run in 1 2 3; do
  s=$(now); sqlite3 "$db" "$report_sql" >/dev/null; e=$(now)
  report "top products over $lines item rows (run $run)" "$s" "$e" "$lines"
done

if [ -n "${KALVO_PG_PORT:-}" ]; then
  psql=(psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$KALVO_PG_PORT" -U postgres)
  echo "== $("${psql[@]}" -At -d postgres -c 'SHOW server_version')"
  "${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS kalvo_floor WITH (FORCE)" -c "CREATE DATABASE kalvo_floor"
  "${psql[@]}" -d kalvo_floor -f "$here/startdata/postgresql/schema.sql" >/dev/null
  s=$(now); "${psql[@]}" -d kalvo_floor -f "$work/pg-saves.sql" >/dev/null; e=$(now)
  report "save $saves invoices of 10 lines, one session" "$s" "$e" "$saves"
  s=$(now); for ((k = 0; k < perprocess; k++)); do "${psql[@]}" -d kalvo_floor -f "$work/pg-one.sql" >/dev/null; done; e=$(now)
  report "save $perprocess invoices, one psql process each" "$s" "$e" "$perprocess"
  "${psql[@]}" -d kalvo_floor -c "TRUNCATE protadr, protpr" -c "$fill_pg" >/dev/null
  for run in 1 2 3; do
    s=$(now); "${psql[@]}" -At -d kalvo_floor -c "$query" >/dev/null; e=$(now)
    report "query the $docs headers of the period (run $run)" "$s" "$e" "$docs"
  done
  for run in 1 2 3; do
    s=$(now); "${psql[@]}" -At -d kalvo_floor -c "$report_sql" >/dev/null; e=$(now)
    report "top products over $lines item rows (run $run)" "$s" "$e" "$lines"
  done
  "${psql[@]}" -d postgres -c "DROP DATABASE kalvo_floor WITH (FORCE)"
fi
