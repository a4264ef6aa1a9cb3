#pragma once
// The per-profile value table: a dBASE table in the data folder named by ValueTableName (the
// workstation id followed by the profile's number), one field WERT C 80, 200 records; record N
// holds value N (StoredValues.h). Open only for one load or one store, so every store reaches the
// disk at once. User-interface thread only.
#include <string>

#include "core/Tell.h"

namespace kalvo {

constexpr int kValueTableRecords = 200;

// Creates the table with its 200 blank records and closes it: 0; -1 when it could not be created
// (message shown, program ended unless a test holds the end back).
[[nodiscard]] int CreateValueTable(const std::string& name);
// Makes the data folder current, opens the table and binds WERT: 1; 0 when it could not be
// opened (message and program end as above). A table repaired or made anew as it opened is
// told through the hook, as it happens.
[[nodiscard]] int OpenValueTable(const std::string& name, const Tell& tell);
int CloseValueTable();  // 0

// Reads record n of the open table into its variable: the text's decimal value.
long LoadStoredValue(int n);
// Write into record n of the open table and flush: n; 0 when the record cannot be reached.
[[nodiscard]] int WriteValueInt(int n, long number);
[[nodiscard]] int WriteValueString(int n, const std::string& text);
// Open the table named ValueTableName (what the open finds is told through the hook), write,
// close: n; 0 while no table is named (the mail-job server's accounts have none) or it could not
// be written. The value holds for the run either way.
int StoreValueInt(int n, long number, const Tell& tell);
int StoreValueString(int n, const std::string& text, const Tell& tell);

}  // namespace kalvo
