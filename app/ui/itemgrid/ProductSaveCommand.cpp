/*
 * Saves one product from the item grid to the database. The number is searched first, and exactly
 * one hit stops the save; otherwise the user is asked, the record is composed and written, and a
 * search by the new key shows the result. The grid's input line serves as the place where the
 * number to check is collected, so its number changes even when nothing is saved.
 */
#include "app/ui/itemgrid/ProductSaveCommand.h"
#include "app/ui/frame/CommandRegistration.h"

#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/search/ProductSearchCommands.h"
#include "app/ui/search/SearchEditorAccess.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/MessageBox.h"
#include "data/ProductRecord.h"
#include "data/ProductSearch.h"
#include "data/RecordWriter.h"
#include "data/SearchState.h"

namespace kalvo {

void OnSaveProduct(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  ItemGridPart& grid = *dlg.ItemGrid();
  // Emptied first so that a number from an earlier input cannot be checked by mistake. The open
  // number cell comes first, then the selected row; with neither, the check is skipped.
  grid.SetEntry(&ProductInput::number, "");
  EditedCell cell = OpenCell(*dlg.ItemGrid());
  if (cell.column == 2) grid.SetEntry(&ProductInput::number, cell.text);
  std::optional<GridRowTexts> row = SelectedGridRowTexts(*dlg.ItemGrid());
  if (grid.ProductEntry().number.empty() && row) grid.SetEntry(&ProductInput::number, row->number);

  SearchStateRecord& state = SearchState();
  if (!grid.ProductEntry().number.empty()) {
    ProductSearchTerms terms;
    terms.number = grid.ProductEntry().number;
    const ProductSearchResult searched = SearchProducts(terms);
    ShowFailure(searched.failure);
    const int found = searched.found;
    state.SelectionListMode = kListProductResults;
    // The search replaced the result lists; the list shows what it found.
    FillProductResultList(dlg.SelectionList());
    // Only exactly one hit is an existing number: a LIKE comparison may find several.
    if (found == 1) {
      dlg.ProductSearch().OnShowLastProductNumber();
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
  // A selected row replaces all five texts; the input line counts just when no row is selected.
  if (row) line = {row->quantity, row->number, row->description, row->vat, row->price};
  std::string refusal;
  std::optional<ColumnValueLists> record = ComposeProductRecord(line, refusal);
  if (!record) {
    ShowMessage(refusal);
    return;
  }
  const RecordWrite saved = SaveProductToDatabase(record->columns, record->values);
  ShowFailure(saved.failure);
  if (saved.key <= 0) return;
  // The filter is set for this one search and emptied afterwards, so that it does not narrow later
  // ones. A saved key of 57 is searched as "57".
  state.ProductIdFilter = std::to_string(saved.key);
  dlg.ProductSearch().OnSearchProducts();
  state.ProductIdFilter.clear();
}

void RegisterProductSaveCommand() {
  CKentoDlg::RegisterCommand(idc::SaveProductButton, OnSaveProduct);
}

}  // namespace kalvo
