/*
 * Deletes the documents marked in the overview list. The command walks the selected rows in list
 * order and loads each one as the current document, so that the invoice rule, the side text and
 * the log work on that document's own values. A refused invoice ends the run; a missing, declined,
 * locked or undeletable document is passed over and the next row follows.
 */
#include "app/ui/DocumentDeletion.h"
#include "app/ui/CommandRegistration.h"

#include <QTreeWidget>
#include <vector>

#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "documents/DocumentLoading.h"
#include "documents/SaveHeader.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentNumbering.h"
#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/OverviewList.h"
#include "app/ui/PrintCommands.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
void RegisterDocumentDeletion() {
  CKentoDlg::RegisterCommand(kCmdDeleteDocuments, OnDeleteDocuments);
}

namespace {

// The first filled name is taken, NAME2 only when NAME1 is empty; with none of the three filled
// the quotes in the log line stay empty.
std::string DeletedLogText(const DocumentRecord& doc) {
  const std::string& name = !doc.NAME1.empty() ? doc.NAME1 : !doc.NAME2.empty() ? doc.NAME2 : doc.NAME3;
  return GetDocumentTypeName(doc.DOCTYPE) + " an '" + name + "' wurde gelöcht";
}

// Another workstation working on the document keeps it.
bool LockedElsewhere(int id) {
  if (!MultiUserOperation()) return false;
  const MultiUserLink& link = NetLink();
  // A holder of -1 means no lock; this workstation's own lock does not stop its deletion.
  const int holder = link.TableSnapshot().FindLockHolder(id);
  return holder != -1 && holder != link.OwnId();
}

}  // namespace

void OnDeleteDocuments(CKentoDlg& dlg) {
  QTreeWidget* list = dlg.Overview();
  DocumentStore& store = DocumentStoreDb();
  // The row of the currently selected document must exist and be marked, or nothing is deleted
  // even if other rows are marked.
  QTreeWidgetItem* current = FindOverviewRow(dlg, store.m_nSelectedDocId);
  if (!current) return;
  if (!current->isSelected()) {
    ShowMessage("Kein selektierter Eintrag!");
    return;
  }
  // The rows are collected before the work starts, because deleting a row shifts the list's
  // indexes. The pointers stay usable: a row is deleted here only when it is the single one.
  std::vector<QTreeWidgetItem*> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected()) rows.push_back(list->topLevelItem(i));
  const bool batch = rows.size() > 1;
  if (batch && ShowMessage("Sollen wirklich alle markierten Dokumente gelöscht werden?",
                           MessageButtons::YesNo) != DialogResult::Yes)
    return;

  for (QTreeWidgetItem* row : rows) {
    if (!row->isSelected()) break;
    const int id = OverviewRowId(row);
    // Text that is no number gives 0, which the invoice check below refuses.
    const long long number = row->text(3).toLongLong();
    // A row that names no stored document (the summary line, one deleted meanwhile) is left: the
    // document loaded before must not be deleted in its place.
    bool found = false;
    if (id > 0) {
      store.m_nSelectedDocId = id;
      LoadDocument(id, 0, nullptr, &found);
    }
    if (!found) {
      ShowMessage("Keine Dokumentdaten gefunden!");
      continue;
    }
    // A copy, since type, number and names are still needed after the stored document is gone.
    const DocumentRecord doc = CurrentDocument();
    if (doc.DOCTYPE == kInvoice) {
      // Invoice numbers leave no gap: only the newest invoice can go.
      const int last = GetLastDocumentNumber(kInvoice);
      // With 12 as the last number, a row showing 11 ends the run, even when 12 is marked further
      // down.
      if (last == 0 || last != number) {
        ShowMessage("Nur die Rechnung mit der letzten Nummer kann gelöscht werden!");
        break;
      }
    }
    if (!batch && ShowMessage("Soll dieses Dokument wirklich gelöscht werden?",
                              MessageButtons::YesNo) != DialogResult::Yes)
      continue;
    if (LockedElsewhere(id)) continue;
    // A result of 0 or less counts as not deleted, so side text, row and log stay untouched.
    if (DeleteDocument(id) <= 0) continue;
    DeleteDocumentSideText(doc.DOCTYPE, id);
    if (MultiUserOperation()) {
      // Every workstation hears of every deleted document; the notice marks the row here too.
      NetLink().NotifyDocumentsDeleted(id);
    } else if (!batch) {
      delete row;
      if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->topLevelItem(0)->setSelected(true);
        list->viewport()->update();
      }
    }
    LogToEventLog(doc.DOCNR, DeletedLogText(doc));
  }
  if (batch) PrintCommandHooks().showAllDocumentTypes(dlg);
}

}  // namespace kalvo
