#include "app/editor/EditorLayoutAndSelection.h"

#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SearchState.h"

namespace kalvo {

EditorLayoutValues EditorLayout() {
  EditorLayoutValues v;
  const PrintLayout& l = Layout();
  for (size_t i = 0; i < v.itemColumnWidths.size(); ++i)
    v.itemColumnWidths[i] = l.ItemTable.Widths[i];
  for (size_t i = 0; i < v.dunningColumnWidths.size(); ++i)
    v.dunningColumnWidths[i] = l.InvoiceList.Widths[i];
  if (l.A4Frame.Width > 0) v.pageTextWidth = l.A4Frame.Width;
  for (size_t i = 0; i < v.dunningFees.size(); ++i) v.dunningFees[i] = l.DunningStages[i].Fee;
  v.duplexPrinting = Stored().DuplexPrinting != 0;
  return v;
}

void SelectRecord(int kind, int row) {
  SearchState().SelectedRecordKind = kind;
  SearchState().SelectedRecordRef = row;
}

void SetSelectionAcceptedState(int state) { SearchState().SelectionListAcceptedState = state; }

}  // namespace kalvo
