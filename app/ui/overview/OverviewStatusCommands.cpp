/*
 * Opens the status dialog for the document selected in the overview and keeps the status line's
 * sums in step with what it changed. A right click selects and loads the row's document, then
 * joins the path of the status command, while keys reach the list through an event filter. That
 * path loads the stored document into the shared current record, locks it, runs the dialog,
 * signals an accepted change so the record can be reloaded, and only then moves the sums.
 */
#include "app/ui/overview/OverviewStatusCommands.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/overview/CDocStatus.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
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

// The loaded result becomes the current document even when no header was found; the message about
// that comes afterwards.
void LoadSelected(DocumentRecord& current, int id) {
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, current);
  if (!loaded.headerFound) ShowMessage("Keine Dokumentdaten gefunden!");
}

// The running sums of the status line follow a row whose status changed (paid, amount,
// cancelled) as a refill would count it.
void FollowSums(OverviewPart& list, const StatusDisplay& status, const OverviewRowData& before,
                const OverviewRowData& after) {
  OverviewSums& sums = list.Sums();
  // The old amount is taken out under the type and flags it was counted with, then the new one is
  // added under the new ones. An amount of 100 that becomes paid goes in as -100 with the old
  // BEZAM and as +100 with the new.
  sums.Add(before.DOCTYPE, before.STORNO, before.BEZAM, -before.EBETRAG);
  sums.Add(after.DOCTYPE, after.STORNO, after.BEZAM, after.EBETRAG);
  const QScreen* screen = QGuiApplication::primaryScreen();
  status.Show(OverviewSummaryText(list.RowCount(), sums, screen ? screen->geometry().width() : 1280,
                                  list.View()),
              0);
}

// Keys on the overview while a row is selected: Delete, V (open and preview) and the space bar.
class OverviewKeys : public QObject {
 public:
  OverviewKeys(const WindowCommands& commands, OverviewListCommands& rows,
               const EditedDocument& document, OverviewPart& list)
      : QObject(&list), m_commands(commands), m_rows(rows), m_document(document), m_list(list) {}

 protected:
  // Returning true keeps the key from the list, false lets the list handle it. Shift is not among
  // the modifiers tested, so Shift+V acts like V.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int row = m_list.CurrentRow();
    if (!m_list.IsRowSelected(row)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Delete: m_commands.RunCommand(cmd::DeleteDocuments); return true;
      case Qt::Key_V:
        m_rows.OnDblClk(row);
        // Kept unsaved work (the user declined the load) is not what V asked to preview.
        if (!m_document.Unsaved()) m_commands.RunCommand(idc::PreviewButton);
        return true;
      case Qt::Key_Space: m_rows.OnDblClk(row); return true;
      default:
        return false;
    }
  }

 private:
  const WindowCommands& m_commands;
  OverviewListCommands& m_rows;
  const EditedDocument& m_document;
  OverviewPart& m_list;
};

}  // namespace

void OverviewStatusCommands::OnChangeDocumentStatus() {
  OverviewPart& list = m_overview;
  const int id = list.SelectedDocument();
  if (id == 0) return;
  if (const int row = m_list.FindRow(id); row >= 0) {
    // A row that carries no document (deleted, or locked elsewhere) has no status.
    if (list.RowDocument(row) == 0) return;
  }
  DocumentRecord& current = m_current;
  LoadSelected(current, id);
  // Taken before the dialog runs, since current holds the changed document afterwards and the old
  // amount could no longer be subtracted.
  const OverviewRowData before = OverviewRowFromDocument(current, 0);
  CDocStatus status(current, id, m_controls.Window());
  QObject::connect(&status, &CDocStatus::deleteAsked, &status,
                   [this] { m_commands.PostCommand(cmd::DeleteDocuments); });
  if (!LockDocument(id)) return;
  if (status.exec() == QDialog::Accepted) {
    emit documentStatusChanged(id);
    // The sums move only if the list still shows the document and current still holds it;
    // otherwise they would take in an amount that belongs to another row.
    if (m_list.FindRow(id) >= 0 && current.ID == id)
      FollowSums(m_overview, m_status, before, OverviewRowFromDocument(current, 0));
  }
  // Reached after OK and Cancel alike, so the lock never outlasts the dialog.
  ReleaseDocumentLock();
}

void OverviewStatusCommands::OnChangeDunningStatus() {
  OnChangeDocumentStatus();
  // Runs even when the dialog was cancelled or no document was selected.
  m_commands.RunCommand(cmd::ShowAllDocumentTypes);
}

void OverviewStatusCommands::OnOverviewRightClick(int row) {
  if (row < 0) return;
  OverviewPart& list = m_overview;
  const int id = list.RowId(row);
  list.SelectDocument(id);
  if (id <= 0) return;
  LoadSelected(m_current, id);
  // The list's customer number carries the configured addition: with an addition of 10000, number
  // 10042 gives address 42.
  m_document.Recipient().currentAddressId =
      list.Rows().RowData(row).KUNDENNR - Config().ODBCKUNDENNRADDITION;
  OnChangeDocumentStatus();
}

void OverviewStatusCommands::WireOverview() {
  OverviewPart& list = m_overview;
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&list, &QWidget::customContextMenuRequested, m_controls.Window(),
                   [this, &list](QPoint at) {
                     // Beside the rows nothing happens.
                     OnOverviewRightClick(list.RowAt(at));
                   });
  // The list owns the filter as its parent and deletes it. A second call of this method would also
  // connect the right click twice.
  list.installEventFilter(new OverviewKeys(m_commands, m_list, m_document, list));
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
