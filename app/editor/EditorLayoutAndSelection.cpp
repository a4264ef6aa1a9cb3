/*
 * Copies the print layout's measures and the duplex switch into a plain value struct, and passes
 * the editor's choice of record and list state into the shared search state, where each call
 * overwrites the previous one.
 */
#include "app/editor/EditorLayoutAndSelection.h"

#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SearchState.h"

namespace kalvo {

EditorLayoutValues EditorLayout() {
  EditorLayoutValues v;
  const PrintLayout& l = Layout();
  for (size_t i = 0; i < v.itemColumnWidths.size(); ++i)
    v.itemColumnWidths[i] = l.itemTable.widths[i];
  for (size_t i = 0; i < v.dunningColumnWidths.size(); ++i)
    v.dunningColumnWidths[i] = l.invoiceList.widths[i];
  // A frame width of 0 or less keeps the struct's default of 1700.
  if (l.a4Frame.width > 0) v.pageTextWidth = l.a4Frame.width;
  for (size_t i = 0; i < v.dunningFees.size(); ++i) v.dunningFees[i] = l.dunningStages[i].fee;
  v.duplexPrinting = Stored().duplexPrinting != 0;
  return v;
}

void SelectRecord(int kind, int row) {
  SearchState().selectedRecordKind = kind;
  SearchState().selectedRecordRef = row;
}

void SetSelectionAcceptedState(int state) { SearchState().selectionListAcceptedState = state; }

}  // namespace kalvo
