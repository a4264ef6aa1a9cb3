// The status command of the selected document, and what the overview's rows do on a right
// click and on keys.
#include <QKeyEvent>
#include "app/ui/CommandRegistration.h"
#include <QTreeWidget>

#include "documents/DocumentRecord.h"
#include "documents/DocumentLoading.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/CDocStatus.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentDeletion.h"
#include "app/ui/DocumentLoad.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/OverviewList.h"
#include "app/ui/PrintCommands.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr int kCmdChangeDocumentStatus = 40029;
constexpr int kCmdChangeDunningStatus = 40059;

void LoadSelected(int id) {
  bool found = false;
  LoadDocument(id, 0, nullptr, &found);
  if (!found) ShowMessage("Keine Dokumentdaten gefunden!");
}

void OnChangeDocumentStatus(CKentoDlg& dlg) {
  const int id = DocumentStoreDb().m_nSelectedDocId;
  if (id == 0) return;
  if (QTreeWidgetItem* row = FindOverviewRow(dlg, id)) {
    // A row that carries no document (deleted, or locked elsewhere) has no status.
    if (LeadingInteger(ReplaceAll(row->text(1).toStdString(), "°°", "")) == 0) return;
  }
  LoadSelected(id);
  CDocStatus status(&dlg);
  if (!LockDocument(id)) return;
  if (status.exec() == QDialog::Accepted) LoadDocumentForOutput(dlg, id);
  ReleaseDocumentLock();
}

void OnChangeDunningStatus(CKentoDlg& dlg) {
  OnChangeDocumentStatus(dlg);
  dlg.OnCommand(kCmdShowAllDocumentTypes);
}

void OnOverviewRightClick(CKentoDlg& dlg, QTreeWidgetItem* item) {
  if (!item) return;
  const int id = OverviewRowId(item);
  DocumentStoreDb().m_nSelectedDocId = id;
  if (id <= 0) return;
  LoadSelected(id);
  dlg.CurrentAddressId =
      int(LeadingInteger(item->text(2).toStdString()) - Config().ODBCKUNDENNRADDITION);
  OnChangeDocumentStatus(dlg);
}

// Keys on the overview while a row is selected: Delete, V (open and preview) and the space bar.
class OverviewKeys : public QObject {
 public:
  OverviewKeys(CKentoDlg& dlg, QTreeWidget* list) : QObject(list), dlg_(dlg), list_(list) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    QTreeWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Delete:
        dlg_.OnCommand(kCmdDeleteDocuments);
        return true;
      case Qt::Key_V:
        OnOverviewDblClk(dlg_, item);
        dlg_.OnCommand(kCmdPreviewButton);
        return true;
      case Qt::Key_Space:
        OnOverviewDblClk(dlg_, item);
        return true;
      default:
        return false;
    }
  }

 private:
  CKentoDlg& dlg_;
  QTreeWidget* list_;
};

void WireOverviewStatus(CKentoDlg& dlg) {
  QTreeWidget* list = dlg.Overview();
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(list, &QWidget::customContextMenuRequested, &dlg, [&dlg, list](QPoint at) {
    // Beside the rows nothing happens.
    OnOverviewRightClick(dlg, list->itemAt(at));
  });
  list->installEventFilter(new OverviewKeys(dlg, list));
}

}  // namespace

void RegisterOverviewStatusCommands() {
  CKentoDlg::RegisterCommand(kCmdChangeDocumentStatus, OnChangeDocumentStatus);
  CKentoDlg::RegisterCommand(kCmdChangeDunningStatus, OnChangeDunningStatus);
  CKentoDlg::RegisterControlWiring(WireOverviewStatus);
}

}  // namespace kalvo
