#pragma once
// The tables of a data source, from the ODBC table catalog, for the selection lists.
#include <string>
#include <vector>

#include "data/DataConnection.h"

namespace kalvo {

class CTables {
 public:
  // On an open connection; the collecting call names the connection again.
  explicit CTables(DataConnection&) {}
  virtual ~CTables() = default;

  // Collects the names of the tables (at most kMaxTables) into m_tableNames. A catalog error
  // comes back with the driver's text (the names read before it stay); nothing is shown.
  Outcome CollectTables(DataConnection& db);

  static constexpr size_t kMaxTables = 1000;

  // The catalog columns of the row read last.
  std::string m_tableQualifier;
  std::string m_tableOwner;
  std::string m_tableName;
  std::string m_tableType;
  std::string m_remarks;
  // Restrictions of the catalog call; empty means none.
  std::string m_qualifierPattern;
  std::string m_ownerPattern;
  std::string m_namePattern;
  std::vector<std::string> m_tableNames;
};

}  // namespace kalvo
