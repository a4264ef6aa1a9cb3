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
  if (m_active) Rollback();
}

bool StoreTransaction::Begin(const std::string& lockTable, int lockWaitSeconds) {
  if (BeginOnce(lockTable, lockWaitSeconds)) return true;
  // A kept connection whose server went away meanwhile: once more on a new one.
  if (!m_db.ReopenAfterLostLink()) return false;
  return BeginOnce(lockTable, lockWaitSeconds);
}

bool StoreTransaction::BeginOnce(const std::string& lockTable, int lockWaitSeconds) {
  m_error.clear();
  m_statement.clear();
  m_lockTimedOut = false;
  if (!m_db.IsOpen()) {
    m_error = "Keine Verbindung zur Datenbank";
    return false;
  }
  const long long waitMs = lockWaitSeconds > 0 ? 1000LL * lockWaitSeconds : 0;
  m_kind = m_db.IsSqlite() ? Kind::Sqlite : m_db.IsPostgres() ? Kind::Postgres : Kind::Other;
  auto fail = [&](const std::string& statement) {
    m_error = m_db.LastError();
    m_statement = statement;
    m_lockTimedOut = IsLockTimeout(m_db.LastState(), m_error);
    Rollback();
    return false;
  };
  if (m_kind == Kind::Sqlite) {
    // The driver stays in autocommit mode; the explicit BEGIN takes the database's write lock at
    // once, so a second writer waits here (busy timeout) instead of failing later. The kept
    // connection keeps its timeout: it is set again only when the wait changed.
    if (waitMs > 0 && m_db.BusyTimeoutMs() != waitMs) {
      if (!m_db.ExecuteQuietly(SqlCommand("PRAGMA busy_timeout = " + std::to_string(waitMs))))
        return fail("PRAGMA busy_timeout");
      m_db.BusyTimeoutMs() = waitMs;
    }
    if (!m_db.ExecuteQuietly(SqlCommand("BEGIN IMMEDIATE"))) return fail("BEGIN IMMEDIATE");
    m_active = true;
    m_db.MarkTransaction(true);
    return true;
  }
  if (!m_db.Raw()->SetAutoCommit(false)) {
    m_error = m_db.Raw()->LastError();
    m_statement = "BEGIN";
    return false;
  }
  m_active = true;
  m_db.MarkTransaction(true);
  if (m_kind == Kind::Postgres) {
    // Every lock of this transaction waits at most this long; LOCAL ends with the transaction.
    const std::string timeout = "SET LOCAL lock_timeout = " + std::to_string(waitMs);
    if (!m_db.ExecuteQuietly(SqlCommand(timeout))) return fail(timeout);
    if (!lockTable.empty()) {
      // EXCLUSIVE lets readers on and makes every other writer of the table wait until we end.
      const std::string lock = "LOCK TABLE " + lockTable + " IN EXCLUSIVE MODE";
      if (!m_db.ExecuteQuietly(SqlCommand(lock))) return fail(lock);
    }
  }
  return true;
}

bool StoreTransaction::Commit() {
  if (!m_active) return false;
  m_statement = "COMMIT";
  bool ok;
  if (m_kind == Kind::Sqlite) {
    ok = m_db.ExecuteQuietly(SqlCommand("COMMIT"));
    if (!ok) m_error = m_db.LastError();
  } else {
    LogSqlStatement("COMMIT");
    ok = m_db.Raw()->Commit();
    if (!ok) m_error = m_db.Raw()->LastError();
  }
  if (!ok) {
    Rollback();
    return false;
  }
  if (m_kind != Kind::Sqlite) m_db.Raw()->SetAutoCommit(true);
  m_active = false;
  m_db.MarkTransaction(false);
  return true;
}

void StoreTransaction::Rollback() {
  if (!m_active) return;
  m_active = false;
  m_db.MarkTransaction(false);
  if (!m_db.IsOpen()) return;
  if (m_kind == Kind::Sqlite) {
    // The failure being rolled back is what the caller reports; a ROLLBACK the file refuses
    // leaves the transaction open, and the next BEGIN on this connection says so.
    static_cast<void>(m_db.ExecuteQuietly(SqlCommand("ROLLBACK")));
    return;
  }
  LogSqlStatement("ROLLBACK");
  m_db.Raw()->Rollback();
  m_db.Raw()->SetAutoCommit(true);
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
                      const std::string& keyColumn, int& key, KeyReadFailure& keyRead) {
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
  const MaxValue max = SelectMaxValue(db, table, keyColumn);
  key = max.value;
  if (!max.ok) keyRead = {max.error, max.statement};
  return max.ok;
}

}  // namespace kalvo
