#pragma once
// One transaction of a document writer. Drawing a number and writing the row that carries it
// must not interleave with another workstation doing the same, so the transaction takes the
// write lock when it begins: SQLite with BEGIN IMMEDIATE, PostgreSQL with a lock on the header
// table; any other engine gets a plain transaction, behind which the unique index on DOCNR
// still refuses a number given twice. Nothing is shown while a transaction is open: a message box
// would keep every other workstation waiting for its lock until somebody answers it, so writers
// roll back first and report afterwards.
#include <string>

#include "core/Outcome.h"
#include "data/DataConnection.h"

namespace kalvo {

class StoreTransaction {
 public:
  explicit StoreTransaction(DataConnection& db) : m_db(db) {}
  ~StoreTransaction();  // rolls back what was not committed
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // lockTable: the table whose writers must wait (empty: no lock beyond the engine's own).
  // lockWaitSeconds: how long to wait for a lock another workstation holds (0: no limit). A
  // failure leaves the text in LastError (nothing is shown); LockTimedOut tells a lock that
  // did not come in time.
  [[nodiscard]] bool Begin(const std::string& lockTable, int lockWaitSeconds);
  [[nodiscard]] bool Commit();
  void Rollback();
  bool Active() const { return m_active; }
  const std::string& LastError() const { return m_error; }
  bool LockTimedOut() const { return m_lockTimedOut; }
  // The statement that failed (BEGIN, LOCK or COMMIT), for the report.
  const std::string& FailedStatement() const { return m_statement; }

 private:
  [[nodiscard]] bool BeginOnce(const std::string& lockTable, int lockWaitSeconds);

  enum class Kind { Sqlite, Postgres, Other };
  DataConnection& m_db;
  Kind m_kind = Kind::Other;
  bool m_active = false;
  bool m_lockTimedOut = false;
  std::string m_error;
  std::string m_statement;
};

// The store's lock did not come within the wait: the text the user and the log get.
extern const char* const kStoreLockedText;

// A failure of the store, written to the event log (document number 0), for the caller to show.
Outcome LoggedFailure(FailureKind kind, const std::string& text);
// A transaction that could not begin or commit: a failed statement (its text names the
// statement), or kStoreLockedText when the lock did not come in time. Logged, not shown.
Outcome TransactionFailure(const StoreTransaction& transaction);
// A statement of a transaction failed: as TransactionFailure, logged, not shown.
Outcome StoreStatementFailure(const std::string& state, const std::string& error, const std::string& statement);

// The lock an error reports is held by another session (PostgreSQL's lock time-out, SQLite's
// busy database).
bool IsLockTimeout(const std::string& state, const std::string& error);

// The item rows are written on the header's open connection: both areas name one database (the
// same connection string, or the same data source on SQLite, whose driver takes no notice of a
// user or password). A second connection to one SQLite file would wait for the write lock the
// first holds and then report a lock of another workstation that is none.
bool LinesShareHeaderConnection(DataConnection& header);

// The statement failed because a unique index refused the row (another number holder won).
bool IsUniqueViolation(const DataConnection& db);

// The read of the highest key that failed after an insert: the database's text and the
// statement.
struct KeyReadFailure {
  std::string error, statement;
};

// Runs the INSERT and reads the key the database gave the new row, on the same connection:
// RETURNING on PostgreSQL, last_insert_rowid() on SQLite, the highest key elsewhere (the caller's
// transaction holds the lock). False when the statement failed (LastError of db), or when the
// highest key could not be read (then keyRead says why).
[[nodiscard]] bool InsertAndReadKey(DataConnection& db, const SqlCommand& insert,
                                    const std::string& table, const std::string& keyColumn,
                                    int& key, KeyReadFailure& keyRead);

}  // namespace kalvo
