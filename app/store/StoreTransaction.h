#pragma once
// One transaction of a document writer. Drawing a number and writing the row that carries it
// must not interleave with another workstation doing the same, so the transaction takes the
// write lock when it begins: SQLite with BEGIN IMMEDIATE, PostgreSQL with a lock on the header
// table; any other engine gets a plain transaction, behind which the unique index on DOCNR
// still refuses a number given twice.
#include <string>

#include "data/DataConnection.h"

namespace kalvo {

class StoreTransaction {
 public:
  explicit StoreTransaction(DataConnection& db) : db_(db) {}
  ~StoreTransaction();  // rolls back what was not committed
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // lockTable: the table whose writers must wait (empty: no lock beyond the engine's own).
  // A failure leaves the text in LastError (nothing is shown).
  bool Begin(const std::string& lockTable);
  bool Commit();
  void Rollback();
  bool Active() const { return active_; }
  const std::string& LastError() const { return error_; }
  // The statement that failed (BEGIN, LOCK or COMMIT), for the report.
  const std::string& FailedStatement() const { return statement_; }

 private:
  enum class Kind { Sqlite, Postgres, Other };
  DataConnection& db_;
  Kind kind_ = Kind::Other;
  bool active_ = false;
  std::string error_;
  std::string statement_;
};

// A transaction that could not begin or commit: reported as a failed statement (event log and
// message with the statement).
void ReportTransactionFailure(const StoreTransaction& transaction);

// The statement failed because a unique index refused the row (another number holder won).
bool IsUniqueViolation(const DataConnection& db);

// Runs the INSERT and reads the key the database gave the new row, on the same connection:
// RETURNING on PostgreSQL, last_insert_rowid() on SQLite, the highest key elsewhere (the caller's
// transaction holds the lock). False when the statement failed (LastError of db).
bool InsertAndReadKey(DataConnection& db, const SqlCommand& insert, const std::string& table,
                      const std::string& keyColumn, int& key);

}  // namespace kalvo
