#include "app/ui/overview/DocumentDeletion.h"

#include <vector>

#include "app/ui/controls/WindowCommands.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/CommandIds.h"
#include "core/LogSink.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Outcome.h"
#include "core/Vocabulary.h"
#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentNumbering.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
namespace {

std::string DeletedLogText(const DocumentRecord& doc) {
  const std::string& name = !doc.NAME1.empty() ? doc.NAME1 : !doc.NAME2.empty() ? doc.NAME2 : doc.NAME3;
  return GetDocumentTypeName(doc.DOCTYPE) + " an '" + name + "' wurde gelöcht";
}

// Another workstation working on the document keeps it.
bool LockedElsewhere(int id) {
  if (!MultiUserOperation()) return false;
  const MultiUserLink& link = NetLink();
  const int holder = link.TableSnapshot().FindLockHolder(id);
  return holder != -1 && holder != link.OwnId();
}

}  // namespace

void DocumentDeletion::OnDeleteDocuments() {
  OverviewPart* list = &m_overview;
  const int current = m_list.FindRow(list->SelectedDocument());
  if (current < 0) return;
  if (!list->IsRowSelected(current)) {
    ShowMessage("Kein selektierter Eintrag!");
    return;
  }
  // Rows with a document are found again by its ID: a row another workstation adds meanwhile
  // moves the ones after it.
  std::vector<std::pair<int, int>> rows;  // index, ID
  for (int i : list->SelectedRows()) rows.emplace_back(i, list->RowId(i));
  const bool batch = rows.size() > 1;
  if (batch && AskBeforeWorkIsLost("Sollen wirklich alle markierten Dokumente gelöscht werden?") != DialogResult::Yes)
    return;

  for (const auto& [index, rowId] : rows) {
    const int row = rowId > 0 ? m_list.FindRow(rowId) : index;
    if (!list->IsRowSelected(row)) break;
    const int id = list->RowId(row);
    const long long number = list->Rows().Text(row, 3).toLongLong();
    // A row that names no stored document (the summary line, one deleted meanwhile) is left: the
    // document loaded before must not be deleted in its place.
    bool found = false;
    if (id > 0) {
      list->SelectDocument(id);
      const LoadedDocument loaded = LoadStoredDocument(id);
      ShowMessages(loaded.messages);
      MakeCurrentDocument(loaded, m_current);
      found = loaded.headerFound;
    }
    if (!found) {
      ShowMessage("Keine Dokumentdaten gefunden!");
      continue;
    }
    const DocumentRecord doc = m_current;
    if (doc.DOCTYPE == kInvoice) {
      // Invoice numbers leave no gap: only the newest invoice can go.
      const LastDocumentNumber last = GetLastDocumentNumber(kInvoice);
      ShowFailure(last.failure);
      if (last.number == 0 || last.number != number) {
        ShowMessage("Nur die Rechnung mit der letzten Nummer kann gelöscht werden!");
        break;
      }
    }
    // Said before the question, as the editor says it: a Yes must not end in nothing. A batch
    // keeps such a document without a word per document.
    if (LockedElsewhere(id)) {
      if (!batch) ShowMessage("Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!");
      continue;
    }
    if (!batch && AskBeforeWorkIsLost("Soll dieses Dokument wirklich gelöscht werden?") != DialogResult::Yes)
      continue;
    if (const Outcome deleted = DeleteDocument(id); !deleted.Ok()) {
      ShowFailure(deleted);
      continue;
    }
    DeleteDocumentSideText(doc.DOCTYPE, id);
    if (MultiUserOperation()) {
      // Every workstation hears of every deleted document; the notice marks the row here too.
      NetLink().NotifyDocumentsDeleted(id);
    } else if (!batch) {
      list->Rows().RemoveRow(row);
      if (list->RowCount() > 0) {
        list->SetCurrentRow(0);
        list->SetRowSelected(0, true);
        list->viewport()->update();
      }
    }
    LogToEventLog(doc.DOCNR, DeletedLogText(doc));
  }
  if (batch) m_commands.RunCommand(cmd::ShowAllDocumentTypes);
}

std::span<const PartCommand<DocumentDeletion>> DocumentDeletion::Commands() {
  static const PartCommand<DocumentDeletion> commands[] = {
      {cmd::DeleteDocuments, &DocumentDeletion::OnDeleteDocuments},
  };
  return commands;
}

}  // namespace kalvo
