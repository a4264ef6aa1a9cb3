/*
 * Works out document numbers in two sequences, one for type 0 and one for the other types, each
 * restarting with the calendar year. DrawDocumentNumber reads the highest stored number through
 * GetLastDocumentNumber, adds one, and lets NextDocumentNumber swap a number of an earlier year
 * for the new year's first. Nothing here reserves a number, so the draw and the insert that uses
 * it belong in one write-locked transaction.
 */
#include "app/store/DocumentNumbering.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

int CurrentYear() {
  GetNowDateTime(State().TodayDate, State().NowTime);
  return State().TodayDate / 10000;
}

}  // namespace

// With start values of 1, the year 2024 gives 202400001 for type 0 and 82400001 for the rest.
int MakeDocumentNumber(int type) {
  int year = CurrentYear();
  if (type == 0) return year * 100000 + Config().STARTRECHNUNGSNUMMER;
  return year * 100000 + Config().STARTDOCNUMMER - 120000000;
}

int NextDocumentNumber(int type, int candidate) {
  int year = CurrentYear();
  // 82400007 / 100000 is 824, and adding 1200 brings back 2024, undoing the 120000000 taken off in
  // MakeDocumentNumber.
  int candidateYear = type == 0 ? candidate / 100000 : candidate / 100000 + 1200;
  return candidateYear < year ? MakeDocumentNumber(type) : candidate;
}

std::string LastDocumentNumberSql(int type, const std::string& table, bool topForm,
                                  bool nullsLast) {
  int year = CurrentYear();
  std::string sql = "SELECT ";
  if (topForm) sql += "TOP 2 ";
  sql += "DOCNR FROM " + table;
  // Every invoice number is above every number of the second sequence: half the year's first
  // invoice number separates them.
  if (type != 0)
    sql += " WHERE DOCNR < " +
           std::to_string((year * 100000 + Config().STARTRECHNUNGSNUMMER) / 2);
  sql += " ORDER BY DOCNR DESC";
  if (nullsLast) sql += " NULLS LAST";
  if (!topForm) sql += " LIMIT 2";
  return sql;
}

int GetLastDocumentNumber(int type, DataConnection& db, const std::string&,
                          const std::string& table, bool* ok) {
  SqlCommand sql(LastDocumentNumberSql(type, table, db.UsesTopForm(), db.IsPostgres()));
  // Stays false until the reading has finished, since 0 is returned both for a failure and for a
  // table without numbers.
  if (ok) *ok = false;
  auto stmt = db.Query(sql);
  if (!stmt) {
    ReportStatementError(db.LastError(), sql.Logged());
    return 0;
  }
  // The first number that is not 0: an empty highest row gives way to the one below it.
  int result = 0;
  int columns = stmt->ColumnCount();
  for (int row = 0; row < 2 && result == 0 && stmt->Fetch(); ++row)
    for (int c = 0; c < columns && result == 0; ++c)
      result = static_cast<int>(LeadingInteger(stmt->GetText(c).value_or("")));
  if (stmt->Failed()) {
    ReportStatementError(stmt->LastError(), sql.Logged());
    return 0;
  }
  if (ok) *ok = true;
  return result;
}

int GetLastDocumentNumber(int type) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) return 0;
  return GetLastDocumentNumber(type, db, "ID", Config().ODBCPROTADRTABLE);
}

int IsDocumentNumberCurrent(int, int number) {
  int year = CurrentYear();
  return number >= (year - 10) * 100000 + Config().STARTRECHNUNGSNUMMER ? 1 : 0;
}

int DrawDocumentNumber(int type, DataConnection& db, const std::string& table, bool& ok) {
  int last = GetLastDocumentNumber(type, db, "ID", table, &ok);
  if (!ok) return 0;
  // Type 0 reads without a filter, so with no invoice stored it can find 82400005; the candidate
  // 82400006 then counts as year 824 and gives way to the first invoice number.
  int candidate = last != 0 ? last + 1 : MakeDocumentNumber(type);
  return NextDocumentNumber(type, candidate);
}

}  // namespace kalvo
