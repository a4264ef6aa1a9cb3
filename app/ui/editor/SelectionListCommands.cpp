/*
 * Turns events of the selection list into actions that depend on what the list shows: choosing a
 * search field, taking an address or taking a product. A watcher finds the newly selected row and
 * passes on its result row, which stays right after the view was sorted. The record editor is
 * opened through one common routine, and afterwards a search by ID brings the list up to date. The
 * handlers work together through SearchState(): the list mode, the selected row and the kind of
 * record are set by one and read by another, so they must be set before the editor opens.
 */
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
#include "core/Outcome.h"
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
  // The list is the watcher's parent and deletes it. The watcher keeps a reference to the commands
  // object, which has to live as long as the list sends events.
  SelectionListWatcher(SelectionListCommands& part, QTreeWidget* list)
      : QObject(list), m_part(part), m_list(list) {
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { m_part.OnDblClk(); });
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_part.OnColumnClick(column); });
    list->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
      // The key is consumed here, so the list's own handling of Space does not change the
      // selection as well.
      m_part.OnKeyDown(Qt::Key_Space);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Qt's signal does not say which rows changed, so the selection is compared with the one before.
  // If A was selected and now B is, B is new and is taken if it is the current item.
  void OnSelectionChanged() {
    QSet<QTreeWidgetItem*> now;
    for (QTreeWidgetItem* item : m_list->selectedItems()) now.insert(item);
    QTreeWidgetItem* taken = nullptr;
    for (QTreeWidgetItem* item : now) {
      if (m_before.contains(item)) continue;
      // A row that the program selects need not be the current item; state 2, set by
      // RecipientPart::UpdateAddressRow, lets it through all the same.
      if (item == m_list->currentItem() || SearchState().selectionListAcceptedState == 2) {
        taken = item;
        break;
      }
    }
    // Stored before the handler runs, because the handler can change the selection and so enter
    // this method again.
    m_before = now;
    if (taken) m_part.OnItemChanged(SelectionListItemRow(taken));
    // The handler may have refilled the list.
    m_before.clear();
    // Built again from the rows that exist now. A kept pointer to a deleted row could equal that
    // of a new row, which would then pass for one selected before.
    for (QTreeWidgetItem* item : m_list->selectedItems()) m_before.insert(item);
  }

  SelectionListCommands& m_part;
  QTreeWidget* m_list;
  QSet<QTreeWidgetItem*> m_before;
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

// The list owns the watcher, so no pointer is kept. One call per list is right; a second watcher
// would handle each event again.
void SelectionListCommands::WireList() { new SelectionListWatcher(*this, SelectionList()); }

// The customer's own invoice template, opened when an address is taken into an invoice.
void SelectionListCommands::OpenCustomerTemplate() {
  if (m_document.Type() != kInvoice) return;
  // With address ID 1005 and an addition of 10000 the number is 11005, and the file name begins
  // with "VORLAGE11005.QZ", followed by the type's name.
  int number = m_document.Recipient().currentAddressId + Config().ODBCKUNDENNRADDITION;
  char name[64];
  std::snprintf(name, sizeof name, "VORLAGE%d.QZ%s", number,
                GetDocumentTypeName(m_document.Type(), 1).c_str());
  // A customer without such a file is the normal case and gets no message.
  if (FindFile(Paths().templateFolder + name)) m_templates.OpenTemplateNumber(number);
}

void SelectionListCommands::OnItemChanged(int row) {
  // A row without item data arrives as a negative number and is ignored.
  if (row < 0) return;
  SearchStateRecord& state = SearchState();
  switch (state.selectionListMode) {
    case kListAddressColumns: {
      state.selectedRecordRef = row;
      const auto& columns = AddressTableColumns();
      // Here each row stands for a column of the address table, so the row number is an index that
      // has to be checked against the table.
      if (size_t(row) >= columns.size()) return;
      Stored().addressSearchField = columns[size_t(row)];
      StoreValueString(kValueAddressSearchField, Stored().addressSearchField, TellByMessageBox());
      m_fields.UpdateSearchFieldButton();
      return;
    }
    case kListAddressResults:
      // The signal comes first because the template's number is made from the current address ID,
      // which a directly connected receiver has set by the time emit returns.
      emit addressChosen(row);
      OpenCustomerTemplate();
      return;
    case kListProductResults:
      // Kind 2 makes a later double click open the product editor. With the switch on, the kind
      // set before stays.
      if (Stored().hintsSwitch == 0) state.selectedRecordKind = 2;
      state.selectedRecordRef = row;
      m_exchange.Take();
      m_products.TakeProductIntoGrid(row, true);
      return;
    default: return;
  }
}

void SelectionListCommands::OnDblClk() {
  // Any other kind means that no record was chosen for editing, and the double click does nothing.
  int kind = SearchState().selectedRecordKind;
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
  // The direction flips with each header click, whichever column it is: from 0 the first click
  // sorts ascending and the next descending, even on another column. Sorting moves the view rows,
  // which is why handlers use the row kept in the item data.
  state.selectionListSortAscending = state.selectionListSortAscending ? 0 : 1;
  SelectionList()->sortItems(
      column, state.selectionListSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void SelectionListCommands::OnEditAddressButton() {
  m_exchange.Take();
  SearchStateRecord& state = SearchState();
  // RunRecordEditor passes the reference on just when the mode fits the editor's table, so the
  // mode is set although the list may show something else.
  state.selectionListMode = kListAddressResults;
  // This gives a negative reference for a customer number above the addition: 10000 - 10042 is
  // -42. OnEditAddressRecord uses references from 0 up as list rows, so a negative one is not
  // mistaken for a row.
  state.selectedRecordRef =
      Config().ODBCKUNDENNRADDITION - int(LeadingInteger(m_document.Recipient().customerNumber));
  OnEditAddressRecord();
}

void SelectionListCommands::OnEditProductButton() { OnEditProductRecord(); }

int SelectionListCommands::SelectAddressRowById(int number) {
  QTreeWidget* list = SelectionList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (LeadingInteger(list->topLevelItem(i)->text(0).toStdString()) != number) continue;
    // Rewriting the row also selects it again, so the address passes through OnItemChanged when
    // the list shows address results.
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
  editor.m_kind = kind;
  editor.m_caption = caption;
  // A selected row of another table would point to the wrong record, so the reference is 0 when
  // the modes differ.
  editor.m_recordRef = state.selectionListMode == listMode ? state.selectedRecordRef : 0;
  editor.m_screenHeight = m_layout.MaxWindowHeight();
  return editor.exec() == QDialog::Accepted;
}

void SelectionListCommands::OnEditAddressRecord() {
  SearchStateRecord& state = SearchState();
  state.selectedRecordKind = 1;
  // The column lists are read before they are copied into the editor, which works on its own
  // copies of names, types and automatic columns.
  ShowFailure(ReadAddressTableFields().failure);
  CDatenSatz editor(m_controls.Window());
  editor.m_names = AddressTableColumns();
  editor.m_types = AddressTableColumnTypes();
  editor.auto_ = AddressAutoColumns();
  if (!RunRecordEditor(editor, 1, kListAddressResults,
                       "'Adress'-Datensatz - bearbeiten, anfügen löschen"))
    return;

  RecipientPart& recipient = m_recipient;
  if (editor.m_deletedId >= 0) recipient.RemoveAddressRow(editor.m_deletedId);
  if (editor.m_appendedId > 0) {
    recipient.Set(&RecipientValues::currentAddressId, editor.m_appendedId);
  } else {
    // With nothing appended the ID comes from the row's first column. A negative reference has no
    // row and gives 0, which a modified ID replaces further down.
    QTreeWidgetItem* item =
        editor.m_recordRef >= 0 ? SelectionList()->topLevelItem(editor.m_recordRef) : nullptr;
    recipient.Set(&RecipientValues::currentAddressId,
                  item ? int(LeadingInteger(item->text(0).toStdString())) : 0);
  }
  const std::string& customerNumber = Config().ODBCKUNDENNUMMER;
  if (editor.m_appendedId > 0) {
    // The list then shows the new address.
    m_addresses.SearchWith(customerNumber, std::to_string(recipient.Values().currentAddressId));
  } else if (editor.m_modifiedId > 0) {
    recipient.Set(&RecipientValues::currentAddressId, editor.m_modifiedId);
    // The flag applies to this one search. It lies in the shared state, so it is put back at once,
    // or later searches would run with it too.
    state.addressSearchIntoCurrent = 1;
    m_addresses.SearchWith(customerNumber, std::to_string(recipient.Values().currentAddressId));
    state.addressSearchIntoCurrent = 0;
    // A row that was found has already been selected again and handled as a choice. If the list
    // does not contain the address, the signal with -1 has the current address taken instead.
    if (SelectAddressRowById(recipient.Values().currentAddressId) < 0) emit addressChosen(-1);
  }
}

void SelectionListCommands::OnEditProductRecord() {
  SearchStateRecord& state = SearchState();
  state.selectedRecordKind = 2;
  ShowFailure(ReadProductTableFields().failure);
  CDatenSatz editor(m_controls.Window());
  editor.m_names = ProductTableColumns();
  editor.m_types = ProductTableColumnTypes();
  editor.auto_ = ProductAutoColumns();
  if (!RunRecordEditor(editor, 2, kListProductResults,
                       "'Produkt'-Datensatz - bearbeiten, anfügen löschen"))
    return;
  // An appended record goes before a modified one, since it is the one to be shown. If neither ID
  // is positive, as after a mere deletion, the list is not searched again.
  int id = editor.m_appendedId > 0 ? editor.m_appendedId : editor.m_modifiedId;
  if (id <= 0) return;
  // The filter narrows the product search to this one record, such as "57" for ID 57. It is
  // emptied after the search, so that the user's next search covers all products again.
  state.productIdFilter = std::to_string(id);
  m_products.OnSearchProducts();
  state.productIdFilter.clear();
}

}  // namespace kalvo
