/*
 * Lists the ODBC data sources, one name per call. The first call chooses which kind to list and
 * the following calls continue from there, because the ODBC environment held by the object keeps
 * the position. Each fetch leaves its return code in m_status, and an empty name ends the walk.
 */
#include "data/CDSNCollection.h"

namespace kalvo {

CDSNCollection::CDSNCollection() {
  // Nothing is thrown here: a caller learns of a failed environment from m_status and m_error.
  if (!m_env.Ok()) {
    m_status = static_cast<short>(m_env.Status());
    m_error = m_env.Error();
  }
}

std::string CDSNCollection::GetFirstDataSource(int kind) {
  switch (kind) {
    case 1:
      return Fetch(SQL_FETCH_FIRST_SYSTEM);
    case 2:
      return Fetch(SQL_FETCH_FIRST_USER);
    case 3:
      return Fetch(SQL_FETCH_FIRST);
    default:
      // ODBC is not called for an unknown kind, so the position in the list stays where it was.
      m_error = "Unknown DSN type";
      m_status = -1;
      return {};
  }
}

std::string CDSNCollection::GetNextDataSource() { return Fetch(SQL_FETCH_NEXT); }

std::string CDSNCollection::Fetch(SQLUSMALLINT direction) {
  SQLCHAR name[128] = {};
  SQLCHAR description[128] = {};
  SQLSMALLINT nameLen = 0, descriptionLen = 0;
  SQLRETURN rc = m_env.Handle() == SQL_NULL_HENV
                     ? SQL_INVALID_HANDLE
                     : SQLDataSources(m_env.Handle(), direction, name, sizeof name, &nameLen,
                                      description, sizeof description, &descriptionLen);
  m_status = static_cast<short>(rc);
  switch (rc) {
    case SQL_SUCCESS:
    case SQL_SUCCESS_WITH_INFO:
      // m_error keeps its earlier text on success, so m_status is the one to test.
      return reinterpret_cast<char*>(name);
    case SQL_NO_DATA: m_error = "No more DSNs to enumerate"; break;
    case SQL_INVALID_HANDLE: m_error = "Invalid Handle"; break;
    case SQL_ERROR: {
      auto diags = odbc::ReadDiagnostics(SQL_HANDLE_ENV, m_env.Handle());
      std::string state = diags.empty() ? std::string() : diags.front().state;
      std::string message = diags.empty() ? std::string() : diags.front().message;
      m_error = "SQL_ERROR: " + state + ":" + message;
      break;
    }
    default: m_error = "Unknown ERROR"; break;
  }
  return {};
}

}  // namespace kalvo
