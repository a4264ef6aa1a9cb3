#include "documents/store/DocumentNumbering.h"

#include <cstdint>

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

int CurrentYear() {
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  return today / 10000;
}

// In 64 bits: a start value or a last number near the top must not wrap into another sequence.
long long FirstNumberOfYear(int type) {
  const long long year = CurrentYear();
  if (type == kInvoice) return year * 100000 + Config().STARTRECHNUNGSNUMMER;
  return year * 100000 + Config().STARTDOCNUMMER - 120000000;
}

// The last number could not be read; nothing was shown yet.
bool ReadLastDocumentNumber(int type, DataConnection& db, const std::string& table, int& number,
                            NumberingFailure& failure) {
  SqlCommand sql(LastDocumentNumberSql(type, table, db.UsesTopForm(), db.IsPostgres()));
  number = 0;
  auto stmt = db.Query(sql);
  if (!stmt) {
    failure = {db.LastError(), sql.Logged()};
    return false;
  }
  // The first number that is not 0: an empty highest row gives way to the one below it.
  int columns = stmt->ColumnCount();
  for (int row = 0; row < 2 && number == 0 && stmt->Fetch(); ++row)
    for (int c = 0; c < columns && number == 0; ++c)
      number = static_cast<int>(LeadingInteger(stmt->GetText(c).value_or("")));
  if (stmt->Failed()) {
    failure = {stmt->LastError(), sql.Logged()};
    number = 0;
    return false;
  }
  return true;
}

}  // namespace

int MakeDocumentNumber(int type) {
  const long long first = FirstNumberOfYear(type);
  return first > INT32_MAX || first < INT32_MIN ? 0 : static_cast<int>(first);
}

int NextDocumentNumber(int type, int candidate) {
  int year = CurrentYear();
  int candidateYear = type == kInvoice ? candidate / 100000 : candidate / 100000 + 1200;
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
  if (type != kInvoice)
    sql += " WHERE DOCNR < " +
           std::to_string((year * 100000 + Config().STARTRECHNUNGSNUMMER) / 2);
  sql += " ORDER BY DOCNR DESC";
  if (nullsLast) sql += " NULLS LAST";
  if (!topForm) sql += " LIMIT 2";
  return sql;
}

LastDocumentNumber GetLastDocumentNumber(int type) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader))
    return {0, Outcome::Failed(FailureKind::Unreachable, db.LastError())};
  LastDocumentNumber last;
  NumberingFailure failure;
  if (!ReadLastDocumentNumber(type, db, Config().ODBCPROTADRTABLE, last.number, failure))
    last.failure = LoggedStatementFailure(failure.error, failure.statement);
  return last;
}

int IsDocumentNumberCurrent(int, int number) {
  int year = CurrentYear();
  return number >= (year - 10) * 100000 + Config().STARTRECHNUNGSNUMMER ? 1 : 0;
}

long long DocumentNumberCeiling(int type) {
  const long long year = CurrentYear();
  // DOCNR is a 32-bit column, and the second sequence must stay below the invoices.
  return type == kInvoice ? INT32_MAX : (year * 100000 + Config().STARTRECHNUNGSNUMMER) / 2 - 1;
}

int DrawDocumentNumber(int type, DataConnection& db, const std::string& table,
                       NumberingFailure& failure) {
  int last = 0;
  if (!ReadLastDocumentNumber(type, db, table, last, failure)) return 0;
  long long candidate = last != 0 ? static_cast<long long>(last) + 1 : FirstNumberOfYear(type);
  const long long year = CurrentYear();
  const long long candidateYear = type == kInvoice ? candidate / 100000 : candidate / 100000 + 1200;
  if (candidateYear < year) candidate = FirstNumberOfYear(type);
  const long long ceiling = DocumentNumberCeiling(type);
  if (candidate <= 0 || candidate > ceiling) {
    failure = {"Die Dokumentnummer " + std::to_string(candidate) +
                   " liegt außerhalb des Nummernbereichs; es wurde nichts gespeichert!",
               {}};
    return 0;
  }
  return static_cast<int>(candidate);
}

}  // namespace kalvo
