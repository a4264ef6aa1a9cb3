/*
 * Stores the product of an item line as a new product record, unless its number is found to be
 * taken. The number comes from the open cell or else from the selected row; SearchProducts looks
 * it up, and after a confirmation the line is composed, written and shown through the product
 * search. The result lists and the search state are shared with that search, so the look-up here
 * also changes what the selection list shows.
 */
#include "app/ui/search/ProductSaveCommand.h"

#include <QTreeWidget>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/search/ProductSearchCommands.h"
#include "app/ui/search/SearchEditorAccess.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/MessageBox.h"
#include "data/ProductRecord.h"
#include "data/ProductSearch.h"
#include "data/RecordWriter.h"
#include "data/SearchState.h"

namespace kalvo {

std::span<const PartCommand<ProductSaveCommand>> ProductSaveCommand::Commands() {
  static const PartCommand<ProductSaveCommand> kCommands[] = {
      {idc::SaveProductButton, &ProductSaveCommand::OnSaveProduct},
  };
  return kCommands;
}

void ProductSaveCommand::OnSaveProduct() {
  m_exchange.Take();
  ItemGridPart& grid = m_grid;
  // Emptied first, so that a number left from an earlier entry is not taken for the one to check.
  grid.SetEntry(&ProductInput::number, "");
  EditedCell cell = OpenCell(grid);
  // Text in an open number cell (column 2) takes precedence over the number of the selected row.
  if (cell.column == 2) grid.SetEntry(&ProductInput::number, cell.text);
  std::optional<GridRowTexts> row = SelectedGridRowTexts(grid);
  if (grid.ProductEntry().number.empty() && row) grid.SetEntry(&ProductInput::number, row->number);

  SearchStateRecord& state = SearchState();
  // Without a number there is nothing to compare, so the look-up is skipped and the question
  // follows directly.
  if (!grid.ProductEntry().number.empty()) {
    ProductSearchTerms terms;
    terms.number = grid.ProductEntry().number;
    const ProductSearchResult searched = SearchProducts(terms);
    ShowFailure(searched.failure);
    EndSearchRun(searched.end);
    const int found = searched.found;
    state.selectionListMode = kListProductResults;
    // The search replaced the result lists; the list shows what it found.
    FillProductResultList(m_controls.ControlAs<QTreeWidget>(idc::SelectionList));
    // Only exactly one hit is an existing number: a LIKE comparison may find several.
    if (found == 1) {
      m_productSearch.OnShowLastProductNumber();
      ShowMessage(
          "Diese Produktnummer existiert bereits! Abbruch!\n\nIn der Produktübersicht "
          "sehen eventuell Sie die zuletzt vergebene Produktnummer.");
      return;
    }
  }
  if (ShowMessage("Soll dieses Produkt wirklich gespeichert werden?", MessageButtons::YesNo) !=
      DialogResult::Yes)
    return;

  const ProductInput& entry = grid.ProductEntry();
  ProductLineTexts line{entry.quantity, entry.number, entry.description, entry.vat, entry.price};
  if (row) line = {row->quantity, row->number, row->description, row->vat, row->price};
  std::string refusal;
  std::optional<ColumnValueLists> record = ComposeProductRecord(line, refusal);
  if (!record) {
    ShowMessage(refusal);
    return;
  }
  const RecordWrite saved = SaveProductToDatabase(record->columns, record->values);
  ShowFailure(saved.failure);
  // A key of 0 or below names no new record, so there is nothing to show.
  if (saved.key <= 0) return;
  // For key 57 the filter is "57" during this one search; it is cleared afterwards so that later
  // searches are not narrowed to that record.
  state.productIdFilter = std::to_string(saved.key);
  m_productSearch.OnSearchProducts();
  state.productIdFilter.clear();
}

}  // namespace kalvo
