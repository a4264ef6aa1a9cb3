/*
 * Keeps the address data's records in one static object and hands out references into its members.
 */
#include "data/DataRecords.h"

#include "core/Globals.h"

namespace kalvo {
namespace {

// Built on first use; the reset assigns into the same object, so references handed out earlier
// stay valid.
DataRecords& Records() {
  static DataRecords records;
  return records;
}
const bool g_registered = RegisterGlobalReset([] { Records() = DataRecords(); });

}  // namespace

CurrentAddressRecord& CurrentAddress() { return Records().currentAddress; }
SelectionListsRecord& SelectionLists() { return Records().selectionLists; }
SearchStateRecord& SearchState() { return Records().search; }
AddressResultLists& AddressResultColumns() { return Records().addressResults; }
ProductResultLists& ProductResultColumns() { return Records().productResults; }

}  // namespace kalvo
