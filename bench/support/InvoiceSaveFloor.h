#pragma once
// One invoice saved as the document store writes it (the header row, then its item rows, in one
// transaction that first asks for the last number), through the sqlite3 C API on one kept
// connection with every statement prepared once. Shared by the store benchmark and the floor of
// the unattended invoice; it needs nothing but sqlite3, so a floor program built on it loads no
// more than the engine.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace kalvo::bench {

// The header columns the store writes, and as many values for an invoice of that number.
extern const char* const kInvoiceHeaderColumns;
inline constexpr int kInvoiceHeaderValues = 45;
std::vector<std::string> InvoiceHeaderValues(int number);
// The item row insert, and the values of line k of the invoice with that id.
extern const char* const kInvoiceLineInsert;
std::vector<std::string> InvoiceLineValues(const std::string& id, int k);
// n markers for a VALUES list: "?" or PostgreSQL's "$1".
std::string ValueMarkers(int n, bool postgres);

class InvoiceSaveFloor {
 public:
  // synchronous as the driver runs it (NORMAL, FULL, ...).
  InvoiceSaveFloor(const std::string& file, const std::string& synchronous);
  ~InvoiceSaveFloor();
  InvoiceSaveFloor(const InvoiceSaveFloor&) = delete;
  InvoiceSaveFloor& operator=(const InvoiceSaveFloor&) = delete;
  // False when the file did not open or a statement did not prepare.
  bool Ready() const { return ready_; }
  // One invoice of that many lines; false when a step failed (the transaction is then undone).
  bool SaveOne(int lines);
  sqlite3* Db() const { return db_; }

 private:
  bool Prepare(sqlite3_stmt*& s, const std::string& sql);
  bool Step(sqlite3_stmt* s);

  sqlite3* db_ = nullptr;
  bool ready_ = false;
  sqlite3_stmt *begin_ = nullptr, *last_ = nullptr, *header_ = nullptr, *rowid_ = nullptr,
               *line_ = nullptr, *commit_ = nullptr;
};

}  // namespace kalvo::bench
