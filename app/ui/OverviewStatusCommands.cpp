// The status command of the selected document, and what the overview's rows do on a right
// click and on keys.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include "app/ui/CommandRegistration.h"

#include "core/CommandIds.h"
#include "documents/DocumentRecord.h"
#include "documents/OverviewRows.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/CDocStatus.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentDeletion.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorWork.h"
#include "app/ui/OverviewList.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/PrintCommands.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

void LoadSelected(CKentoDlg& dlg, int id) {
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, dlg.CurrentDocument());
  if (!loaded.headerFound) ShowMessage("Keine Dokumentdaten gefunden!");
}

// The running sums of the status line follow a row whose status changed (paid, amount,
// cancelled) as a refill would count it.
void FollowSums(CKentoDlg& dlg, const OverviewRowData& before, const OverviewRowData& after) {
  OverviewPart* list = dlg.Overview();
  OverviewSums& sums = list->Sums();
  sums.Add(before.DOCTYPE, before.STORNO, before.BEZAM, -before.EBETRAG);
  sums.Add(after.DOCTYPE, after.STORNO, after.BEZAM, after.EBETRAG);
  const QScreen* screen = QGuiApplication::primaryScreen();
  dlg.ShowStatus(OverviewSummaryText(list->RowCount(), sums,
                                     screen ? screen->geometry().width() : 1280, list->View()),
                 0);
}

void OnChangeDocumentStatus(CKentoDlg& dlg) {
  const int id = DocumentStoreDb().m_nSelectedDocId;
  if (id == 0) return;
  if (const int row = FindOverviewRow(dlg, id); row >= 0) {
    // A row that carries no document (deleted, or locked elsewhere) has no status.
    if (dlg.Overview()->RowDocument(row) == 0) return;
  }
  LoadSelected(dlg, id);
  const OverviewRowData before = OverviewRowFromDocument(dlg.CurrentDocument(), 0);
  CDocStatus status(dlg.CurrentDocument(), &dlg);
  if (!LockDocument(id)) return;
  if (status.exec() == QDialog::Accepted) {
    LoadDocumentForOutput(dlg, id);
    if (FindOverviewRow(dlg, id) >= 0 && dlg.CurrentDocument().ID == id)
      FollowSums(dlg, before, OverviewRowFromDocument(dlg.CurrentDocument(), 0));
  }
  ReleaseDocumentLock();
}

void OnChangeDunningStatus(CKentoDlg& dlg) {
  OnChangeDocumentStatus(dlg);
  dlg.OnCommand(cmd::ShowAllDocumentTypes);
}

void OnOverviewRightClick(CKentoDlg& dlg, int row) {
  if (row < 0) return;
  const int id = dlg.Overview()->RowId(row);
  DocumentStoreDb().m_nSelectedDocId = id;
  if (id <= 0) return;
  LoadSelected(dlg, id);
  dlg.Recipient().Set(&RecipientValues::CurrentAddressId,
      dlg.Overview()->Rows().RowData(row).KUNDENNR - Config().ODBCKUNDENNRADDITION);
  OnChangeDocumentStatus(dlg);
}

// Keys on the overview while a row is selected: Delete, V (open and preview) and the space bar.
class OverviewKeys : public QObject {
 public:
  OverviewKeys(CKentoDlg& dlg, OverviewPart* list) : QObject(list), dlg_(dlg), list_(list) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int row = list_->CurrentRow();
    if (!list_->IsRowSelected(row)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Delete:
        dlg_.OnCommand(cmd::DeleteDocuments);
        return true;
      case Qt::Key_V:
        OnOverviewDblClk(dlg_, row);
        // Kept unsaved work (the user declined the load) is not what V asked to preview.
        if (!EditorWorkUnsaved(dlg_)) dlg_.OnCommand(idc::PreviewButton);
        return true;
      case Qt::Key_Space:
        OnOverviewDblClk(dlg_, row);
        return true;
      default:
        return false;
    }
  }

 private:
  CKentoDlg& dlg_;
  OverviewPart* list_;
};

void WireOverviewStatus(CKentoDlg& dlg) {
  OverviewPart* list = dlg.Overview();
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(list, &QWidget::customContextMenuRequested, &dlg, [&dlg, list](QPoint at) {
    // Beside the rows nothing happens.
    OnOverviewRightClick(dlg, list->RowAt(at));
  });
  list->installEventFilter(new OverviewKeys(dlg, list));
}

}  // namespace

void RegisterOverviewStatusCommands() {
  CKentoDlg::RegisterCommand(cmd::ChangeDocumentStatus, OnChangeDocumentStatus);
  CKentoDlg::RegisterCommand(cmd::ChangeDunningStatus, OnChangeDunningStatus);
  CKentoDlg::RegisterControlWiring(WireOverviewStatus);
}

}  // namespace kalvo
