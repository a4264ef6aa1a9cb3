#pragma once
// The ODBC data sources of this machine, one name at a time, for the selection lists.
#include <string>

#include "data/odbc/Odbc.h"

namespace kalvo {

class CDSNCollection {
 public:
  CDSNCollection();
  virtual ~CDSNCollection() = default;

  // kind 1 system data sources, 2 user data sources, 3 both.
  std::string GetFirstDataSource(int kind);
  std::string GetNextDataSource();

  std::string m_error;
  short m_status = 0;  // 0 success, 1 with information, 100 no more, -1 error, -2 invalid handle

 private:
  std::string Fetch(SQLUSMALLINT direction);

  odbc::Environment m_env;
};

}  // namespace kalvo
