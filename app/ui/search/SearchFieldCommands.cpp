#include "app/ui/search/SearchFieldCommands.h"
#include "core/CommandIds.h"

#include "app/ui/controls/MainDialogIds.h"
#include "core/valuetable/StoredValues.h"
#include "data/SearchFields.h"
#include "data/TableFields.h"

namespace kalvo {

std::span<const PartCommand<SearchFieldCommands>> SearchFieldCommands::Commands() {
  using C = SearchFieldCommands;
  static const PartCommand<C> commands[] = {
      {idc::SearchFieldButton, &C::OnChooseSearchField},
      {cmd::ShowProductDbFields, &C::OnShowProductDbFields},
  };
  return commands;
}

void SearchFieldCommands::UpdateSearchFieldButton() {
  m_host.SetSearchFieldCaption(SearchFieldButtonCaption(Stored().AddressSearchField));
}

void SearchFieldCommands::ShowListHint(int mode) { m_host.SetListHint(ListHintText(mode)); }

void SearchFieldCommands::OnChooseSearchField() {
  ShowListHint(1);
  // A data source that cannot be opened is reported; the document in the editor stays.
  const Outcome listed = ListAddressTableColumns();
  ShowFailure(listed);
  if (!listed.Ok()) return;
  m_host.FillColumnNames(AddressTableColumns());
}

void SearchFieldCommands::OnShowProductDbFields() {
  ShowListHint(-1);
  ShowFailure(ListProductTableColumns());
  m_host.FillColumnNames(ProductTableColumns());
}

}  // namespace kalvo
