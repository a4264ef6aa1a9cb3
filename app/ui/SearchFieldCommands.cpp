/*
 * Lists a table's column names in the selection list and sets the search-field button's caption
 * and the hint text. Both list commands set the hint first, then read the columns, then fill the
 * list from what was read. A button or hint control that the dialog lacks is skipped.
 */
#include "app/ui/SearchFieldCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QPushButton>

#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/SelectionListRows.h"
#include "core/valuetable/StoredValues.h"
#include "data/SearchFields.h"
#include "data/TableFields.h"

namespace kalvo {

void UpdateSearchFieldButton(CKentoDlg& dlg) {
  if (auto* button = dlg.ControlAs<QPushButton>(idc::SearchFieldButton))
    button->setText(QString::fromStdString(SearchFieldButtonCaption(Stored().AddressSearchField)));
}

void ShowListHint(CKentoDlg& dlg, int mode) {
  if (auto* hint = dlg.ControlAs<CColorStaticST>(idc::TipsText))
    hint->setText(QString::fromStdString(ListHintText(mode)));
}

void OnChooseSearchField(CKentoDlg& dlg) {
  ShowListHint(dlg, 1);
  // A data source that cannot be opened is reported; the document in the editor stays.
  if (!ListAddressTableColumns()) return;
  // The columns must have been read by now; after a failed read the list keeps its rows, under the
  // hint for mode 1.
  FillColumnNameList(dlg, AddressTableColumns());
}

void OnShowProductDbFields(CKentoDlg& dlg) {
  ShowListHint(dlg, -1);
  ListProductTableColumns();
  FillColumnNameList(dlg, ProductTableColumns());
}

void RegisterSearchFieldCommands() {
  CKentoDlg::RegisterCommand(idc::SearchFieldButton, OnChooseSearchField);
  CKentoDlg::RegisterCommand(cmd::ShowProductDbFields, OnShowProductDbFields);
}

}  // namespace kalvo
