// Ctrl+L on the marked overview rows of the main dialog in its modal loop.
#include <QAction>
#include <QTreeWidget>

#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "documents/OverviewRows.h"
#include "core/MessageBox.h"
#include "documentui/DocumentWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;
using test::Strings;

// Stores documents straight through the store, marks their overview rows, triggers the delete
// command and compares the prompts, the remaining rows and the log lines. Mark refills the
// overview from the store, so Stored has to come before it, and it must run inside the modal loop
// like the command itself. The prompter answers "no" unless a result was queued, so a test queues
// Ok just for the deletions it wants. Its transcript and eventLog_ grow until a test clears them.
class DocumentDeletion : public test::DocumentWindow {
 protected:
  void SetUp() override {
    DocumentWindow::SetUp();
    if (IsSkipped()) return;
  }
  // Saved without the editor, with one item line, which the tests later count in protpr under this
  // ID.
  int Stored(int type, const std::string& name) {
    DocumentHeaderValues h = Header(type, name);
    return SaveDocument(h, ItemTexts(name, 1), Context()).id;
  }
  // The overview refilled from the store with these rows marked, the first of them current.
  void Mark(const std::vector<int>& ids) {
    Dlg().Refill().Run();
    EXPECT_TRUE(Refilled());
    OverviewPart* list = Overview();
    list->clearSelection();
    for (int id : ids) {
      const int row = Dlg().OverviewList().FindRow(id);
      // An ASSERT here ends Mark alone; the test that called it goes on with fewer rows marked.
      ASSERT_NE(row, -1) << id;
      if (id == ids.front()) list->SetCurrentRow(row);
      list->SetRowSelected(row, true);
    }
  }
  void CtrlL() { Dlg().ActionFor(cmd::DeleteDocuments)->trigger(); }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& r : Prompter().Transcript()) texts.push_back(r.text);
    return texts;
  }
  // The deletions the event log recorded (it also gets the overview's summary lines).
  std::vector<std::string> Deletions() {
    // Picks entries by the exact wording of the log. If that wording changes, this list turns
    // empty, and the test of the failed deletion would pass its last check without proving
    // anything.
    std::vector<std::string> out;
    for (const std::string& e : eventLog_)
      if (e.find("wurde gelöcht") != std::string::npos) out.push_back(e);
    return out;
  }
  // True for exactly one header row; the item lines are not looked at.
  bool Exists(int id) { return Count("protadr", "ID=" + std::to_string(id)) == 1; }
};

TEST_P(DocumentDeletion, OnlyTheNewestInvoiceGoes) {
  const int older = Stored(0, "Alt");
  const int newest = Stored(0, "Neu");
  InsideModalLoop([&] {
    // The refusal is the only text shown, so a single older invoice is turned down before the
    // question is asked.
    Mark({older});
    CtrlL();
    EXPECT_EQ(Shown(), (Strings{"Nur die Rechnung mit der letzten Nummer kann gelöscht werden!"}));
    EXPECT_TRUE(Exists(older));

    Prompter().ClearTranscript();
    Mark({newest});
    CtrlL();  // the question is answered "no"
    EXPECT_EQ(Shown(), (Strings{"Soll dieses Dokument wirklich gelöscht werden?"}));
    EXPECT_TRUE(Exists(newest));

    eventLog_.clear();
    // The "no" above left the row marked, so the same selection can be deleted without another
    // Mark.
    Prompter().QueueResult(DialogResult::Ok);
    CtrlL();
    EXPECT_FALSE(Exists(newest));
    // The item lines must go with the header, or they would stay behind under an ID that no
    // document has.
    EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(newest)), 0);
    EXPECT_EQ(Dlg().OverviewList().FindRow(newest), -1) << "its row is gone";
    ASSERT_GT(Overview()->RowCount(), 0);
    // After the deletion the top row is selected, so the list is not left without a selection.
    EXPECT_TRUE(Overview()->IsRowSelected(0));
    EXPECT_EQ(Deletions(), (Strings{"Rechnung an 'Neu' wurde gelöcht"}));

    // Now the older one is the newest.
    Prompter().ClearTranscript();
    Prompter().QueueResult(DialogResult::Ok);
    // The same invoice was refused at the start. It passes now because the last number is looked
    // up in the store for each command.
    Mark({older});
    CtrlL();
    EXPECT_FALSE(Exists(older));
    EXPECT_EQ(Overview()->RowCount(), 0);
  });
  // Outside the modal loop, so this also covers entries written up to the dialog's end.
  EXPECT_EQ(Deletions(), (Strings{"Rechnung an 'Neu' wurde gelöcht", "Rechnung an 'Alt' wurde gelöcht"}))
      << "the last row's deletion is logged too";
}

TEST_P(DocumentDeletion, ABatchStopsAtAnOlderInvoice) {
  const int offer = Stored(6, "Angebot");
  const int older = Stored(0, "Alt");
  const int newest = Stored(0, "Neu");
  const int letter = Stored(8, "Brief");
  InsideModalLoop([&] {
    // The rows are handled in this order: the letter goes, the older invoice stops the batch, and
    // the offer is not reached.
    Mark({letter, older, offer});
    eventLog_.clear();
    // A view of one customer's documents, which a refill with every type replaces.
    Overview()->SetView(13);
    CtrlL();  // the question for all is answered "no"
    EXPECT_EQ(Shown(), (Strings{"Sollen wirklich alle markierten Dokumente gelöscht werden?"}));
    EXPECT_TRUE(Exists(letter));
    EXPECT_EQ(Overview()->View(), 13) << "no refill";

    Prompter().ClearTranscript();
    Prompter().QueueResult(DialogResult::Ok);
    CtrlL();
    // One question covers all marked rows; the refusal comes up only when the loop reaches the
    // invoice.
    EXPECT_EQ(Shown(), (Strings{"Sollen wirklich alle markierten Dokumente gelöscht werden?",
                                "Nur die Rechnung mit der letzten Nummer kann gelöscht werden!"}));
    EXPECT_FALSE(Exists(letter));
    EXPECT_TRUE(Exists(older));
    EXPECT_TRUE(Exists(newest));
    EXPECT_TRUE(Exists(offer)) << "the loop ended before it";
    EXPECT_EQ(Overview()->View(), 1000) << "a batch refills the overview with every type";
    EXPECT_EQ(Dlg().OverviewList().FindRow(letter), -1);
    // Four were stored and one was deleted; the batch is not rolled back when it stops.
    EXPECT_EQ(Overview()->RowCount(), 3);
  });
  EXPECT_EQ(Deletions(), (Strings{"Brief an 'Brief' wurde gelöcht"}));
}

// A row whose document another workstation deleted meanwhile must not be handled with the
// document loaded before it.
TEST_P(DocumentDeletion, ARowWithoutItsDocumentIsSkipped) {
  const int a = Stored(6, "Erstes");
  const int gone = Stored(7, "Schon weg");
  const int b = Stored(6, "Drittes");
  InsideModalLoop([&] {
    Mark({b, gone, a});
    // Deleted behind the overview's back, after Mark, so its row is still there and marked. Only
    // the header goes; its item line stays as a witness.
    Run({"DELETE FROM protadr WHERE ID=" + std::to_string(gone)});
    eventLog_.clear();
    Prompter().QueueResult(DialogResult::Ok);
    CtrlL();
    EXPECT_EQ(Shown(), (Strings{"Sollen wirklich alle markierten Dokumente gelöscht werden?",
                                "Keine Dokumentdaten gefunden!"}));
    // Unlike an older invoice, a missing document does not end the batch: the row after it is
    // handled as well.
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    // Had the command gone on under the missing document's ID, this line would have been deleted.
    EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(gone)), 1) << "nothing done in its name";
  });
  EXPECT_EQ(Deletions(), (Strings{"Angebot an 'Drittes' wurde gelöcht", "Angebot an 'Erstes' wurde gelöcht"}));
}

// The store hands a failed deletion back; the command shows it after the question, as before,
// and keeps the row.
TEST_P(DocumentDeletion, AFailedDeletionIsShownAndKeepsTheDocument) {
  const int offer = Stored(6, "Bleibt");
  // A trigger on the item lines makes the DELETE itself fail. PostgreSQL needs a function for
  // that, while SQLite can raise the error in the trigger body.
  if (IsPg())
    Run({"CREATE OR REPLACE FUNCTION kalvo_refuse_delete() RETURNS trigger AS "
         "$$ BEGIN RAISE EXCEPTION 'abgelehnt'; END $$ LANGUAGE plpgsql",
         "CREATE TRIGGER refuse_delete BEFORE DELETE ON protpr FOR EACH ROW EXECUTE FUNCTION "
         "kalvo_refuse_delete()"});
  else
    Run({"CREATE TRIGGER refuse_delete BEFORE DELETE ON protpr BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"});
  InsideModalLoop([&] {
    Mark({offer});
    eventLog_.clear();
    Prompter().QueueResult(DialogResult::Ok);
    CtrlL();
    const std::vector<std::string> shown = Shown();
    // Must hold before both entries are indexed.
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown[0], "Soll dieses Dokument wirklich gelöscht werden?");
    // Only the statement is looked for, since the error text around it differs between the
    // engines.
    EXPECT_NE(shown[1].find("DELETE from protpr where ADRID=" + std::to_string(offer)), std::string::npos)
        << shown[1];
    EXPECT_TRUE(Exists(offer));
    // Header and line both remain, so the failure does not leave half a document.
    EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(offer)), 1);
    EXPECT_NE(Dlg().OverviewList().FindRow(offer), -1) << "its row stays";
  });
  EXPECT_TRUE(Deletions().empty());
}

TEST_P(DocumentDeletion, NothingWithoutAMarkedRow) {
  const int offer = Stored(6, "Angebot");
  InsideModalLoop([&] {
    Mark({offer});
    // Mark has made the offer current and selected it; clearing leaves a filled list with nothing
    // marked, which is the case the command must refuse.
    Overview()->clearSelection();
    CtrlL();
    EXPECT_EQ(Shown(), (Strings{"Kein selektierter Eintrag!"}));
    EXPECT_TRUE(Exists(offer));
  });
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentDeletion, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
