#pragma once
// The column names the profile gives the address and product fields, and the values of the
// current result row beside them. The profile reader fills the name lists line by line through
// ApplyColumnListKey; a profile load starts them empty.
#include <string>
#include <vector>

#include "core/config/ConfigValues.h"

namespace kalvo {

// Every column named by the address field lists (and ODBCID), in the order the lines were read.
std::vector<std::string>& AddressFieldNames();
// Values of the current address row, index-parallel to AddressFieldNames.
std::vector<std::string>& AddressRecordValues();
std::vector<std::string>& ProductFieldNames();
std::vector<std::string>& ProductRecordValues();
// Per field name: its column in the search result, kNoColumn when the result lacks it.
std::vector<unsigned>& AddressColumnIndex();
std::vector<unsigned>& ProductColumnIndex();
inline constexpr unsigned kNoColumn = 9999;

// Columns the database fills itself (ODBCAUTO, ODBCPRAUTO): never written by an INSERT.
std::vector<std::string>& AddressAutoColumns();
std::vector<std::string>& ProductAutoColumns();

// The column-list keys of the two areas, as the profile names them.
struct ColumnListKey {
  const char* key;
  std::string ConfigValues::*value;
};
const std::vector<ColumnListKey>& AddressColumnListKeys();
const std::vector<ColumnListKey>& ProductColumnListKeys();

// One KEY=VALUE line of a profile for the keys of this area: the parts of a column list (trimmed)
// go to the field names of their area, those of ODBCAUTO and ODBCPRAUTO to the auto columns.
// True when the key is one of them. The reader stores the whole value in Config() itself.
bool ApplyColumnListKey(const std::string& key, const std::string& value);

// Empties the name and auto-column lists (the start of every profile load).
void ClearFieldNameLists();

// Which result column a configured name stands for: the first whose name begins with it,
// letter case aside (PostgreSQL folds names to lower case). kNoColumn when none.
unsigned MatchResultColumn(const std::vector<std::string>& resultColumns,
                           const std::string& configuredName);
// AddressColumnIndex (ProductColumnIndex) for a result with these column names.
void MapAddressResultColumns(const std::vector<std::string>& resultColumns);
void MapProductResultColumns(const std::vector<std::string>& resultColumns);
// AddressRecordValues (ProductRecordValues) from one result row through the column index.
void TakeAddressRow(const std::vector<std::string>& rowValues);
void TakeProductRow(const std::vector<std::string>& rowValues);

}  // namespace kalvo
