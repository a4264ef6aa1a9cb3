/*
 * Stores an item line as a new product record after a check for an existing number. The number
 * comes from the open grid cell or the selected row, and a search for it runs before anything is
 * written. Composing the record can still refuse the line with a message. After a successful save
 * the product search runs again, narrowed to the new ID through the shared search state.
 */
#include "app/ui/ProductSaveCommand.h"
#include "app/ui/CommandRegistration.h"

#include "app/ui/CKentoDlg.h"
#include "app/ui/ProductSearchCommands.h"
#include "app/ui/SearchEditorAccess.h"
#include "app/ui/SelectionListRows.h"
#include "core/MessageBox.h"
#include "data/ProductRecord.h"
#include "data/ProductSearch.h"
#include "data/RecordWriter.h"
#include "data/SearchState.h"

namespace kalvo {

void OnSaveProduct(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  dlg.m_strInputProductNumber.clear();
  EditedCell cell = OpenCell(dlg);
  // Text still being typed in column 2 comes first; the selected row's number fills in only when
  // that leaves the number empty.
  if (cell.column == 2) dlg.m_strInputProductNumber = cell.text;
  std::optional<GridRowTexts> row = SelectedGridRowTexts(dlg);
  if (dlg.m_strInputProductNumber.empty() && row) dlg.m_strInputProductNumber = row->number;

  SearchStateRecord& state = SearchState();
  // An empty number skips the duplicate check and goes straight to the question.
  if (!dlg.m_strInputProductNumber.empty()) {
    ProductSearchTerms terms;
    terms.number = dlg.m_strInputProductNumber;
    int found = SearchProducts(terms);
    state.SelectionListMode = kListProductResults;
    // The search replaced the result lists; the list shows what it found.
    FillProductResultList(dlg);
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

  ProductLineTexts line{dlg.m_strInputQuantity, dlg.m_strInputProductNumber,
                        dlg.m_strInputDescription, dlg.m_strInputVat, dlg.m_strInputUnitPrice};
  // A selected grid row replaces all five input texts at once, not only the empty ones.
  if (row) line = {row->quantity, row->number, row->description, row->vat, row->price};
  std::string refusal;
  std::optional<ColumnValueLists> record = ComposeProductRecord(line, refusal);
  if (!record) {
    ShowMessage(refusal);
    return;
  }
  int id = SaveProductToDatabase(record->columns, record->values);
  if (id <= 0) return;
  // OnSearchProducts reads this filter from the shared state, so it is cleared right afterwards;
  // left set, it would narrow later searches to this ID.
  state.ProductIdFilter = std::to_string(id);
  dlg.ProductSearch().OnSearchProducts();
  state.ProductIdFilter.clear();
}

void RegisterProductSaveCommand() {
  CKentoDlg::RegisterCommand(idc::SaveProductButton, OnSaveProduct);
}

}  // namespace kalvo
