#pragma once
// The database pages: CAdressen (the address table, address-block options, the SQL log switch,
// the way to the salutation rules), CProdukte (the product table) and CUebersicht (the two
// document tables). All three choose a data source, a table and columns the same way.
#include <string>

#include "settings/SettingsPage.h"

namespace kalvo {

const PageSpec& CAdressenPage();
const PageSpec& CProduktePage();
const PageSpec& CUebersichtPage();

// What the pickers hand back, into the fields of a data-source group: an ODBC data source
// clears Top; a database file becomes "!" and its path and leaves Top clear (a "!" source is a
// SQLite file, which limits rows with LIMIT); a table replaces the table field; a column is
// appended to its field.
void TakeDataSource(PageState& state, const DataSourceGroup& group, const std::string& name);
void TakeDatabaseFile(PageState& state, const DataSourceGroup& group, const std::string& path);
void TakeTable(PageState& state, const DataSourceGroup& group, const std::string& table);
void TakeColumn(PageState& state, int field, const std::string& column);

}  // namespace kalvo
