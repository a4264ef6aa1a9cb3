#include "data/SelectionLists.h"

#include "core/Globals.h"

namespace kalvo {
namespace {
SelectionListsRecord g_lists;
const bool g_registered = RegisterGlobalReset([] { g_lists.RemoveAll(); });
}  // namespace

void SelectionListsRecord::RemoveAll() { *this = SelectionListsRecord(); }

SelectionListsRecord& SelectionLists() { return g_lists; }

}  // namespace kalvo
