#pragma once
// Document numbers: invoices year x 100000 + counter, every other type one second sequence
// (year - 1200) x 100000 + counter. The stored rows are the only state: each drawing asks the
// table for the last number of the sequence.
#include <string>

#include "core/Outcome.h"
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
// The highest stored number of the type's sequence, over a connection of its own (the deletion
// command's question for the last invoice); 0 when there is none. When it could not be read the
// number is 0 and the failure says why (a failed statement, logged, names the statement); the
// caller shows it and must not act on a guess.
struct [[nodiscard]] LastDocumentNumber {
  int number = 0;
  Outcome failure;
};
LastDocumentNumber GetLastDocumentNumber(int type);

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
