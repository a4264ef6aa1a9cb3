/*
 * Runs the product searches and moves a hit into the item grid. The variants end in
 * OnSearchProducts, which they steer through flags and an ID filter in the shared search state
 * rather than through parameters. Whoever sets such a value clears it after the call, while the
 * single-hit flag is cleared by the search itself. Each search replaces the result lists, so the
 * selection list is refilled after it.
 */
#include "app/ui/ProductSearchCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QTreeWidget>

#include "app/ui/CKentoDlg.h"
#include "app/ui/ItemTextRowCheck.h"
#include "app/ui/SearchFieldCommands.h"
#include "app/ui/SearchEditorAccess.h"
#include "app/ui/SelectionListRows.h"
#include "core/TextHelpers.h"
#include "data/ProductPick.h"
#include "data/ProductSearch.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"

namespace kalvo {

// The row indexes the current product results and is cast to size_t, so it must not be negative.
// The pick goes both into the input members and into the grid, and UpdateData(false) then shows
// the members in the dialog.
void TakeProductIntoGrid(CKentoDlg& dlg, int row, bool completeScale) {
  ProductPick pick = PickProductRow(size_t(row), completeScale);
  dlg.m_strInputExtra = pick.priceScale;
  dlg.m_strInputQuantity = pick.quantity;
  dlg.m_strInputProductNumber = pick.number;
  dlg.m_strInputDescription = pick.description;
  dlg.m_strInputUnitPrice = pick.price;
  dlg.m_strInputVat = pick.vat;
  dlg.ItemGrid()->PutSelectionIntoGrid(
      {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
  dlg.UpdateData(false);
}

void OnSearchProducts(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  dlg.ShowStatus("Suche wurde gestartet...");
  // Runs before the cell is read, so the term stored in the input members below comes after the
  // reset.
  dlg.OnResetProductLine();
  SearchStateRecord& state = SearchState();
  if (!state.ProductSearchWholeList) {
    EditedCell cell = EditedOrLastCell(dlg);
    if (cell.column == 2) {
      // Leading blanks are dropped: "  A12" searches for "A12", and a cell of blanks alone gives
      // an empty number.
      size_t first = cell.text.find_first_not_of(' ');
      dlg.m_strInputProductNumber = first == std::string::npos ? "" : cell.text.substr(first);
    } else if (cell.column == 3) {
      // The wildcards find the text anywhere in the description: "Rohr" becomes "%Rohr%".
      dlg.m_strInputDescription = "%" + cell.text + "%";
    }
  }
  QTreeWidget* list = dlg.SelectionList();
  ClearSelectionListRows(list);
  ProductSearchTerms terms;
  terms.number = dlg.m_strInputProductNumber;
  terms.description = dlg.m_strInputDescription;
  terms.idFilter = state.ProductIdFilter;
  terms.rowCheck = ItemTextRowCheck();
  SearchProducts(terms);

  state.SelectionListMode = kListProductResults;
  FillProductResultList(dlg);
  int rows = list->topLevelItemCount();
  dlg.ShowStatus(std::to_string(rows) + " Einträge gefunden.");
  list->setFocus();
  if (state.ProductSearchTakeSingle) {
    // The flag counts for one search only. It is cleared even when there are no hits or several,
    // so a later search does not take a row unasked.
    state.ProductSearchTakeSingle = 0;
    if (rows == 1) {
      TakeProductIntoGrid(dlg, 0, false);
      ContinueBelowTakenProduct(dlg);
    }
  }
}

void OnSearchWholeProductList(CKentoDlg& dlg) {
  SearchStateRecord& state = SearchState();
  // While this is set, OnSearchProducts ignores the edited cell, whose text would otherwise narrow
  // the list.
  state.ProductSearchWholeList = 1;
  state.SelectionListMode = kListProductResults;
  ShowListHint(dlg, 3);
  dlg.OnResetProductLine();
  OnSearchProducts(dlg);
  state.ProductSearchWholeList = 0;
}

void OnShowLastProductNumber(CKentoDlg& dlg) {
  ProductSearchTerms terms;
  terms.lastNumber = true;
  // This first search only finds the ID; the second one, filtered to that ID, fills the list and
  // shows the count.
  int id = SearchProducts(terms);
  SearchStateRecord& state = SearchState();
  state.SelectionListMode = kListProductResults;
  if (id > 0) {
    state.ProductIdFilter = std::to_string(id);
    OnSearchProducts(dlg);
    state.ProductIdFilter.clear();
  } else {
    // The search replaced the result lists: the list must not point into the old ones.
    FillProductResultList(dlg);
  }
}

void RegisterProductSearchCommands() {
  CKentoDlg::RegisterCommand(idc::SearchProductsButton, OnSearchProducts);
  CKentoDlg::RegisterCommand(cmd::SearchProduct, OnSearchProducts);
  CKentoDlg::RegisterCommand(cmd::SearchWholeProductList, OnSearchWholeProductList);
  CKentoDlg::RegisterCommand(cmd::ShowLastProductNumber, OnShowLastProductNumber);
}

}  // namespace kalvo
