/*
 * Looks up products and carries a hit into the item grid. OnSearchProducts does the main work: it
 * builds the terms from a grid cell and the id filter, searches, fills the selection list and, if
 * asked, takes a single hit. The whole-list and last-number commands steer it through values in
 * SearchState that they set before the call and reset after it. A search replaces the result
 * lists, so the selection list has to be refilled afterwards.
 */
#include "app/ui/search/ProductSearchCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/itemgrid/ItemTextRowCheck.h"
#include "app/ui/search/SearchEditorAccess.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/CommandIds.h"
#include "core/TextHelpers.h"
#include "data/ProductPick.h"
#include "data/ProductSearch.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"

namespace kalvo {

std::span<const PartCommand<ProductSearchCommands>> ProductSearchCommands::Commands() {
  using C = ProductSearchCommands;
  static const PartCommand<C> commands[] = {
      {idc::SearchProductsButton, &C::OnSearchProducts},
      {cmd::SearchProduct, &C::OnSearchProducts},
      {cmd::SearchWholeProductList, &C::OnSearchWholeProductList},
      {cmd::ShowLastProductNumber, &C::OnShowLastProductNumber},
  };
  return commands;
}

QTreeWidget* ProductSearchCommands::SelectionList() const {
  return m_controls.ControlAs<QTreeWidget>(idc::SelectionList);
}

// The pick goes into the product entry and the grid alike; Show comes last so that the edits
// display the new values.
void ProductSearchCommands::TakeProductIntoGrid(int row, bool completeScale) {
  const ProductPick pick = PickProductRow(size_t(row), completeScale);
  m_grid.SetProductEntry(
      {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
  m_grid.PutSelectionIntoGrid(
      {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
  m_exchange.Show();
}

// cmd::CellDown and a Tab to the cell editor (both posted), so editing goes on below.
void ProductSearchCommands::ContinueBelowTakenProduct() const {
  m_commands.PostCommand(cmd::CellDown);
  if (QWidget* editor = m_controls.Control(idc::CellEditor)) {
    // Qt owns a posted event and deletes it after delivery, hence new without delete. Posting also
    // lets the running handler finish before the key arrives.
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
  }
}

void ProductSearchCommands::OnSearchProducts() {
  m_exchange.Take();
  m_status.Show("Suche wurde gestartet...", 0);
  // Starts from an empty entry, so that no old term remains when the cell is in neither column 2
  // nor column 3.
  m_grid.SetProductEntry({});
  SearchStateRecord& state = SearchState();
  if (!state.productSearchWholeList) {
    EditedCell cell = EditedOrLastCell(m_grid);
    if (cell.column == 2) {
      // Leading blanks are cut: "  4711" searches for "4711", and a cell of blanks gives an empty
      // term.
      size_t first = cell.text.find_first_not_of(' ');
      m_grid.SetEntry(&ProductInput::number,
                      first == std::string::npos ? "" : cell.text.substr(first));
    } else if (cell.column == 3) {
      // The wildcards let the text match anywhere in a description: "nut" becomes "%nut%".
      m_grid.SetEntry(&ProductInput::description, "%" + cell.text + "%");
    }
  }
  ClearSelectionListRows(SelectionList());
  ProductSearchTerms terms;
  terms.number = m_grid.ProductEntry().number;
  terms.description = m_grid.ProductEntry().description;
  terms.idFilter = state.productIdFilter;
  terms.rowCheck = ItemTextRowCheck();
  const ProductSearchResult searched = SearchProducts(terms);
  ShowFailure(searched.failure);
  EndSearchRun(searched.end);

  state.selectionListMode = kListProductResults;
  FillProductResultList(SelectionList());
  const int rows = SelectionList()->topLevelItemCount();
  m_status.Show(std::to_string(rows) + " Einträge gefunden.", 0);
  SelectionList()->setFocus();
  if (state.productSearchTakeSingle) {
    // Reset before the row count is tested, so the switch holds for one search whatever that
    // finds.
    state.productSearchTakeSingle = 0;
    if (rows == 1) {
      TakeProductIntoGrid(0, false);
      ContinueBelowTakenProduct();
    }
  }
}

void ProductSearchCommands::OnSearchWholeProductList() {
  SearchStateRecord& state = SearchState();
  // Makes OnSearchProducts ignore the grid cell, so number and description stay empty; reset below
  // so that the next search reads the cell again.
  state.productSearchWholeList = 1;
  state.selectionListMode = kListProductResults;
  m_searchFields.ShowListHint(3);
  m_grid.SetProductEntry({});
  OnSearchProducts();
  state.productSearchWholeList = 0;
}

void ProductSearchCommands::OnShowLastProductNumber() {
  ProductSearchTerms terms;
  terms.lastNumber = true;
  const ProductSearchResult last = SearchProducts(terms);
  ShowFailure(last.failure);
  EndSearchRun(last.end);
  // With lastNumber set, found is used as a record id, not as a number of hits: 812 leads to a
  // second search with the filter "812".
  const int id = last.found;
  SearchStateRecord& state = SearchState();
  state.selectionListMode = kListProductResults;
  if (id > 0) {
    state.productIdFilter = std::to_string(id);
    OnSearchProducts();
    state.productIdFilter.clear();
  } else {
    // The search replaced the result lists: the list must not point into the old ones.
    FillProductResultList(SelectionList());
  }
}

}  // namespace kalvo
