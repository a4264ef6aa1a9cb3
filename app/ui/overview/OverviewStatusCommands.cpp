#include "app/ui/overview/OverviewStatusCommands.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/network/DocumentNetwork.h"
#include "app/ui/overview/CDocStatus.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "documents/OverviewRows.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/store/OverviewFilters.h"

namespace kalvo {
namespace {

void LoadSelected(DocumentRecord& current, int id) {
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, current);
  if (!loaded.headerFound) ShowMessage("Keine Dokumentdaten gefunden!");
}

// The running sums of the status line follow a row whose status changed (paid, amount,
// cancelled) as a refill would count it.
void FollowSums(OverviewStatusHost& host, const OverviewRowData& before,
                const OverviewRowData& after) {
  OverviewPart& list = host.Overview();
  OverviewSums& sums = list.Sums();
  sums.Add(before.DOCTYPE, before.STORNO, before.BEZAM, -before.EBETRAG);
  sums.Add(after.DOCTYPE, after.STORNO, after.BEZAM, after.EBETRAG);
  const QScreen* screen = QGuiApplication::primaryScreen();
  host.ShowStatus(OverviewSummaryText(list.RowCount(), sums,
                                      screen ? screen->geometry().width() : 1280, list.View()),
                  0);
}

// Keys on the overview while a row is selected: Delete, V (open and preview) and the space bar.
class OverviewKeys : public QObject {
 public:
  OverviewKeys(OverviewStatusHost& host, const EditedDocument& document, OverviewPart& list)
      : QObject(&list), m_host(host), m_document(document), m_list(list) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int row = m_list.CurrentRow();
    if (!m_list.IsRowSelected(row)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Delete:
        m_host.RunCommand(cmd::DeleteDocuments);
        return true;
      case Qt::Key_V:
        m_host.OpenOverviewRow(row);
        // Kept unsaved work (the user declined the load) is not what V asked to preview.
        if (!m_document.Unsaved()) m_host.RunCommand(idc::PreviewButton);
        return true;
      case Qt::Key_Space:
        m_host.OpenOverviewRow(row);
        return true;
      default:
        return false;
    }
  }

 private:
  OverviewStatusHost& m_host;
  const EditedDocument& m_document;
  OverviewPart& m_list;
};

}  // namespace

void OverviewStatusCommands::OnChangeDocumentStatus() {
  OverviewPart& list = m_host.Overview();
  const int id = list.SelectedDocument();
  if (id == 0) return;
  if (const int row = m_host.FindOverviewRow(id); row >= 0) {
    // A row that carries no document (deleted, or locked elsewhere) has no status.
    if (list.RowDocument(row) == 0) return;
  }
  DocumentRecord& current = m_host.CurrentDocument();
  LoadSelected(current, id);
  const OverviewRowData before = OverviewRowFromDocument(current, 0);
  CDocStatus status(current, id, m_host.Window());
  QObject::connect(&status, &CDocStatus::deleteAsked, &status,
                   [this] { m_commands.PostCommand(cmd::DeleteDocuments); });
  if (!LockDocument(id)) return;
  if (status.exec() == QDialog::Accepted) {
    m_host.LoadDocumentForOutput(id);
    if (m_host.FindOverviewRow(id) >= 0 && current.ID == id)
      FollowSums(m_host, before, OverviewRowFromDocument(current, 0));
  }
  ReleaseDocumentLock();
}

void OverviewStatusCommands::OnChangeDunningStatus() {
  OnChangeDocumentStatus();
  m_host.RunCommand(cmd::ShowAllDocumentTypes);
}

void OverviewStatusCommands::OnOverviewRightClick(int row) {
  if (row < 0) return;
  OverviewPart& list = m_host.Overview();
  const int id = list.RowId(row);
  list.SelectDocument(id);
  if (id <= 0) return;
  LoadSelected(m_host.CurrentDocument(), id);
  m_document.Recipient().CurrentAddressId =
      list.Rows().RowData(row).KUNDENNR - Config().ODBCKUNDENNRADDITION;
  OnChangeDocumentStatus();
}

void OverviewStatusCommands::WireOverview() {
  OverviewPart& list = m_host.Overview();
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&list, &QWidget::customContextMenuRequested, m_host.Window(),
                   [this, &list](QPoint at) {
                     // Beside the rows nothing happens.
                     OnOverviewRightClick(list.RowAt(at));
                   });
  list.installEventFilter(new OverviewKeys(m_host, m_document, list));
}

std::span<const PartCommand<OverviewStatusCommands>> OverviewStatusCommands::Commands() {
  using C = OverviewStatusCommands;
  static const PartCommand<C> commands[] = {
      {cmd::ChangeDocumentStatus, &C::OnChangeDocumentStatus},
      {cmd::ChangeDunningStatus, &C::OnChangeDunningStatus},
  };
  return commands;
}

}  // namespace kalvo
