/*
 * Opens the record editor for addresses or products and brings the main dialog up to date with
 * what was done in it. The table's fields are read first, then the editor gets columns, types and
 * the selected record. After it closes, its appended, modified and deleted IDs decide what is
 * searched again. A cancelled editor leaves list and current address as they were.
 */
#include "app/ui/RecordEditorCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QTreeWidget>

#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/WindowLayout.h"
#include "app/ui/ProductSearchCommands.h"
#include "app/ui/SearchEditorAccess.h"
#include "app/ui/SelectionListInteraction.h"
#include "core/config/ConfigValues.h"
#include "data/FieldNames.h"
#include "data/SearchState.h"
#include "data/TableFields.h"
#include "data/ui/CDatenSatz.h"
#include "platform/Decimal.h"

namespace kalvo {

void OnEditAddressRecord(CKentoDlg& dlg) {
  SearchStateRecord& state = SearchState();
  state.SelectedRecordKind = 1;
  ReadAddressTableFields();
  CDatenSatz editor(&dlg);
  editor.m_strNames = AddressTableColumns();
  editor.m_strTypes = AddressTableColumnTypes();
  editor.m_strAuto = AddressAutoColumns();
  editor.m_nKind = 1;
  editor.m_strCaption = "'Adress'-Datensatz - bearbeiten, anfügen löschen";
  // The selected reference means an address only while the list shows address results; with
  // product rows in the list, 0 is passed instead.
  editor.m_nRecordRef = state.SelectionListMode == kListAddressResults ? state.SelectedRecordRef : 0;
  editor.m_nScreenHeight = dlg.Arrangement().MaxWindowHeight();
  if (editor.exec() != QDialog::Accepted) return;

  // The deleted ID is tested with >= 0, unlike the other two, which count only above 0.
  if (editor.m_nDeletedId >= 0) dlg.Recipient().RemoveAddressRow(editor.m_nDeletedId);
  // An appended record takes precedence over a modified one, here and in the search below.
  if (editor.m_nAppendedId > 0) {
    dlg.Recipient().Set(&RecipientValues::CurrentAddressId, editor.m_nAppendedId);
  } else {
    // topLevelItem returns null for an index past the end, so a negative or outdated reference
    // both lead to ID 0 below. Otherwise the ID is the number at the start of the row's first
    // column.
    QTreeWidgetItem* item = editor.m_nRecordRef >= 0
                                ? dlg.SelectionList()->topLevelItem(editor.m_nRecordRef)
                                : nullptr;
    dlg.Recipient().Set(&RecipientValues::CurrentAddressId, item ? int(LeadingInteger(item->text(0).toStdString())) : 0);
  }
  const std::string& customerNumber = Config().ODBCKUNDENNUMMER;
  if (editor.m_nAppendedId > 0) {
    // The list then shows the new address.
    dlg.AddressSearch().SearchWith(customerNumber, std::to_string(dlg.Recipient().Values().CurrentAddressId));
  } else if (editor.m_nModifiedId > 0) {
    dlg.Recipient().Set(&RecipientValues::CurrentAddressId, editor.m_nModifiedId);
    // Set only around this one search, so that later address searches run without it.
    state.AddressSearchIntoCurrent = 1;
    dlg.AddressSearch().SearchWith(customerNumber, std::to_string(dlg.Recipient().Values().CurrentAddressId));
    state.AddressSearchIntoCurrent = 0;
    // A negative result means the modified address has no row to select, and TakeAddress then gets
    // -1 instead of a row.
    if (SelectAddressRowById(dlg, dlg.Recipient().Values().CurrentAddressId) < 0)
      dlg.TakeAddress(-1);
  }
}

void OnEditProductRecord(CKentoDlg& dlg) {
  SearchStateRecord& state = SearchState();
  state.SelectedRecordKind = 2;
  ReadProductTableFields();
  CDatenSatz editor(&dlg);
  editor.m_strNames = ProductTableColumns();
  editor.m_strTypes = ProductTableColumnTypes();
  editor.m_strAuto = ProductAutoColumns();
  editor.m_nKind = 2;
  editor.m_strCaption = "'Produkt'-Datensatz - bearbeiten, anfügen löschen";
  editor.m_nRecordRef = state.SelectionListMode == kListProductResults ? state.SelectedRecordRef : 0;
  editor.m_nScreenHeight = dlg.Arrangement().MaxWindowHeight();
  if (editor.exec() != QDialog::Accepted) return;
  // The appended ID wins over the modified one. If neither is above 0, as after a deletion alone,
  // no search follows.
  int id = editor.m_nAppendedId > 0 ? editor.m_nAppendedId : editor.m_nModifiedId;
  if (id <= 0) return;
  state.ProductIdFilter = std::to_string(id);
  dlg.ProductSearch().OnSearchProducts();
  state.ProductIdFilter.clear();
}

void RegisterRecordEditorCommands() {
  CKentoDlg::RegisterCommand(cmd::EditAddressRecord, OnEditAddressRecord);
  CKentoDlg::RegisterCommand(cmd::EditProductRecord, OnEditProductRecord);
}

}  // namespace kalvo
