#include "core/valuetable/ValueTableLoader.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/ProgramLog.h"
#include "core/dbase/DataTables.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"

namespace kalvo {

int LoadValueTableForProfile(const Tell& tell) {
  const std::string name = Paths().valueTableName;
  if (name.empty()) {
    // A profile outside the profile list has no table of its own: its values start empty and
    // take their defaults, instead of a table without a name ending the program.
    for (int n = 1; n <= kLoadedValueCount; ++n) ApplyStoredValue(n, {});
  } else {
    ChangeToDataFolder();
    if (!FileExists(DataTablePath(name))) {
      if (CreateValueTable(name) != 0) return 0;
      const Outcome logged = AppendProgramLog(name);
      if (!logged.Ok() && tell) tell(logged.Message());
    }
    if (OpenValueTable(name, tell) != 1) return 0;
    for (int n = 1; n <= kLoadedValueCount; ++n) LoadStoredValue(n);
    CloseValueTable();
  }
  StoredValues& v = Stored();
  if (v.invoiceSetTokens.empty()) v.invoiceSetTokens = "AUTODRUCK:1";
  return 1;
}

}  // namespace kalvo
