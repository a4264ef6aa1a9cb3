#include "app/ui/editor/SelectionListCommands.h"

#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QTreeWidget>
#include <cstdio>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/search/ProductSearchCommands.h"
#include "app/ui/search/SearchEditorAccess.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "data/FieldNames.h"
#include "data/SearchState.h"
#include "data/TableFields.h"
#include "data/ui/CDatenSatz.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// Tells which rows became selected since the last change: the list view's item-changed
// notification, which reacts to a row that turns selected and focused (or selected alone while
// the program selects it itself).
class SelectionListWatcher : public QObject {
 public:
  SelectionListWatcher(SelectionListCommands& part, QTreeWidget* list)
      : QObject(list), part_(part), list_(list) {
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { part_.OnDblClk(); });
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { part_.OnColumnClick(column); });
    list->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
      part_.OnKeyDown(Qt::Key_Space);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void OnSelectionChanged() {
    QSet<QTreeWidgetItem*> now;
    for (QTreeWidgetItem* item : list_->selectedItems()) now.insert(item);
    QTreeWidgetItem* taken = nullptr;
    for (QTreeWidgetItem* item : now) {
      if (before_.contains(item)) continue;
      if (item == list_->currentItem() || SearchState().SelectionListAcceptedState == 2) {
        taken = item;
        break;
      }
    }
    before_ = now;
    if (taken) part_.OnItemChanged(SelectionListItemRow(taken));
    // The handler may have refilled the list.
    before_.clear();
    for (QTreeWidgetItem* item : list_->selectedItems()) before_.insert(item);
  }

  SelectionListCommands& part_;
  QTreeWidget* list_;
  QSet<QTreeWidgetItem*> before_;
};

}  // namespace

std::span<const PartCommand<SelectionListCommands>> SelectionListCommands::Commands() {
  static const PartCommand<SelectionListCommands> kCommands[] = {
      {idc::EditAddressButton, &SelectionListCommands::OnEditAddressButton},
      {idc::EditProductButton, &SelectionListCommands::OnEditProductButton},
      {cmd::EditAddressRecord, &SelectionListCommands::OnEditAddressRecord},
      {cmd::EditProductRecord, &SelectionListCommands::OnEditProductRecord},
  };
  return kCommands;
}

QTreeWidget* SelectionListCommands::SelectionList() const {
  return m_controls.ControlAs<QTreeWidget>(idc::SelectionList);
}

void SelectionListCommands::WireList() { new SelectionListWatcher(*this, SelectionList()); }

// The customer's own invoice template, opened when an address is taken into an invoice.
void SelectionListCommands::OpenCustomerTemplate() {
  if (m_document.Type() != kInvoice) return;
  int number = m_document.Recipient().CurrentAddressId + Config().ODBCKUNDENNRADDITION;
  char name[64];
  std::snprintf(name, sizeof name, "VORLAGE%d.QZ%s", number,
                GetDocumentTypeName(m_document.Type(), 1).c_str());
  if (FindFile(Paths().TemplateFolder + name)) m_templates.OpenTemplateNumber(number);
}

void SelectionListCommands::OnItemChanged(int row) {
  if (row < 0) return;
  SearchStateRecord& state = SearchState();
  switch (state.SelectionListMode) {
    case kListAddressColumns: {
      state.SelectedRecordRef = row;
      const auto& columns = AddressTableColumns();
      if (size_t(row) >= columns.size()) return;
      Stored().AddressSearchField = columns[size_t(row)];
      StoreValueString(kValueAddressSearchField, Stored().AddressSearchField, TellByMessageBox());
      m_fields.UpdateSearchFieldButton();
      return;
    }
    case kListAddressResults:
      emit addressChosen(row);
      OpenCustomerTemplate();
      return;
    case kListProductResults:
      if (Stored().HintsSwitch == 0) state.SelectedRecordKind = 2;
      state.SelectedRecordRef = row;
      m_exchange.Take();
      m_products.TakeProductIntoGrid(row, true);
      return;
    default: return;
  }
}

void SelectionListCommands::OnDblClk() {
  int kind = SearchState().SelectedRecordKind;
  if (kind == 1)
    OnEditAddressRecord();
  else if (kind == 2)
    OnEditProductRecord();
}

void SelectionListCommands::OnKeyDown(int key) {
  if (key == Qt::Key_Space && !SelectionList()->selectedItems().isEmpty()) OnDblClk();
}

void SelectionListCommands::OnColumnClick(int column) {
  SearchStateRecord& state = SearchState();
  state.SelectionListSortAscending = state.SelectionListSortAscending ? 0 : 1;
  SelectionList()->sortItems(
      column, state.SelectionListSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void SelectionListCommands::OnEditAddressButton() {
  m_exchange.Take();
  SearchStateRecord& state = SearchState();
  state.SelectionListMode = kListAddressResults;
  state.SelectedRecordRef = Config().ODBCKUNDENNRADDITION -
                            int(LeadingInteger(m_document.Recipient().m_strCustomerNumber));
  OnEditAddressRecord();
}

void SelectionListCommands::OnEditProductButton() { OnEditProductRecord(); }

int SelectionListCommands::SelectAddressRowById(int number) {
  QTreeWidget* list = SelectionList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (LeadingInteger(list->topLevelItem(i)->text(0).toStdString()) != number) continue;
    m_recipient.UpdateAddressRow(i);
    return i;
  }
  return -1;
}

// The editor opens on the selected row when the list shows its table's results; false when it
// was left without saving.
bool SelectionListCommands::RunRecordEditor(CDatenSatz& editor, int kind, int listMode,
                                            const char* caption) {
  const SearchStateRecord& state = SearchState();
  editor.m_nKind = kind;
  editor.m_strCaption = caption;
  editor.m_nRecordRef = state.SelectionListMode == listMode ? state.SelectedRecordRef : 0;
  editor.m_nScreenHeight = m_layout.MaxWindowHeight();
  return editor.exec() == QDialog::Accepted;
}

void SelectionListCommands::OnEditAddressRecord() {
  SearchStateRecord& state = SearchState();
  state.SelectedRecordKind = 1;
  ReadAddressTableFields();
  CDatenSatz editor(m_controls.Window());
  editor.m_strNames = AddressTableColumns();
  editor.m_strTypes = AddressTableColumnTypes();
  editor.m_strAuto = AddressAutoColumns();
  if (!RunRecordEditor(editor, 1, kListAddressResults,
                       "'Adress'-Datensatz - bearbeiten, anfügen löschen"))
    return;

  RecipientPart& recipient = m_recipient;
  if (editor.m_nDeletedId >= 0) recipient.RemoveAddressRow(editor.m_nDeletedId);
  if (editor.m_nAppendedId > 0) {
    recipient.Set(&RecipientValues::CurrentAddressId, editor.m_nAppendedId);
  } else {
    QTreeWidgetItem* item =
        editor.m_nRecordRef >= 0 ? SelectionList()->topLevelItem(editor.m_nRecordRef) : nullptr;
    recipient.Set(&RecipientValues::CurrentAddressId,
                  item ? int(LeadingInteger(item->text(0).toStdString())) : 0);
  }
  const std::string& customerNumber = Config().ODBCKUNDENNUMMER;
  if (editor.m_nAppendedId > 0) {
    // The list then shows the new address.
    m_addresses.SearchWith(customerNumber, std::to_string(recipient.Values().CurrentAddressId));
  } else if (editor.m_nModifiedId > 0) {
    recipient.Set(&RecipientValues::CurrentAddressId, editor.m_nModifiedId);
    state.AddressSearchIntoCurrent = 1;
    m_addresses.SearchWith(customerNumber, std::to_string(recipient.Values().CurrentAddressId));
    state.AddressSearchIntoCurrent = 0;
    if (SelectAddressRowById(recipient.Values().CurrentAddressId) < 0) emit addressChosen(-1);
  }
}

void SelectionListCommands::OnEditProductRecord() {
  SearchStateRecord& state = SearchState();
  state.SelectedRecordKind = 2;
  ReadProductTableFields();
  CDatenSatz editor(m_controls.Window());
  editor.m_strNames = ProductTableColumns();
  editor.m_strTypes = ProductTableColumnTypes();
  editor.m_strAuto = ProductAutoColumns();
  if (!RunRecordEditor(editor, 2, kListProductResults,
                       "'Produkt'-Datensatz - bearbeiten, anfügen löschen"))
    return;
  int id = editor.m_nAppendedId > 0 ? editor.m_nAppendedId : editor.m_nModifiedId;
  if (id <= 0) return;
  state.ProductIdFilter = std::to_string(id);
  m_products.OnSearchProducts();
  state.ProductIdFilter.clear();
}

}  // namespace kalvo
