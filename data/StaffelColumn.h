#pragma once
// The start-up check that the product table (and the document line table) has the price-scale
// column STAFFEL, adding it where it is missing.
#include <string>
#include <vector>

namespace kalvo {

struct [[nodiscard]] StaffelCheck {
  // 1 when the product table has the column or it was added; 0 when it could not be read or
  // adding failed.
  int result = 0;
  // What the start-up tells, in the order it arose: a data source that could not be opened, each
  // table about to be extended, each failed statement (with the statement, logged).
  std::vector<std::string> messages;
  // After adding the column, the profile that got the line "ODBCPRSTAFFEL=STAFFEL" (once) and is
  // to be loaded again once the messages are told; empty otherwise.
  std::string profileToReload;
};

StaffelCheck EnsureStaffelColumn();

}  // namespace kalvo
