/*
 * Turns selection changes, double clicks, Space and header clicks in the selection list into
 * actions. A watcher object attached to the list finds the newly selected item and passes its row
 * on; the list mode in the shared search state then decides whether that row is a search column,
 * an address or a product. The same state records which kind of record a double click opens and
 * which way the next header click sorts.
 */
#include "app/ui/SelectionListInteraction.h"
#include "app/ui/CommandRegistration.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QTreeWidget>
#include <cstdio>

#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentTemplates.h"
#include "app/ui/ProductSearchCommands.h"
#include "app/ui/RecordEditorCommands.h"
#include "app/ui/SearchFieldCommands.h"
#include "app/ui/SearchEditorAccess.h"
#include "app/ui/SelectionListRows.h"
#include "core/Vocabulary.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "data/SearchState.h"
#include "data/TableFields.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// The customer's own invoice template, opened when an address is taken into an invoice.
void OpenCustomerTemplate(CKentoDlg& dlg) {
  if (dlg.DocumentType() != kInvoice) return;
  // With address id 5 and an addition of 10000 the number is 10005, and the file name starts with
  // VORLAGE10005.QZ. The file is looked up first, so a customer without a template leaves the
  // editor alone.
  int number = dlg.Recipient().Values().CurrentAddressId + Config().ODBCKUNDENNRADDITION;
  char name[64];
  std::snprintf(name, sizeof name, "VORLAGE%d.QZ%s", number,
                GetDocumentTypeName(dlg.DocumentType(), 1).c_str());
  if (FindFile(Paths().TemplateFolder + name)) dlg.Templates().OpenTemplateNumber(number);
}

// Tells which rows became selected since the last change: the list view's item-changed
// notification, which reacts to a row that turns selected and focused (or selected alone while
// the program selects it itself).
class SelectionListWatcher : public QObject {
 public:
  // The list is the QObject parent and deletes the watcher with itself, which is why the wiring
  // keeps no pointer to it.
  SelectionListWatcher(CKentoDlg& dlg, QTreeWidget* list) : QObject(list), dlg_(dlg), list_(list) {
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { OnSelectionListDblClk(dlg_); });
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnSelectionListColumnClick(dlg_, column); });
    list->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
      OnSelectionListKeyDown(dlg_, Qt::Key_Space);
      // Returning true consumes the key, so the tree widget does not also apply its own Space
      // handling to the selection.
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
      // Of the newly selected items, the current one counts; in accepted state 2 any new one does,
      // because a selection made by the program need not move the current item.
      if (item == list_->currentItem() || SearchState().SelectionListAcceptedState == 2) {
        taken = item;
        break;
      }
    }
    // Stored before the handler runs, so a selection change raised inside it is compared with this
    // selection and does not report the same item again.
    before_ = now;
    // The row comes from the item, not from its place in the view, which changes when a header
    // click sorts the list.
    if (taken) OnSelectionListItemChanged(dlg_, SelectionListItemRow(taken));
    // The handler may have refilled the list.
    before_.clear();
    for (QTreeWidgetItem* item : list_->selectedItems()) before_.insert(item);
  }

  CKentoDlg& dlg_;
  QTreeWidget* list_;
  QSet<QTreeWidgetItem*> before_;
};

}  // namespace

void OnSelectionListItemChanged(CKentoDlg& dlg, int row) {
  if (row < 0) return;
  SearchStateRecord& state = SearchState();
  switch (state.SelectionListMode) {
    case kListAddressColumns: {
      state.SelectedRecordRef = row;
      const auto& columns = AddressTableColumns();
      // The column list may be shorter than the row suggests; such a row leaves the search field
      // and its stored value unchanged.
      if (size_t(row) >= columns.size()) return;
      Stored().AddressSearchField = columns[size_t(row)];
      StoreValueString(kValueAddressSearchField, Stored().AddressSearchField);
      dlg.SearchFields().UpdateSearchFieldButton();
      return;
    }
    case kListAddressResults:
      // The template number is built from the recipient's CurrentAddressId, so the address has to
      // be taken first.
      dlg.TakeAddress(row);
      OpenCustomerTemplate(dlg);
      return;
    case kListProductResults:
      // Kind 2 makes a later double click open the product editor; with the hints switch on, the
      // earlier kind stays in force.
      if (Stored().HintsSwitch == 0) state.SelectedRecordKind = 2;
      state.SelectedRecordRef = row;
      dlg.UpdateData(true);
      dlg.ProductSearch().TakeProductIntoGrid(row, true);
      return;
    default:
      return;
  }
}

void OnSelectionListDblClk(CKentoDlg& dlg) {
  int kind = SearchState().SelectedRecordKind;
  if (kind == 1)
    OnEditAddressRecord(dlg);
  else if (kind == 2)
    OnEditProductRecord(dlg);
}

void OnSelectionListKeyDown(CKentoDlg& dlg, int key) {
  if (key == Qt::Key_Space && !dlg.SelectionList()->selectedItems().isEmpty())
    OnSelectionListDblClk(dlg);
}

void OnSelectionListColumnClick(CKentoDlg& dlg, int column) {
  SearchStateRecord& state = SearchState();
  // One flag serves all columns and flips before sorting: if column 0 was just sorted ascending, a
  // click on column 1 sorts that one descending.
  state.SelectionListSortAscending = state.SelectionListSortAscending ? 0 : 1;
  dlg.SelectionList()->sortItems(
      column, state.SelectionListSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void OnEditAddressButton(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  SearchStateRecord& state = SearchState();
  state.SelectionListMode = kListAddressResults;
  // With an addition of 10000 and customer number 10005 this gives -5, the negated address id,
  // whereas a row picked from the list is stored here as 0 or more. The edits must be taken over
  // first, as the number is read from the dialog's values.
  state.SelectedRecordRef =
      Config().ODBCKUNDENNRADDITION - int(LeadingInteger(dlg.Recipient().Values().m_strCustomerNumber));
  OnEditAddressRecord(dlg);
}

void OnEditProductButton(CKentoDlg& dlg) { OnEditProductRecord(dlg); }

int SelectAddressRowById(CKentoDlg& dlg, int number) {
  QTreeWidget* list = dlg.SelectionList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    // Compares the leading integer of the first column, so text after the number does not matter;
    // the first matching row wins.
    if (LeadingInteger(list->topLevelItem(i)->text(0).toStdString()) != number) continue;
    dlg.Recipient().UpdateAddressRow(i);
    return i;
  }
  return -1;
}

void RegisterSelectionListInteraction() {
  CKentoDlg::RegisterCommand(idc::EditAddressButton, OnEditAddressButton);
  CKentoDlg::RegisterCommand(idc::EditProductButton, OnEditProductButton);
  CKentoDlg::RegisterControlWiring(
      [](CKentoDlg& dlg) { new SelectionListWatcher(dlg, dlg.SelectionList()); });
}

}  // namespace kalvo
