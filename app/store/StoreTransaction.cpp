/*
 * Runs one database transaction over a connection it does not own, and offers helpers for the
 * insert made inside it. Begin picks the engine and takes its lock, the caller writes on the same
 * connection, and Commit ends the work; a failed Commit, or leaving scope while active, rolls
 * back. SQLite is driven by SQL statements, the others through the driver's autocommit switch,
 * which has to be on again afterwards. error_ and statement_ outlive the rollback, so
 * ReportTransactionFailure can still tell what failed.
 */
#include "app/store/StoreTransaction.h"

#include "data/SelectMaxValue.h"
#include "data/SqlStatementLog.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {

// May still use the connection, so that must outlive this object.
StoreTransaction::~StoreTransaction() {
  if (active_) Rollback();
}

bool StoreTransaction::Begin(const std::string& lockTable) {
  error_.clear();
  statement_.clear();
  if (!db_.IsOpen()) {
    error_ = "Keine Verbindung zur Datenbank";
    return false;
  }
  kind_ = db_.IsSqlite() ? Kind::Sqlite : db_.IsPostgres() ? Kind::Postgres : Kind::Other;
  if (kind_ == Kind::Sqlite) {
    // The driver stays in autocommit mode; the explicit BEGIN takes the database's write lock at
    // once, so a second writer waits here (busy timeout) instead of failing later.
    if (!db_.ExecuteQuietly(SqlCommand("BEGIN IMMEDIATE"))) {
      error_ = db_.LastError();
      statement_ = "BEGIN IMMEDIATE";
      return false;
    }
    active_ = true;
    return true;
  }
  if (!db_.Raw()->SetAutoCommit(false)) {
    error_ = db_.Raw()->LastError();
    statement_ = "BEGIN";
    return false;
  }
  active_ = true;
  if (kind_ == Kind::Postgres && !lockTable.empty()) {
    // EXCLUSIVE lets readers on and makes every other writer of the table wait until we end.
    statement_ = "LOCK TABLE " + lockTable + " IN EXCLUSIVE MODE";
    if (!db_.ExecuteQuietly(SqlCommand(statement_))) {
      // Copied before Rollback, which works on the same connection and could replace the driver's
      // last error.
      error_ = db_.LastError();
      Rollback();
      return false;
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
    // active_ is still true here, so Rollback does its work and also turns autocommit back on
    // where Begin had turned it off.
    Rollback();
    return false;
  }
  if (kind_ != Kind::Sqlite) db_.Raw()->SetAutoCommit(true);
  active_ = false;
  return true;
}

void StoreTransaction::Rollback() {
  if (!active_) return;
  // Cleared first, so the rollback is tried once at most and the destructor does not repeat it.
  active_ = false;
  if (!db_.IsOpen()) return;
  if (kind_ == Kind::Sqlite) {
    db_.ExecuteQuietly(SqlCommand("ROLLBACK"));
    return;
  }
  LogSqlStatement("ROLLBACK");
  db_.Raw()->Rollback();
  db_.Raw()->SetAutoCommit(true);
}

void ReportTransactionFailure(const StoreTransaction& transaction) {
  ReportStatementError(transaction.LastError(), transaction.FailedStatement());
}

bool IsUniqueViolation(const DataConnection& db) {
  // 23505 on PostgreSQL; the SQLite driver reports its constraint errors under a general state.
  if (db.LastState().rfind("23", 0) == 0) return true;
  // Lowering the text lets SQLite's "UNIQUE constraint failed" match.
  std::string text = ToLowerLatin1(db.LastError());
  return text.find("unique") != std::string::npos || text.find("duplicate") != std::string::npos;
}

// On PostgreSQL and SQLite a true result can come with key 0, when the statement succeeded but
// gave no row back.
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
