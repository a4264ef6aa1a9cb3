#pragma once
// Document numbers: invoices year x 100000 + counter, every other type one second sequence
// (year - 1200) x 100000 + counter. The stored rows are the only state: each drawing asks the
// table for the last number of the sequence.
#include <string>

#include "data/DataConnection.h"

namespace kalvo {

// The first number of this year's sequence of the type.
int MakeDocumentNumber(int type);
// The candidate, unless it belongs to an earlier year; then the year's first number.
int NextDocumentNumber(int type, int candidate);

// The statement that reads the last two numbers of the sequence. nullsLast for an engine that
// puts NULL first in a descending order (PostgreSQL), so an unnumbered row cannot hide the last
// number.
std::string LastDocumentNumberSql(int type, const std::string& table, bool topForm,
                                  bool nullsLast);
// The highest stored number of the type's sequence on an open header connection, 0 when there
// is none. The key column is accepted and not used. A failure is reported with the statement;
// ok (when given) tells the caller, which must not number on a guess.
int GetLastDocumentNumber(int type, DataConnection& db, const std::string& keyColumn,
                          const std::string& table, bool* ok = nullptr);
// The same over a connection of its own (the deletion command's question for the last invoice).
int GetLastDocumentNumber(int type);

// 1 when the number is an invoice number of the last ten years. The type is not used.
int IsDocumentNumberCurrent(int type, int number);

// Why a number could not be drawn: the database's text and the statement, or the text alone
// (statement empty) when the sequence has no number left.
struct NumberingFailure {
  std::string error, statement;
};

// The highest number the type's sequence may reach.
long long DocumentNumberCeiling(int type);

// The next number of the type's sequence, drawn on the connection whose transaction holds the
// lock; 0 with the failure filled (nothing shown: the caller reports once it has rolled back)
// when the last number could not be read or the next one does not fit a stored number.
int DrawDocumentNumber(int type, DataConnection& db, const std::string& table,
                       NumberingFailure& failure);

}  // namespace kalvo
