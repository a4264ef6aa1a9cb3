/*
 * Writes invoices straight through the sqlite3 C API, and supplies the column lists and sample
 * values for them. The constructor opens the file, sets the synchronous mode and prepares six
 * statements; SaveOne then runs them in a fixed order: begin, last number, header, row id, item
 * lines, commit. The id SQLite gives the header row is what ties the item rows to it. The
 * statements are shared by all calls on the object, so each one is reset after use and before it
 * is bound again.
 */
#include "bench/support/InvoiceSaveFloor.h"

#include <cstdio>

namespace kalvo::bench {

const char* const kInvoiceHeaderColumns =
    "DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, NAME3, STRASSE, LAND, KONFIGNR, PLZ, ORT, UID, "
    "KUNDENNR, RABATT, SKONTO, BEZAHLTU, ZAHLUNGZ, EBETRAG, SEBETRAG, BEZAM, AMERKUNG, VERSAND, "
    "REFERENZ, BEARBEITER, EMAIL, HANDY, FAX, DOCZEIT, GUELTIG, TELEFON, TITEL, VORNAME, ZUNAME, "
    "PERSANREDE, SELDATUM, VAR1, VAR2, VAR3, VAR4, VAR5, NUM1, NUM2, ZEICHEN1, ADR_TIMESTAMP, "
    "AUSGABE";

std::vector<std::string> InvoiceHeaderValues(int number) {
  // The values stand in the order of kInvoiceHeaderColumns and must stay kInvoiceHeaderValues (45)
  // in number, since they are bound by position. Only the second, the number, varies.
  return {"0", std::to_string(number), "20260314", "Bäckerei Größwang", "", "", "Mühlgasse 3",
          "43", "0", "1010", "Wien", "", "0", "0.0000", "0.00", "0", "0", "114.00", "0.00", "0",
          "", "0", "", "", "", "", "", "0", "0", "", "", "", "", "", "0", "", "", "", "", "", "0",
          "0", "0.00", "14.03.2026 10:15:00", "0"};
}

const char* const kInvoiceLineInsert =
    "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, PR_TIMESTAMP, MEINHEIT) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

std::vector<std::string> InvoiceLineValues(const std::string& id, int k) {
  return {id, "P-" + std::to_string(k), "Produkt " + std::to_string(k),
          std::to_string(k) + ".0000", "9.5000", "20.0000", "14.03.2026 10:15:00", "Stk"};
}

std::string ValueMarkers(int n, bool postgres) {
  std::string out;
  // Numbering starts at 1: n = 3 gives "?, ?, ?" or "$1, $2, $3", and n = 0 gives an empty text.
  for (int i = 1; i <= n; ++i)
    out += (i > 1 ? ", " : "") + (postgres ? "$" + std::to_string(i) : std::string("?"));
  return out;
}

InvoiceSaveFloor::InvoiceSaveFloor(const std::string& file, const std::string& synchronous) {
  // Without SQLITE_OPEN_CREATE a missing file is an error and not a new empty database; ready_
  // then stays false.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
  // The chain stops at the first failure, leaving the later statements null.
  ready_ = sqlite3_exec(db_, ("PRAGMA synchronous = " + synchronous).c_str(), nullptr, nullptr,
                        nullptr) == SQLITE_OK &&
           Prepare(begin_, "BEGIN IMMEDIATE") &&
           Prepare(last_, "SELECT DOCNR FROM protadr ORDER BY DOCNR DESC LIMIT 2") &&
           Prepare(header_, "INSERT INTO protadr (" + std::string(kInvoiceHeaderColumns) +
                                ") VALUES (" + ValueMarkers(kInvoiceHeaderValues, false) + ")") &&
           Prepare(rowid_, "SELECT last_insert_rowid()") && Prepare(line_, kInvoiceLineInsert) &&
           Prepare(commit_, "COMMIT");
}

InvoiceSaveFloor::~InvoiceSaveFloor() {
  // Statements go before the connection, as sqlite3_close refuses to close one that still has any.
  // Finalizing a null pointer does nothing, so a half-built object is cleaned up the same way.
  for (sqlite3_stmt* s : {begin_, last_, header_, rowid_, line_, commit_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

bool InvoiceSaveFloor::Prepare(sqlite3_stmt*& s, const std::string& sql) {
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) return true;
  std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
  return false;
}

bool InvoiceSaveFloor::Step(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  // The reset makes the statement ready to be bound and run again, but it also discards the
  // current row. A statement whose result is needed is therefore stepped directly in SaveOne.
  sqlite3_reset(s);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool InvoiceSaveFloor::SaveOne(int lines) {
  // BEGIN IMMEDIATE takes the write lock before the last number is read, so no other connection
  // can save the same next number in between.
  if (!ready_ || !Step(begin_)) return false;
  // Stands in for the last number when the table is empty, so the first invoice becomes 202600000.
  int number = 202599999;
  if (sqlite3_step(last_) == SQLITE_ROW) number = sqlite3_column_int(last_, 0);
  sqlite3_reset(last_);
  const std::vector<std::string> values = InvoiceHeaderValues(number + 1);
  for (int i = 0; i < kInvoiceHeaderValues; ++i)
    sqlite3_bind_text(header_, i + 1, values[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
  bool ok = Step(header_);
  if (ok && sqlite3_step(rowid_) == SQLITE_ROW) {
    const std::string id = std::to_string(sqlite3_column_int64(rowid_, 0));
    sqlite3_reset(rowid_);
    for (int k = 1; ok && k <= lines; ++k) {
      const std::vector<std::string> line = InvoiceLineValues(id, k);
      // The 8 is the number of markers in kInvoiceLineInsert and of values from InvoiceLineValues;
      // the three change together. SQLITE_TRANSIENT makes SQLite copy each text, as the vector is
      // gone after this pass while the binding remains.
      for (int i = 0; i < 8; ++i)
        sqlite3_bind_text(line_, i + 1, line[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
      ok = Step(line_);
    }
  } else {
    sqlite3_reset(rowid_);
    ok = false;
  }
  if (ok && Step(commit_)) return true;
  // Also reached when the commit itself fails; without it the transaction could stay open and the
  // next BEGIN would fail.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

}  // namespace kalvo::bench
