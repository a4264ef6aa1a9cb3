/*
 * Serves the two commands that list a table's columns in the selection list, and keeps the
 * search-field button's caption and the hint text up to date. Both commands run in the same order:
 * hint, column listing with its outcome reported, then the names put into the list. Controls are
 * looked up by id on each call, so no widget pointer is held between calls.
 */
#include "app/ui/search/SearchFieldCommands.h"

#include <QPushButton>
#include <QTreeWidget>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/search/SelectionListRows.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/valuetable/StoredValues.h"
#include "data/SearchFields.h"
#include "data/TableFields.h"

namespace kalvo {

std::span<const PartCommand<SearchFieldCommands>> SearchFieldCommands::Commands() {
  using C = SearchFieldCommands;
  // Static because the returned span only refers to the table and must stay valid after the call.
  static const PartCommand<C> commands[] = {
      {idc::SearchFieldButton, &C::OnChooseSearchField},
      {cmd::ShowProductDbFields, &C::OnShowProductDbFields},
  };
  return commands;
}

// Each is a no-op while the window has no such control.
void SearchFieldCommands::UpdateSearchFieldButton() {
  if (auto* button = m_controls.ControlAs<QPushButton>(idc::SearchFieldButton))
    button->setText(QString::fromStdString(SearchFieldButtonCaption(Stored().addressSearchField)));
}

void SearchFieldCommands::ShowListHint(int mode) {
  if (auto* hint = m_controls.ControlAs<CColorStaticST>(idc::TipsText))
    hint->setText(QString::fromStdString(ListHintText(mode)));
}

void SearchFieldCommands::FillColumnNames(const std::vector<std::string>& names) const {
  FillColumnNameList(m_controls.ControlAs<QTreeWidget>(idc::SelectionList), names);
}

void SearchFieldCommands::OnChooseSearchField() {
  ShowListHint(1);
  // A data source that cannot be opened is reported; the document in the editor stays.
  const Outcome listed = ListAddressTableColumns();
  ShowFailure(listed);
  if (!listed.Ok()) return;
  FillColumnNames(AddressTableColumns());
}

void SearchFieldCommands::OnShowProductDbFields() {
  ShowListHint(-1);
  // A failed listing does not end this command: the list is refilled either way.
  ShowFailure(ListProductTableColumns());
  FillColumnNames(ProductTableColumns());
}

}  // namespace kalvo
