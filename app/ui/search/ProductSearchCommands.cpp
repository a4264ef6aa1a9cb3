#include "app/ui/search/ProductSearchCommands.h"
#include "core/CommandIds.h"

#include "app/ui/itemgrid/ItemTextRowCheck.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "core/TextHelpers.h"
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

void ProductSearchCommands::TakeProductIntoGrid(int row, bool completeScale) {
  m_host.TakeProductPick(PickProductRow(size_t(row), completeScale));
}

void ProductSearchCommands::OnSearchProducts() {
  m_host.TakeEdits();
  m_host.ShowStatus("Suche wurde gestartet...", 0);
  m_host.ResetProductLine();
  SearchStateRecord& state = SearchState();
  if (!state.ProductSearchWholeList) {
    EditedCell cell = m_host.EditedCellText();
    if (cell.column == 2) {
      size_t first = cell.text.find_first_not_of(' ');
      m_host.SetInputProductNumber(first == std::string::npos ? "" : cell.text.substr(first));
    } else if (cell.column == 3) {
      m_host.SetInputDescription("%" + cell.text + "%");
    }
  }
  m_host.ClearSelectionList();
  ProductSearchTerms terms;
  terms.number = m_host.InputProductNumber();
  terms.description = m_host.InputDescription();
  terms.idFilter = state.ProductIdFilter;
  terms.rowCheck = ItemTextRowCheck();
  ShowFailure(SearchProducts(terms).failure);

  state.SelectionListMode = kListProductResults;
  const int rows = m_host.FillProductResults();
  m_host.ShowStatus(std::to_string(rows) + " Einträge gefunden.", 0);
  m_host.FocusSelectionList();
  if (state.ProductSearchTakeSingle) {
    state.ProductSearchTakeSingle = 0;
    if (rows == 1) {
      TakeProductIntoGrid(0, false);
      m_host.ContinueBelowTakenProduct();
    }
  }
}

void ProductSearchCommands::OnSearchWholeProductList() {
  SearchStateRecord& state = SearchState();
  state.ProductSearchWholeList = 1;
  state.SelectionListMode = kListProductResults;
  m_searchFields.ShowListHint(3);
  m_host.ResetProductLine();
  OnSearchProducts();
  state.ProductSearchWholeList = 0;
}

void ProductSearchCommands::OnShowLastProductNumber() {
  ProductSearchTerms terms;
  terms.lastNumber = true;
  const ProductSearchResult last = SearchProducts(terms);
  ShowFailure(last.failure);
  const int id = last.found;
  SearchStateRecord& state = SearchState();
  state.SelectionListMode = kListProductResults;
  if (id > 0) {
    state.ProductIdFilter = std::to_string(id);
    OnSearchProducts();
    state.ProductIdFilter.clear();
  } else {
    // The search replaced the result lists: the list must not point into the old ones.
    m_host.FillProductResults();
  }
}

}  // namespace kalvo
