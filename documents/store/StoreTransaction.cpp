#include "documents/store/StoreTransaction.h"

#include "core/LogSink.h"
#include "data/ConnectionStrings.h"
#include "core/MessageBox.h"
#include "data/SelectMaxValue.h"
#include "data/SqlStatementLog.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {

const char* const kStoreLockedText =
    "Die Dokumentdatenbank ist von einem anderen Arbeitsplatz gesperrt! Es wurde nichts "
    "gespeichert. Bitte versuchen Sie es später noch einmal.";

StoreTransaction::~StoreTransaction() {
  if (active_) Rollback();
}

bool StoreTransaction::Begin(const std::string& lockTable, int lockWaitSeconds) {
  if (BeginOnce(lockTable, lockWaitSeconds)) return true;
  // A kept connection whose server went away meanwhile: once more on a new one.
  if (!db_.ReopenAfterLostLink()) return false;
  return BeginOnce(lockTable, lockWaitSeconds);
}

bool StoreTransaction::BeginOnce(const std::string& lockTable, int lockWaitSeconds) {
  error_.clear();
  statement_.clear();
  lockTimedOut_ = false;
  if (!db_.IsOpen()) {
    error_ = "Keine Verbindung zur Datenbank";
    return false;
  }
  const long long waitMs = lockWaitSeconds > 0 ? 1000LL * lockWaitSeconds : 0;
  kind_ = db_.IsSqlite() ? Kind::Sqlite : db_.IsPostgres() ? Kind::Postgres : Kind::Other;
  auto fail = [&](const std::string& statement) {
    error_ = db_.LastError();
    statement_ = statement;
    lockTimedOut_ = IsLockTimeout(db_.LastState(), error_);
    Rollback();
    return false;
  };
  if (kind_ == Kind::Sqlite) {
    // The driver stays in autocommit mode; the explicit BEGIN takes the database's write lock at
    // once, so a second writer waits here (busy timeout) instead of failing later. The kept
    // connection keeps its timeout: it is set again only when the wait changed.
    if (waitMs > 0 && db_.BusyTimeoutMs() != waitMs) {
      if (!db_.ExecuteQuietly(SqlCommand("PRAGMA busy_timeout = " + std::to_string(waitMs))))
        return fail("PRAGMA busy_timeout");
      db_.BusyTimeoutMs() = waitMs;
    }
    if (!db_.ExecuteQuietly(SqlCommand("BEGIN IMMEDIATE"))) return fail("BEGIN IMMEDIATE");
    active_ = true;
    db_.MarkTransaction(true);
    return true;
  }
  if (!db_.Raw()->SetAutoCommit(false)) {
    error_ = db_.Raw()->LastError();
    statement_ = "BEGIN";
    return false;
  }
  active_ = true;
  db_.MarkTransaction(true);
  if (kind_ == Kind::Postgres) {
    // Every lock of this transaction waits at most this long; LOCAL ends with the transaction.
    const std::string timeout = "SET LOCAL lock_timeout = " + std::to_string(waitMs);
    if (!db_.ExecuteQuietly(SqlCommand(timeout))) return fail(timeout);
    if (!lockTable.empty()) {
      // EXCLUSIVE lets readers on and makes every other writer of the table wait until we end.
      const std::string lock = "LOCK TABLE " + lockTable + " IN EXCLUSIVE MODE";
      if (!db_.ExecuteQuietly(SqlCommand(lock))) return fail(lock);
    }
  }
  return true;
}

bool StoreTransaction::Commit() {
  if (!active_) return false;
  statement_ = "COMMIT";
  bool ok;
  if (kind_ == Kind::Sqlite) {
    ok = db_.ExecuteQuietly(SqlCommand("COMMIT"));
    if (!ok) error_ = db_.LastError();
  } else {
    LogSqlStatement("COMMIT");
    ok = db_.Raw()->Commit();
    if (!ok) error_ = db_.Raw()->LastError();
  }
  if (!ok) {
    Rollback();
    return false;
  }
  if (kind_ != Kind::Sqlite) db_.Raw()->SetAutoCommit(true);
  active_ = false;
  db_.MarkTransaction(false);
  return true;
}

void StoreTransaction::Rollback() {
  if (!active_) return;
  active_ = false;
  db_.MarkTransaction(false);
  if (!db_.IsOpen()) return;
  if (kind_ == Kind::Sqlite) {
    // The failure being rolled back is what the caller reports; a ROLLBACK the file refuses
    // leaves the transaction open, and the next BEGIN on this connection says so.
    static_cast<void>(db_.ExecuteQuietly(SqlCommand("ROLLBACK")));
    return;
  }
  LogSqlStatement("ROLLBACK");
  db_.Raw()->Rollback();
  db_.Raw()->SetAutoCommit(true);
}

Outcome LoggedFailure(FailureKind kind, const std::string& text) {
  LogToEventLog(0, text);
  return Outcome::Failed(kind, text);
}

Outcome TransactionFailure(const StoreTransaction& transaction) {
  if (transaction.LockTimedOut()) return LoggedFailure(FailureKind::Locked, kStoreLockedText);
  return LoggedFailure(FailureKind::Statement,
                       StatementErrorText(transaction.LastError(), transaction.FailedStatement()));
}

Outcome StoreStatementFailure(const std::string& state, const std::string& error, const std::string& statement) {
  if (IsLockTimeout(state, error)) return LoggedFailure(FailureKind::Locked, kStoreLockedText);
  return LoggedFailure(FailureKind::Statement, StatementErrorText(error, statement));
}

bool IsLockTimeout(const std::string& state, const std::string& error) {
  // 55P03 lock_not_available; SQLite says "database is locked" (or "busy") after its timeout.
  if (state == "55P03") return true;
  std::string text = ToLowerLatin1(error);
  return text.find("lock timeout") != std::string::npos ||
         text.find("database is locked") != std::string::npos ||
         text.find("database is busy") != std::string::npos;
}

bool LinesShareHeaderConnection(DataConnection& header) {
  if (AreaConnectString(DataArea::DocumentLines) == AreaConnectString(DataArea::DocumentHeader))
    return true;
  return AreaDataSource(DataArea::DocumentLines) == AreaDataSource(DataArea::DocumentHeader) &&
         header.IsSqlite();
}

bool IsUniqueViolation(const DataConnection& db) {
  // 23505 on PostgreSQL; the SQLite driver reports its constraint errors under a general state.
  if (db.LastState().rfind("23", 0) == 0) return true;
  std::string text = ToLowerLatin1(db.LastError());
  return text.find("unique") != std::string::npos || text.find("duplicate") != std::string::npos;
}

bool InsertAndReadKey(DataConnection& db, const SqlCommand& insert, const std::string& table,
                      const std::string& keyColumn, int& key) {
  key = 0;
  if (db.IsPostgres()) {
    SqlCommand returning = insert;
    returning.Sql(" RETURNING " + keyColumn);
    auto stmt = db.Query(returning);
    if (!stmt) return false;
    if (stmt->Fetch()) key = static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
    return !stmt->Failed();
  }
  if (!db.ExecuteQuietly(insert)) return false;
  if (db.IsSqlite()) {
    auto stmt = db.Query(SqlCommand("SELECT last_insert_rowid()"));
    if (!stmt) return false;
    if (stmt->Fetch()) key = static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
    return !stmt->Failed();
  }
  bool ok = false;
  key = SelectMaxValue(db, table, keyColumn, &ok);
  return ok;
}

}  // namespace kalvo
