#include "documents/store/DocumentSaving.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/Outcome.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/HeaderColumns.h"
#include "documents/ItemTexts.h"
#include "documents/store/DocumentLineRows.h"
#include "documents/store/DocumentNumbering.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/StoreStatements.h"
#include "documents/store/StoreTextWidths.h"
#include "documents/store/StoreTransaction.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Only SaveRunGuard sets it, and gives it back on every way out.
bool g_saveRunning = false;

// A number drawn under the lock can still meet the unique index (a writer that does not lock):
// the save starts again with a fresh number this many times.
constexpr int kNumberAttempts = 5;

constexpr const char* kNoDocument = "Keine Dokumentdaten gefunden!";

// What went wrong inside a transaction, kept until it is rolled back: a message box shown while
// the lock is held would make every other workstation's save wait for whoever answers it.
struct SaveFailure {
  std::string error;
  std::string statement;  // empty: the error is told as it stands
  bool locked = false;    // another workstation held the store longer than the wait
  FailureKind kind = FailureKind::Statement;  // of an error without statement

  bool Set() const { return locked || !error.empty(); }
  // Logged; the caller shows it once everything is rolled back.
  Outcome Logged() const {
    if (locked) return LoggedFailure(FailureKind::Locked, kStoreLockedText);
    if (statement.empty()) return LoggedFailure(kind, error);
    return LoggedFailure(FailureKind::Statement, StatementErrorText(error, statement));
  }
};

// A statement of the transaction failed: the failure as the user will be told.
SaveFailure StatementFailure(const DataConnection& db, const std::string& statement) {
  return {db.LastError(), statement, IsLockTimeout(db.LastState(), db.LastError())};
}
SaveFailure StatementFailure(const DataConnection& db, const SqlCommand& sql) {
  return StatementFailure(db, sql.Logged());
}


// The connections of one save: the header source, and the line source when it is another one.
class SaveConnections {
 public:
  Outcome Open(bool withLines) {
    if (!m_header.Open(DataArea::DocumentHeader))
      return LoggedFailure(FailureKind::Unreachable, m_header.LastError());
    if (withLines && !LinesShareHeaderConnection(m_header)) {
      m_lines = std::make_unique<DataConnection>();
      if (!m_lines->Open(DataArea::DocumentLines))
        return LoggedFailure(FailureKind::Unreachable, m_lines->LastError());
    }
    return {};
  }
  DataConnection& Header() { return m_header; }
  DataConnection& Lines() { return m_lines ? *m_lines : m_header; }
  bool SeparateLines() const { return m_lines != nullptr; }

 private:
  DataConnection m_header;
  std::unique_ptr<DataConnection> m_lines;
};

struct HeaderOutcome {
  enum State { Written, Collision, Failed } state = Failed;
  int id = 0;
  int drawnNumber = 0;  // 0 when the row keeps its number or was given one
  SaveFailure failure;  // of a failure, or of a collision when no attempt is left
};

// The stored number of the row, read inside the transaction; nullopt when there is no such row
// or it could not be read (failure filled).
std::optional<int> StoredNumber(DataConnection& db, const std::string& table, int id,
                                SaveFailure& failure) {
  SqlCommand sql("SELECT DOCNR FROM " + table + " WHERE ID=" + LongToText(id));
  auto stmt = db.Query(sql);
  if (!stmt) {
    failure = StatementFailure(db, sql);
    return std::nullopt;
  }
  if (!stmt->Fetch()) {
    if (stmt->Failed())
      failure = {stmt->LastError(), sql.Logged(), IsLockTimeout(stmt->LastState(), stmt->LastError())};
    else
      failure = {kNoDocument, {}, false, FailureKind::NotFound};
    return std::nullopt;
  }
  return static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
}

// The next number on the locked connection; 0 with the failure filled.
int DrawNumber(int type, DataConnection& db, const std::string& table, SaveFailure& failure) {
  NumberingFailure numbering;
  int number = DrawDocumentNumber(type, db, table, numbering);
  if (number == 0)
    failure = {numbering.error, numbering.statement,
               IsLockTimeout(db.LastState(), numbering.error)};
  return number;
}

// The highest key + 1 for a table whose database does not fill the key; 0 with the failure.
int NextKey(DataConnection& db, const std::string& table, SaveFailure& failure) {
  SqlCommand sql("SELECT MAX(ID) FROM " + table);
  auto stmt = db.Query(sql);
  if (!stmt) {
    failure = StatementFailure(db, sql);
    return 0;
  }
  long long highest = 0;
  if (stmt->ColumnCount() > 0 && stmt->Fetch())
    highest = LeadingInteger(stmt->GetText(0).value_or(""));
  if (stmt->Failed()) {
    failure = {stmt->LastError(), sql.Logged(), false};
    return 0;
  }
  return static_cast<int>(highest + 1);
}

// A saved column's value as the record holds it.
SqlCommand StoredHeaderValue(const DocumentRecord& v, const HeaderColumn& column) {
  return std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, int DocumentRecord::*>)
          return NumberValue(v.*member);
        else if constexpr (std::is_same_v<M, double DocumentRecord::*>)
          return DecimalValue(v.*member, column.decimals);
        else if constexpr (std::is_same_v<M, std::string DocumentRecord::*>)
          return TextValue(v.*member);
        else
          return NumberValue(0);
      },
      column.member);
}

HeaderOutcome WriteHeader(DataConnection& db, const std::string& table,
                          const DocumentHeaderValues& values, const DocumentSaveContext& context) {
  const ConfigValues& c = Config();
  HeaderOutcome out;
  DocumentHeaderValues v = values;
  std::tie(v.EBETRAG, v.SEBETRAG) = StoredAmounts(values);
  const bool idAutomatic = KeyIsAutomatic(c.ODBCPROTADRAUTO);
  const bool stampAutomatic = TimestampIsAutomatic(c.ODBCPROTADRAUTO);
  const std::string stamp = CurrentStampText();

  bool insert = v.ID == 0 || v.ID == -1;
  int number = 0;
  int docnrColumn = 0;  // the number the DOCNR column is written with; 0: not written
  if (v.ID == -1) {
    number = context.importedDocNr;
    docnrColumn = v.DOCNR != 0 ? v.DOCNR : number;
  } else if (v.ID == 0) {
    if (v.DOCNR != 0) {
      docnrColumn = v.DOCNR;
    } else {
      number = DrawNumber(v.DOCTYPE, db, table, out.failure);
      if (number == 0) return out;
      out.drawnNumber = number;
      docnrColumn = number;
    }
  } else if (context.changeMode) {
    std::optional<int> stored = StoredNumber(db, table, v.ID, out.failure);
    if (!stored) return out;
    // An invoice of the last ten years keeps its number, whatever the caller passes; every other
    // changed document takes a new one of its (possibly new) type's sequence.
    if (!IsDocumentNumberCurrent(v.DOCTYPE, *stored)) {
      number = DrawNumber(v.DOCTYPE, db, table, out.failure);
      if (number == 0) return out;
      out.drawnNumber = number;
      docnrColumn = number;
    }
  } else if (v.DOCNR != 0) {
    docnrColumn = v.DOCNR;
  }

  // Without an automatic key the new row takes the highest key + 1, drawn under the same lock.
  int newKey = 0;
  if (insert && !idAutomatic) {
    newKey = NextKey(db, table, out.failure);
    if (newKey == 0) return out;
  }

  const int docDate = v.DOCDATUM < 1 ? context.editorDocumentDate : v.DOCDATUM;
  int payment = v.BEZAHLTU;
  // Only a letter keeps the 7700 marker of its payment method; SMS and e-mail keep the codes
  // 9999 and 8888 that tell them apart in the overview and the reports.
  if (payment >= 7700 && !IsCorrespondenceType(v.DOCTYPE)) payment -= 7700;
  if (payment == 77) payment = static_cast<int>(LeadingInteger(context.defaultPaymentMethod));

  std::vector<ColumnValue> cols;
  auto integer = [&](const char* name, long long value) { cols.push_back({name, NumberValue(value)}); };
  auto text = [&](const char* name, const std::string& value) { cols.push_back({name, TextValue(value)}); };
  using R = DocumentRecord;
  for (const HeaderColumn& column : HeaderColumns()) {
    if (!column.saved) continue;
    const HeaderMember& m = column.member;
    if (m == HeaderMember(&R::DOCNR)) {
      if (docnrColumn) integer(column.name, docnrColumn);
    } else if (m == HeaderMember(&R::DOCDATUM)) {
      integer(column.name, docDate);
    } else if (m == HeaderMember(&R::BEZAHLTU)) {
      integer(column.name, payment);
    } else if (m == HeaderMember(&R::BEZAM)) {
      integer(column.name,
              v.DOCTYPE == kReceipt ? docDate : v.BEZAM);  // a receipt is paid when written
    } else if (m == HeaderMember(&R::NUM2)) {
      integer(column.name, context.grossMode);
    } else if (m == HeaderMember(&R::ZEICHEN1)) {
      if (v.DOCTYPE == kInvoice) text(column.name, FormatNumber(v.ZEICHEN1, AmountDecimals));
    } else if (std::holds_alternative<std::monostate>(m)) {
      integer(column.name, context.currentProfileNumber);  // KONFIGNR
    } else {
      cols.push_back({column.name, StoredHeaderValue(v, column)});
    }
  }
  // An updated row keeps its key.
  if (insert && !idAutomatic) integer("ID", newKey);
  if (!stampAutomatic) text("ADR_TIMESTAMP", stamp);
  if (insert) integer("AUSGABE", 0);  // not yet printed or sent

  SqlCommand sql = insert ? InsertStatement(table, cols)
                          : UpdateStatement(table, cols, "ID=" + LongToText(v.ID));
  bool ok;
  KeyReadFailure keyRead;
  if (insert && idAutomatic) {
    ok = InsertAndReadKey(db, sql, table, "ID", out.id, keyRead);
  } else {
    ok = db.ExecuteQuietly(sql);
    out.id = insert ? newKey : v.ID;
  }
  if (!keyRead.statement.empty()) {
    // Told once the transaction is rolled back, as every failure of the save is.
    out.failure = {keyRead.error, keyRead.statement, false};
    return out;
  }
  if (!ok) {
    out.failure = StatementFailure(db, sql);
    if (docnrColumn != 0 && IsUniqueViolation(db) && out.drawnNumber != 0)
      out.state = HeaderOutcome::Collision;
    return out;
  }
  if (!insert && db.LastRowCount() == 0) {
    // The row is gone (another workstation deleted it): nothing was saved.
    out.failure = {kNoDocument, {}, false, FailureKind::NotFound};
    return out;
  }
  if (out.id <= 0) {
    out.failure = {"Der Schlüssel der neuen Zeile ist unbekannt", sql.Logged(), false};
    return out;
  }
  out.state = HeaderOutcome::Written;
  return out;
}

// The stored values of the lines, as both the check and the write take them.
std::vector<ItemRowValues> ItemRows(const std::vector<ItemLine>& lines,
                                    const DocumentSaveContext& context) {
  std::vector<ItemRowValues> rows;
  rows.reserve(lines.size());
  for (const ItemLine& line : lines) rows.push_back(StoredItemRow(line, context.itemRowLines));
  return rows;
}

// The item rows of the document (already split into their rows); in change mode the old
// rows go first, in the same transaction. False with the failure filled.
bool WriteLines(DataConnection& db, int documentId, const std::vector<ItemRowValues>& rows,
                const DocumentSaveContext& context, SaveFailure& failure) {
  const ConfigValues& c = Config();
  const std::string& table = c.ODBCPROTPRTABLE;
  if (context.changeMode) {
    SqlCommand remove("DELETE from " + table + " where ADRID=" + LongToText(documentId));
    if (!db.ExecuteQuietly(remove)) {
      failure = StatementFailure(db, remove);
      return false;
    }
  }
  std::optional<std::string> stamp;
  if (!TimestampIsAutomatic(c.ODBCPROTPRAUTO)) stamp = CurrentStampText();
  std::vector<SqlCommand> inserts;
  inserts.reserve(rows.size());
  for (const ItemRowValues& row : rows)
    inserts.push_back(ItemRowInsert(table, documentId, row, stamp));
  std::string failed;
  if (!db.ExecuteAllQuietly(inserts, failed)) {
    failure = StatementFailure(db, failed);
    return false;
  }
  return true;
}

// The texts of the item rows as they would be stored, against the line table's widths, row by
// row; each column's width looked up once.
std::optional<std::string> CheckLineTexts(DataConnection& db,
                                          const std::vector<ItemRowValues>& rows) {
  if (rows.empty()) return std::nullopt;
  static const std::vector<std::string> kColumns = {"KURZBEZ", "BEZEICH", "MEINHEIT", "STAFFEL"};
  const TextWidths& widths =
      StoreTextWidths(db, DataArea::DocumentLines, Config().ODBCPROTPRTABLE, kColumns);
  std::array<long long, 4> width{};
  for (size_t c = 0; c < width.size(); ++c) width[c] = ColumnWidth(widths, kColumns[c]);
  for (size_t k = 0; k < rows.size(); ++k) {
    const std::array<const std::string*, 4> texts = {&rows[k].KURZBEZ, &rows[k].BEZEICH,
                                                     &rows[k].unit, &rows[k].STAFFEL};
    for (size_t c = 0; c < texts.size(); ++c)
      if (!TextFits(*texts[c], width[c]))
        return TextRefusal(*texts[c], width[c],
                           kColumns[c] + " (Zeile " + std::to_string(k + 1) + ")");
  }
  return std::nullopt;
}

std::optional<std::string> CheckHeaderTexts(DataConnection& db, const DocumentHeaderValues& header) {
  std::vector<StoredText> texts;
  std::vector<std::string> columns;
  for (const HeaderColumn& column : HeaderColumns()) {
    const auto* member = std::get_if<std::string DocumentRecord::*>(&column.member);
    if (!column.saved || column.kind != ColumnKind::Text || member == nullptr) continue;
    texts.push_back({column.name, column.name, &(header.**member)});
    columns.push_back(column.name);
  }
  return CheckStoredTexts(texts, StoreTextWidths(db, DataArea::DocumentHeader,
                                                 Config().ODBCPROTADRTABLE, columns));
}

enum class Parts { HeaderOnly, HeaderAndLines };

// The row's ID in saved.id, 0 when nothing was stored, with the failure (logged) in
// saved.failure; the number drawn for it in saved.number.
SavedDocument Save(const DocumentHeaderValues& header, const std::vector<ItemLine>& itemLines,
                   const DocumentSaveContext& context, Parts parts,
                   const SaveCommitStep& beforeCommit) {
  SavedDocument saved;
  SaveRunGuard guard;
  if (!guard.Held()) return saved;
  const bool withLines = parts == Parts::HeaderAndLines;
  std::vector<ItemLine> lines = itemLines;
  if (withLines) saved.messages = StoreProductTextLines(lines).messages;
  const std::string table = Config().ODBCPROTADRTABLE;
  const int lockWait = Config().DOKUSPERRWARTEZEIT;

  SaveConnections connections;
  saved.failure = connections.Open(withLines);
  if (!saved.failure.Ok()) return saved;
  const std::vector<ItemRowValues> rows = ItemRows(lines, context);
  std::optional<std::string> unfit = CheckHeaderTexts(connections.Header(), header);
  if (!unfit && withLines) unfit = CheckLineTexts(connections.Lines(), rows);
  if (unfit) {
    saved.failure = LoggedFailure(FailureKind::Refused, *unfit);
    return saved;
  }
  HeaderOutcome last;
  for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
    StoreTransaction headerTx(connections.Header());
    std::optional<StoreTransaction> linesTx;
    // Every way out of a failed attempt: roll back first, then tell.
    auto fail = [&](const SaveFailure& failure) {
      if (linesTx) linesTx->Rollback();
      headerTx.Rollback();
      saved.failure = failure.Logged();
      return saved;
    };
    auto failed = [&](Outcome outcome) {
      saved.failure = std::move(outcome);
      return saved;
    };
    if (!headerTx.Begin(table, lockWait)) return failed(TransactionFailure(headerTx));
    last = WriteHeader(connections.Header(), table, header, context);
    if (last.state == HeaderOutcome::Collision) continue;  // rolled back by headerTx
    if (last.state == HeaderOutcome::Failed) return fail(last.failure);

    if (withLines) {
      if (connections.SeparateLines()) {
        linesTx.emplace(connections.Lines());
        if (!linesTx->Begin({}, lockWait)) {
          headerTx.Rollback();
          return failed(TransactionFailure(*linesTx));
        }
      }
      SaveFailure failure;
      if (!WriteLines(connections.Lines(), last.id, rows, context, failure)) return fail(failure);
    }
    // What belongs to the document beside its rows (its text file) is in place before the
    // commit, so a stored document never lacks it.
    if (beforeCommit) {
      // The data folder did not take what belongs beside the rows.
      if (std::optional<std::string> refused = beforeCommit(last.id))
        return fail({*refused, {}, false, FailureKind::Device});
    }
    // With two sources the header commits first: should the lines then fail, the new row is
    // taken away again rather than leaving lines that a later row with the same key would take.
    if (!headerTx.Commit()) {
      if (linesTx) linesTx->Rollback();
      return failed(TransactionFailure(headerTx));
    }
    if (linesTx && !linesTx->Commit()) {
      if (header.ID == 0 || header.ID == -1) {
        const SqlCommand remove("DELETE from " + table + " where ID=" + LongToText(last.id));
        // The user is told why the lines failed; a header left without them is in the log.
        if (!connections.Header().ExecuteQuietly(remove))
          LogToEventLog(0, StatementErrorText(connections.Header().LastError(), remove.Logged()));
      }
      return failed(TransactionFailure(*linesTx));
    }
    saved.number = last.drawnNumber;
    saved.id = last.id;
    return saved;
  }
  saved.failure = last.failure.Logged();
  return saved;
}

}  // namespace

DocumentSaveContext CurrentSaveContext() {
  DocumentSaveContext context;
  context.grossMode = DocValues().grossMode;
  context.itemRowLines = DocValues().itemRowLines;
  context.defaultPaymentMethod = Stored().defaultPaymentMethod;
  return context;
}

SaveRunGuard::SaveRunGuard() : m_held(!g_saveRunning) {
  if (m_held) g_saveRunning = true;
}

SaveRunGuard::~SaveRunGuard() {
  if (m_held) g_saveRunning = false;
}

bool SaveRunGuard::Running() { return g_saveRunning; }

SavedDocument SaveDocument(const DocumentHeaderValues& header,
                           const std::vector<ItemLine>& itemLines,
                           const DocumentSaveContext& context, const SaveCommitStep& beforeCommit) {
  return Save(header, itemLines, context, Parts::HeaderAndLines, beforeCommit);
}

SavedDocument SaveDocumentHeader(const DocumentHeaderValues& header,
                                 const DocumentSaveContext& context,
                                 const SaveCommitStep& beforeCommit) {
  return Save(header, {}, context, Parts::HeaderOnly, beforeCommit);
}

SavedDocument SaveDocumentLines(int documentId, const std::vector<ItemLine>& itemLines,
                                const DocumentSaveContext& context) {
  SavedDocument saved;
  std::vector<ItemLine> lines = itemLines;
  saved.messages = StoreProductTextLines(lines).messages;
  auto failed = [&](Outcome outcome) {
    saved.failure = std::move(outcome);
    return saved;
  };
  DataConnection db;
  if (!db.Open(DataArea::DocumentLines))
    return failed(LoggedFailure(FailureKind::Unreachable, db.LastError()));
  const std::vector<ItemRowValues> rows = ItemRows(lines, context);
  if (std::optional<std::string> unfit = CheckLineTexts(db, rows))
    return failed(LoggedFailure(FailureKind::Refused, *unfit));
  StoreTransaction tx(db);
  if (!tx.Begin({}, Config().DOKUSPERRWARTEZEIT)) return failed(TransactionFailure(tx));
  SaveFailure failure;
  if (!WriteLines(db, documentId, rows, context, failure)) {
    tx.Rollback();
    return failed(failure.Logged());
  }
  if (!tx.Commit()) return failed(TransactionFailure(tx));
  saved.id = documentId;
  return saved;
}

int KeptSelectionDate(int date) {
  return IsValidDate(date) && std::abs(date) / 10000 <= 2100 ? std::abs(date) : 0;
}

std::pair<double, double> StoredAmounts(const DocumentHeaderValues& v) {
  if (!IsDunningLetterType(v.DOCTYPE) && v.SEBETRAG > 0) return {v.EBETRAG + v.SEBETRAG, v.EBETRAG};
  return {v.EBETRAG, v.SEBETRAG};
}

}  // namespace kalvo
