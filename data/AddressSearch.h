#pragma once
// The address search: one column of the configured address table (the search field) compared
// with a term, every found row read through the configured field mapping into the address result
// lists, or silently into CurrentAddress or just the ID of the last row (the switches of
// SearchState). Values are bound, never written into the statement; the logs show them written in.
#include <functional>
#include <string>

#include "core/Outcome.h"
#include "data/FieldMapping.h"
#include "data/SqlCommand.h"

namespace kalvo {

// A condition the program composes itself from configured names and bound values (the full list,
// the recipient block search). It follows the search field and "="; it gets the data source's
// case-insensitive LIKE operator.
using ProgramCondition = std::function<SqlCommand(const std::string& likeOperator)>;

struct [[nodiscard]] AddressSearchOutcome {
  bool ran = false;     // the statement ran
  SearchEnd end = SearchEnd::None;  // a configured field was missing: the command ends the program
  int rows = 0;         // rows read
  std::string statement;  // as the logs show it
  std::string error;    // the database's text when the search could not run or read its rows
  Outcome failure;      // what the command tells: that text, or the search field refused
};

// The term forms: "!!" anywhere makes an exact comparison (every "!!" removed); a search field
// equal to ODBCKUNDENNUMMER always compares with "="; otherwise the field contains the term.
// An empty search field becomes "SUCHBEGRIFF". A field the address table lacks is refused (and
// logged). Without either switch the result lists are cleared first and the selection list
// mode becomes address results. A configured field the result lacks is the failure, and the
// command ends the program as end says once it has shown it.
AddressSearchOutcome SearchAddresses(const std::string& term,
                                     const ProgramCondition& condition = {});

// The full list's condition: "0 OR ID=ID" on the ID column, so every row qualifies.
ProgramCondition FullAddressListCondition();

// The message of a search field the address table does not have.
std::string UnknownSearchFieldMessage(const std::string& field);

}  // namespace kalvo
