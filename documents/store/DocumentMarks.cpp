/*
 * Deletes stored documents and writes the marks that record what happened to them: dunning level,
 * payment and output. Deleting runs in transactions, so that header and item rows go together. The
 * marks are plain updates of header rows, one statement each, where a failure does not undo those
 * before it. Failures go back to the caller as an Outcome or as messages beside a count.
 */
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
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "data/SqlStatementLog.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

Outcome Unreachable(const std::string& error) {
  return LoggedFailure(FailureKind::Unreachable, error);
}

// Counts characters of UTF-8 text by skipping continuation bytes, those of the form 10xxxxxx: "ä"
// takes two bytes and counts once.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// Removes the item rows and, unless keepHeader is set, the header row. If either DELETE fails,
// both are rolled back.
Outcome DeleteDocument(int id, bool keepHeader) {
  const ConfigValues& c = Config();
  SqlCommand header("DELETE from " + c.ODBCPROTADRTABLE + " where ID=" + LongToText(id));
  SqlCommand lines("DELETE from " + c.ODBCPROTPRTABLE + " where ADRID=" + LongToText(id));

  DataConnection headerDb;
  if (!headerDb.Open(DataArea::DocumentHeader)) return Unreachable(headerDb.LastError());
  std::unique_ptr<DataConnection> separate;
  // Where header and lines share a source, one connection and one transaction cover both deletes;
  // otherwise the lines get their own of each, and linesTx is set.
  if (!LinesShareHeaderConnection(headerDb)) {
    separate = std::make_unique<DataConnection>();
    if (!separate->Open(DataArea::DocumentLines)) return Unreachable(separate->LastError());
  }
  DataConnection& linesDb = separate ? *separate : headerDb;
  const int lockWait = c.DOKUSPERRWARTEZEIT;
  StoreTransaction headerTx(headerDb);
  if (!headerTx.Begin({}, lockWait)) return TransactionFailure(headerTx);
  std::optional<StoreTransaction> linesTx;
  if (separate) {
    linesTx.emplace(linesDb);
    if (!linesTx->Begin({}, lockWait)) {
      // The header transaction is already open and must be ended before the failure is returned.
      headerTx.Rollback();
      return TransactionFailure(*linesTx);
    }
  }
  // The rows stay locked until the transaction ends: it ends before the caller shows the failure.
  auto run = [&](DataConnection& db, const SqlCommand& sql) {
    if (db.ExecuteQuietly(sql)) return Outcome();
    // Copied before the rollbacks, so that the failure reported is that of the DELETE.
    const std::string state = db.LastState(), error = db.LastError();
    if (linesTx) linesTx->Rollback();
    headerTx.Rollback();
    return StoreStatementFailure(state, error, sql.Logged());
  };
  if (keepHeader) {
    LogSqlStatement(header.Logged());  // in the log all the same; the row stays for its update
  } else if (Outcome deleted = run(headerDb, header); !deleted.Ok()) {
    return deleted;
  }
  if (Outcome deleted = run(linesDb, lines); !deleted.Ok()) return deleted;
  // With two sources the item rows go first: a header left without its rows is visible and can
  // be deleted again, item rows without their header would join a later row with the same key.
  if (linesTx && !linesTx->Commit()) return TransactionFailure(*linesTx);
  // With a shared connection this commits both deletes. With two sources the item rows are already
  // gone for good, and a failure here leaves the header alone.
  if (!headerTx.Commit()) return TransactionFailure(headerTx);
  return Outcome();
}

MarksWritten SetDunningLevel(int level) { return SetDunningLevel(level, SelectionLists().b); }

// Sets level and today's date on each document in turn. A failed row adds a message and the rest
// still run, so count can be lower than the number of IDs; without a connection it is 0 with one
// message.
MarksWritten SetDunningLevel(int level, const std::vector<unsigned>& ids) {
  const ConfigValues& c = Config();
  std::optional<std::string> stamp;
  if (!TimestampIsAutomatic(c.ODBCPROTADRAUTO)) stamp = CurrentStampText();
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  MarksWritten out;
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) {
    out.messages.push_back(LoggedFailure(FailureKind::Unreachable, db.LastError()).Message());
    return out;
  }
  // Built once for the whole run, since the rows differ only in the ID of the condition.
  std::vector<ColumnValue> columns;
  if (stamp) columns.push_back({"ADR_TIMESTAMP", TextValue(*stamp)});
  columns.push_back({"MAHNUNG", NumberValue(level)});
  columns.push_back({"MAHNDAT", NumberValue(today)});
  for (unsigned id : ids) {
    const SqlCommand sql = UpdateStatement(c.ODBCPROTADRTABLE, columns, "ID=" + LongToText(id));
    if (db.ExecuteQuietly(sql)) {
      ++out.count;
      continue;
    }
    const std::string text = StatementErrorText(db.LastError(), sql.Logged());
    out.messages.push_back(LoggedFailure(FailureKind::Statement, text).Message());
  }
  return out;
}

MarksWritten SetDocumentPaid(int, int paidDate, const DocumentRecord& letter) {
  MarksWritten out;
  if (paidDate == 0) return out;
  for (const ItemLine& line : letter.lines) {
    // The lines of the letter carry the invoice number in KURZBEZ: "1024" sets BEZAM where
    // DOCNR=1024.
    long long number = LeadingInteger(line.KURZBEZ);
    // A line without an invoice number names no invoice (DOCNR 0 would mark the wrong rows).
    if (number <= 0) continue;
    const Outcome paid =
        UpdateDocumentField("DOCNR", LongToText(number), "BEZAM", LongToText(paidDate));
    if (!paid.Ok()) out.messages.push_back(paid.Message());
  }
  out.count = static_cast<int>(letter.lines.size());
  return out;
}

// Records that a document went out. A missing address or number for the way is written to the
// event log and gives count 0 without a message; this check comes first, so it also applies to a
// document already marked.
MarksWritten SetDocumentOutput(int id, int outputMode, const DocumentRecord& doc) {
  MarksWritten out;
  int way = doc.VERSAND;
  // Output mode 4 sends a document that is not itself an electronic message by way 3, the one that
  // needs an e-mail address, whatever its VERSAND says.
  if (!IsElectronicMessageType(doc.DOCTYPE) && outputMode == 4) way = 3;
  if (way == 3 && CharacterCount(doc.EMAIL) < 3) {
    LogToEventLog(doc.DOCNR, "Fehler: Ungültige E-Mail Adresse '" + doc.EMAIL + "'!");
    return out;
  }
  if (way == 4 && CharacterCount(doc.HANDY) < 5) {
    LogToEventLog(doc.DOCNR, "Fehler: Ungültige Handy-Nummer '" + doc.HANDY + "'!");
    return out;
  }
  // The mark keeps the first dispatch way.
  if (doc.AUSGABE != 0) return out;
  if (id == 0) return out;  // no stored document selected: nothing to record
  // Stored one higher than the way, because AUSGABE 0 means not yet put out: way 0 becomes 1 and
  // way 3 becomes 4. QueueUnsentDocuments selects by that 0.
  const Outcome written = UpdateDocumentField(id, "AUSGABE", LongToText(way + 1));
  if (written.Ok()) out.count = 1;
  else out.messages.push_back(written.Message());
  return out;
}

}  // namespace kalvo
