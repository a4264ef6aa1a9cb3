#include "documents/store/DocumentMarks.h"

#include <memory>
#include <optional>

#include "documents/DocumentRecord.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/StoreStatements.h"
#include "documents/store/StoreTransaction.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "data/SqlStatementLog.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

void ReportFailure(const std::string& error) {
  LogToEventLog(0, error);
  ShowMessage(error);
}

size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

int DeleteDocument(int id, bool keepHeader) {
  const ConfigValues& c = Config();
  SqlCommand header("DELETE from " + c.ODBCPROTADRTABLE + " where ID=" + LongToText(id));
  SqlCommand lines("DELETE from " + c.ODBCPROTPRTABLE + " where ADRID=" + LongToText(id));

  DataConnection headerDb;
  if (!headerDb.Open(DataArea::DocumentHeader, false)) {
    ReportFailure(headerDb.LastError());
    return 0;
  }
  std::unique_ptr<DataConnection> separate;
  if (!LinesShareHeaderConnection(headerDb)) {
    separate = std::make_unique<DataConnection>();
    if (!separate->Open(DataArea::DocumentLines, false)) {
      ReportFailure(separate->LastError());
      return 0;
    }
  }
  DataConnection& linesDb = separate ? *separate : headerDb;
  const int lockWait = c.DOKUSPERRWARTEZEIT;
  StoreTransaction headerTx(headerDb);
  if (!headerTx.Begin({}, lockWait)) {
    ReportTransactionFailure(headerTx);
    return 0;
  }
  std::optional<StoreTransaction> linesTx;
  if (separate) {
    linesTx.emplace(linesDb);
    if (!linesTx->Begin({}, lockWait)) {
      headerTx.Rollback();
      ReportTransactionFailure(*linesTx);
      return 0;
    }
  }
  // The rows stay locked until the transaction ends: it ends before the failure is shown.
  auto run = [&](DataConnection& db, const SqlCommand& sql) {
    if (db.ExecuteQuietly(sql)) return true;
    const std::string error = db.LastError();
    const bool locked = IsLockTimeout(db.LastState(), error);
    if (linesTx) linesTx->Rollback();
    headerTx.Rollback();
    if (locked)
      ReportFailure(kStoreLockedText);
    else
      ReportStatementError(error, sql.Logged());
    return false;
  };
  if (keepHeader)
    LogSqlStatement(header.Logged());  // in the log all the same; the row stays for its update
  else if (!run(headerDb, header))
    return 0;
  if (!run(linesDb, lines)) return 0;
  // With two sources the item rows go first: a header left without its rows is visible and can
  // be deleted again, item rows without their header would join a later row with the same key.
  if (linesTx && !linesTx->Commit()) {
    ReportTransactionFailure(*linesTx);
    return 0;
  }
  if (!headerTx.Commit()) {
    ReportTransactionFailure(headerTx);
    return 0;
  }
  return 1;
}

int SetDunningLevel(int level) { return SetDunningLevel(level, SelectionLists().m_arrB); }

int SetDunningLevel(int level, const std::vector<unsigned>& ids) {
  const ConfigValues& c = Config();
  std::optional<std::string> stamp;
  if (!TimestampIsAutomatic(c.ODBCPROTADRAUTO)) stamp = CurrentStampText();
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader, false)) {
    ReportFailure(db.LastError());
    return 0;
  }
  std::vector<ColumnValue> columns;
  if (stamp) columns.push_back({"ADR_TIMESTAMP", TextValue(*stamp)});
  columns.push_back({"MAHNUNG", NumberValue(level)});
  columns.push_back({"MAHNDAT", NumberValue(today)});
  int result = 0;
  for (unsigned id : ids)
    result = db.Execute(UpdateStatement(c.ODBCPROTADRTABLE, columns, "ID=" + LongToText(id))) ? 1 : 0;
  return result;
}

int SetDocumentPaid(int, int paidDate, const DocumentRecord& letter) {
  if (paidDate == 0) return 0;
  for (const ItemLine& line : letter.Lines) {
    long long number = LeadingInteger(line.KURZBEZ);
    // A line without an invoice number names no invoice (DOCNR 0 would mark the wrong rows).
    if (number <= 0) continue;
    UpdateDocumentField("DOCNR", LongToText(number), "BEZAM", LongToText(paidDate));
  }
  return static_cast<int>(letter.Lines.size());
}

int SetDocumentOutput(int id, int outputMode, const DocumentRecord& doc) {
  int way = doc.VERSAND;
  if (!IsElectronicMessageType(doc.DOCTYPE) && outputMode == 4) way = 3;
  if (way == 3 && CharacterCount(doc.EMAIL) < 3) {
    LogToEventLog(doc.DOCNR, "Fehler: Ungültige E-Mail Adresse '" + doc.EMAIL + "'!");
    return 0;
  }
  if (way == 4 && CharacterCount(doc.HANDY) < 5) {
    LogToEventLog(doc.DOCNR, "Fehler: Ungültige Handy-Nummer '" + doc.HANDY + "'!");
    return 0;
  }
  // The mark keeps the first dispatch way.
  if (doc.AUSGABE != 0) return 0;
  if (id == 0) return 0;  // no stored document selected: nothing to record
  return UpdateDocumentField(id, "AUSGABE", LongToText(way + 1));
}

}  // namespace kalvo
