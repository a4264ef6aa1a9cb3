#pragma once
// The columns of a stored document header row: for each its name, the DocumentRecord member
// that holds it and how it is stored. Loading, saving, the order parser and the overview look a
// column up here instead of knowing positions.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "documents/DocumentRecord.h"

namespace kalvo {

enum class ColumnKind {
  Integer,     // INTEGER
  Date,        // INTEGER holding yyyymmdd
  Amount,      // NUMERIC with the column's decimals
  Text,        // VARCHAR
  NumberText,  // VARCHAR holding an amount (ZEICHEN1)
};

// The record's member; none for what the record does not hold (KONFIGNR, ADR_TIMESTAMP).
using HeaderMember = std::variant<std::monostate, int DocumentRecord::*, double DocumentRecord::*,
                                  std::string DocumentRecord::*>;

struct HeaderColumn {
  const char* name;
  ColumnKind kind;
  HeaderMember member;
  int decimals = 0;   // Amount: places the save writes
  bool saved = true;  // written by a save in the table's order (the rest are written apart)
};

// Every column of the header table, in the order the store creates them.
const std::vector<HeaderColumn>& HeaderColumns();
// The column of that name (exact, upper case); nullptr for none.
const HeaderColumn* FindHeaderColumn(std::string_view name);

// Sets the column's member from a stored text as a query delivers it ("" for NULL); numbers as
// the C library reads them. A column without a member changes nothing.
void SetHeaderText(DocumentRecord& record, const HeaderColumn& column, const std::string& text);

}  // namespace kalvo
