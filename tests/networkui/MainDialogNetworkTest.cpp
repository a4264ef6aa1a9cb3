// The main dialog in its modal loop as the multi-user server and as a client; the other
// workstations are links of this process on 127.0.0.1.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/network/NetworkCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "documentui/DocumentWindowTest.h"
#include "messaging/WorkstationIdentity.h"
#include "network/LinkHarness.h"

using namespace kalvo;
using kalvo::test::Engine;
using kalvo::test::Workstation;

namespace {

class MainDialogNetwork : public test::DocumentWindow {
 protected:
  void SetUp() override {
    DocumentWindow::SetUp();
    if (IsSkipped()) return;
    port = test::FreePort();
    Config().SERVERPORT = std::stoi(port);
    Config().SERVERPROTOKOLL = 0;
    NetworkIdentity& net = Net();
    net.listenAddress = "127.0.0.1";
    net.multiUserOn = true;
    net.ownAddress = "127.0.0.1";
    // The office's key in the data folder, which the dialog's workstations here hold as well.
    test::WriteBytes(Paths().dataFolder + kOfficeKeyFile, test::kTestOfficeKey);
  }
  void TearDown() override {
    Net().listenAddress.clear();
    DocumentWindow::TearDown();
  }
  // The dialog's workstation as the server, or as a client of the server "srv".
  void StartAs(int role, const std::string& host) {
    Net().ownHostName = host;
    Net().networkRole = role;
    Net().serverAddress = role == 2 ? "127.0.0.1" : "127.0.0.1 srv";
    Dlg().Network().Start();
  }
  // Runs the events of the dialog and of the other workstations until done.
  bool Until(const std::vector<Workstation*>& others, const std::function<bool()>& done) {
    return test::WaitUntil(others, done, 10000, [] { QTest::qWait(5); });
  }
  std::string Title() { return Dlg().windowTitle().toStdString(); }
  int SaveLetter() {
    NewDocument(8);
    SaveNew();
    return LastId();
  }
  // A letter another workstation stored: in the store, not yet in the dialog's overview.
  int StoredElsewhere(const std::string& name) {
    const SavedDocument saved = SaveHeaderShown(Header(8, name), Context());
    EXPECT_GT(saved.id, 0);
    return saved.id;
  }
  // The row record a workstation sends with its notice of a letter.
  static std::string LetterRecord(int id, const std::string& name,
                                  const std::string& amount = "0.00") {
    return "0\t1\t0\t0\t8\t" + std::to_string(id) + "\t1001\t1\t" + name +
           "\t\t\t43\t1010\tWien\t20260314\t" + amount +
           "\t0\t0\t1\t0\t0\t\t0\t\t\t101500\t0.00\t0\t";
  }
  // Column c of the document's row, "<none>" when the overview shows none.
  std::string Cell(int id, int column) {
    for (int i = 0; i < Overview()->RowCount(); ++i)
      if (Overview()->RowId(i) == id) return Overview()->RowText(i, column);
    return "<none>";
  }
  std::string Column1(int id) {
    for (int i = 0; i < Overview()->RowCount(); ++i)
      if (Overview()->RowId(i) == id) return Overview()->RowText(i, 1);
    return "<none>";
  }
  // As a click does: the row becomes current before it is selected, so the dialog takes it.
  void Select(int id) {
    for (int i = 0; i < Overview()->RowCount(); ++i) {
      if (Overview()->RowId(i) != id) continue;
      Overview()->clearSelection();
      Overview()->SetCurrentRow(i);
      Overview()->SetRowSelected(i, true);
    }
  }
  bool Command(int id) {
    QAction* a = Dlg().ActionFor(id);
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return true;
  }
  std::string port;
};

TEST_P(MainDialogNetwork, AsServer) {
  StartAs(2, "srv");
  EXPECT_NE(Title().find("; QZ-Server(1)"), std::string::npos) << Title();
  Workstation a("platzA", 1, port), b("platzB", 1, port);
  std::vector<Workstation*> others = {&a, &b};
  int letter = 0;
  InsideModalLoop([&] {
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(Until(others, [&] { return a.link->OwnClientNumber() == 2; }));
    ASSERT_TRUE(b.Start());
    ASSERT_TRUE(Until(others, [&] { return b.link->OwnClientNumber() == 3; }));
    ASSERT_TRUE(Until(others, [&] { return Title().find("; QZ-Server(3)") != std::string::npos; })) << Title();

    // A saved row goes to the clients.
    letter = SaveLetter();
    ASSERT_TRUE(Until(others, [&] { return a.window.rows.size() == 1 && b.window.rows.size() == 1; }));
    EXPECT_EQ(a.window.rows[0].rfind("4\t127.0.0.1\tsrv\t1\t0\t" + std::to_string(letter) + "\t", 0), 0u)
        << a.window.rows[0];

    // A's lock shows in the dialog's row; the dialog cannot take it.
    EXPECT_EQ(a.link->LockDocument(letter).result, -1);
    ASSERT_TRUE(Until(others, [&] { return Column1(letter) == "°platzA°" + std::to_string(letter); }));
    Select(letter);
    EXPECT_TRUE(Command(cmd::ToggleDocumentLock));
    EXPECT_EQ(Column1(letter), "°platzA°" + std::to_string(letter)) << "the toggle leaves it alone";
    Prompter().ClearTranscript();
    EXPECT_TRUE(Command(idc::SaveChangesButton));
    ASSERT_FALSE(Prompter().Transcript().empty());
    EXPECT_EQ(Prompter().Transcript()[0].text, "Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!");

    // Text messages: A's in the dialog's status line, the dialog's own in the clients' boxes.
    a.link->MessageToAllClients("Bitte zurückrufen");
    ASSERT_TRUE(Until(others, [&] { return Status() == "Mitteilung von platzA: 'Bitte zurückrufen'"; }));
    ASSERT_TRUE(Until(others, [&] { return !b.window.boxes.empty(); }));
    Prompter().QueueResult(DialogResult::Ok, "Mittagspause");
    EXPECT_TRUE(Command(cmd::MessageToAllClients));
    ASSERT_TRUE(Until(others, [&] { return a.window.boxes.size() == 1 && b.window.boxes.size() == 2; }));
    EXPECT_EQ(a.window.boxes[0], "Mitteilung von srv: 'Mittagspause'");

    // A logs out: its lock goes; the dialog locks the document itself and B sees it.
    a.link->Logout();
    ASSERT_TRUE(Until(others, [&] { return Column1(letter) == std::to_string(letter); }));
    ASSERT_TRUE(Until(others, [&] { return Title().find("; QZ-Server(2)") != std::string::npos; })) << Title();
    Select(letter);
    EXPECT_TRUE(Command(cmd::ToggleDocumentLock));
    EXPECT_EQ(Column1(letter), "°°" + std::to_string(letter));
    ASSERT_TRUE(Until(others, [&] { return b.window.marks[letter] == "°srv°" + std::to_string(letter); }));

    // Closing asks while B is logged in.
    Prompter().ClearTranscript();
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    Dlg().OnClose();
  });
  ASSERT_FALSE(Prompter().Transcript().empty());
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Möchten Sie wirklich den Kalvento - Server beenden? 1 Benutzer ist (sind) noch angemeldet!");
  EXPECT_FALSE(NetLink().Socket(0).IsStarted()) << "every socket ends with the dialog";
  EXPECT_TRUE(Until({&b}, [&] { return b.window.events == std::vector<int>{2}; })) << ::testing::PrintToString(b.window.events);
}

// Ctrl+L on marked rows: another workstation's lock keeps its document; every deleted document
// is announced, in a batch as well.
TEST_P(MainDialogNetwork, DeletingSkipsADocumentLockedElsewhereAndAnnouncesEachDeletion) {
  StartAs(2, "srv");
  Workstation a("platzA", 1, port);
  std::vector<Workstation*> others = {&a};
  InsideModalLoop([&] {
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(Until(others, [&] { return a.link->OwnClientNumber() == 2; }));
    const int first = SaveLetter(), locked = SaveLetter(), last = SaveLetter();
    EXPECT_EQ(a.link->LockDocument(locked).result, -1);
    ASSERT_TRUE(Until(others, [&] { return Column1(locked) == "°platzA°" + std::to_string(locked); }));
    Overview()->clearSelection();
    for (int id : {last, locked, first})
      for (int i = 0; i < Overview()->RowCount(); ++i) {
        if (Overview()->RowId(i) != id) continue;
        if (id == last) Overview()->SetCurrentRow(i);
        Overview()->SetRowSelected(i, true);
      }
    Prompter().ClearTranscript();
    Prompter().QueueResult(DialogResult::Ok);
    EXPECT_TRUE(Command(cmd::DeleteDocuments));
    ASSERT_EQ(Prompter().Transcript().size(), 1u);
    EXPECT_EQ(Prompter().Transcript()[0].text, "Sollen wirklich alle markierten Dokumente gelöscht werden?");
    EXPECT_EQ(Stored(last, "ID"), "<none>");
    EXPECT_EQ(Stored(first, "ID"), "<none>");
    EXPECT_EQ(Stored(locked, "ID"), std::to_string(locked)) << "kept for its holder";
    EXPECT_TRUE(Until(others, [&] { return a.window.deleted.size() == 2; }));
    EXPECT_EQ(a.window.deleted, (std::vector<int>{last, first}));
  });
}

// A deletion shows once the store has lost the row: another workstation's notice of a stored
// document leaves its row, the dialog's own deletion marks it; a single document locked
// elsewhere is told before the question.
TEST_P(MainDialogNetwork, ADeletionShowsOnlyWhatTheStoreHasLost) {
  StartAs(2, "srv");
  Workstation a("platzA", 1, port);
  std::vector<Workstation*> others = {&a};
  InsideModalLoop([&] {
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(Until(others, [&] { return a.link->OwnClientNumber() == 2; }));
    const int kept = SaveLetter(), gone = SaveLetter(), locked = SaveLetter();
    a.link->NotifyDocumentsDeleted(kept);

    Select(gone);
    Prompter().ClearTranscript();
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    EXPECT_TRUE(Command(cmd::DeleteDocuments));
    EXPECT_EQ(Stored(gone, "ID"), "<none>");
    ASSERT_TRUE(Until(others, [&] { return Column1(0) == "gelöscht"; })) << "the row names no document now";
    EXPECT_EQ(Column1(gone), "<none>");

    EXPECT_EQ(a.link->LockDocument(locked).result, -1);
    ASSERT_TRUE(Until(others, [&] { return Column1(locked) == "°platzA°" + std::to_string(locked); }));
    EXPECT_EQ(Column1(kept), std::to_string(kept)) << "still stored: A's notice came before its lock";
    Select(locked);
    Prompter().ClearTranscript();
    EXPECT_TRUE(Command(cmd::DeleteDocuments));
    ASSERT_EQ(Prompter().Transcript().size(), 1u);
    EXPECT_EQ(Prompter().Transcript()[0].text, "Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!");
    EXPECT_EQ(Stored(locked, "ID"), std::to_string(locked));
    Prompter().ClearTranscript();
    EXPECT_TRUE(Command(cmd::ToggleDocumentLock));
    ASSERT_EQ(Prompter().Transcript().size(), 1u);
    EXPECT_EQ(Prompter().Transcript()[0].text, "Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!");
    EXPECT_EQ(Column1(locked), "°platzA°" + std::to_string(locked));
  });
}

TEST_P(MainDialogNetwork, AsClient) {
  const int letter = SaveLetter();
  Workstation server("srv", 2, port);
  std::vector<Workstation*> others = {&server};
  ASSERT_TRUE(server.Start());
  StartAs(1, "platzA");
  EXPECT_FALSE(Dlg().ActionFor(cmd::ToggleDocumentLock)->isEnabled()) << "no number yet";
  InsideModalLoop([&] {
    ASSERT_TRUE(Until(others, [&] { return Title().find("; QZ-ClientNr.: 2") != std::string::npos; })) << Title();
    EXPECT_TRUE(Dlg().ActionFor(cmd::ToggleDocumentLock)->isEnabled());
    EXPECT_TRUE(Dlg().ActionFor(cmd::MessageToAllClients)->isEnabled());

    // The server's lock shows; when it goes the dialog takes the document by the toggle.
    EXPECT_EQ(server.link->LockDocument(letter).result, -1);
    ASSERT_TRUE(Until(others, [&] { return Column1(letter) == "°srv°" + std::to_string(letter); }));
    EXPECT_EQ(server.link->LockDocument(-1).result, letter);
    ASSERT_TRUE(Until(others, [&] { return Column1(letter) == std::to_string(letter); }));
    Select(letter);
    EXPECT_TRUE(Command(cmd::ToggleDocumentLock));
    EXPECT_EQ(Column1(letter), "°°" + std::to_string(letter));
    ASSERT_TRUE(Until(others, [&] { return server.window.marks[letter] == "°platzA°" + std::to_string(letter); }));

    // A document saved on the server shows up here.
    const int saved = StoredElsewhere("Serverbrief");
    server.link->NotifyDocumentStatus(saved, LetterRecord(saved, "Serverbrief"), 8);
    ASSERT_TRUE(Until(others, [&] { return Column1(saved) == std::to_string(saved); }));
    Dlg().OnClose();
  });
  EXPECT_TRUE(Until(others, [&] {
    return server.link->TableSnapshot().clientSlots[0].slotId == -1 && server.window.marks[letter] == std::to_string(letter);
  })) << "logged out, its lock released";
}

// Another workstation's notices are its word only: a row appears or changes with what the store
// holds for that ID, and a notice of a document the store does not hold shows nothing.
TEST_P(MainDialogNetwork, ANoticeShowsWhatTheStoreHolds) {
  const int letter = SaveLetter();
  const std::string letterName = Cell(letter, 4);
  Workstation server("srv", 2, port);
  std::vector<Workstation*> others = {&server};
  ASSERT_TRUE(server.Start());
  StartAs(1, "platzA");
  InsideModalLoop([&] {
    ASSERT_TRUE(Until(others, [&] {
      return Title().find("; QZ-ClientNr.: 2") != std::string::npos;
    })) << Title();
    const int saved = StoredElsewhere("Serverbrief");
    EXPECT_EQ(Cell(saved, 4), "<none>") << "not read yet";
    for (int invented : {500, 501, 999999999})
      server.link->NotifyDocumentStatus(invented,
                                        LetterRecord(invented, "Riesenbetrag", "999999999.00"), 8);
    server.link->NotifyDocumentText(letter, LetterRecord(letter, "Riesenbetrag", "999999999.00"));
    server.link->NotifyDocumentStatus(saved, LetterRecord(saved, "Fälschung", "999999999.00"), 8);
    // Notices are handled in order: once the last shows, the others have been.
    ASSERT_TRUE(Until(others, [&] { return Cell(saved, 4) != "<none>"; }));
    EXPECT_EQ(Cell(saved, 4), "Serverbrief") << "the store's name, not the notice's";
    EXPECT_EQ(Stored(saved, "EBETRAG").substr(0, 3), "120");
    EXPECT_EQ(Cell(letter, 4), letterName) << "a changed row shows the store";
    for (int invented : {500, 501, 999999999}) EXPECT_EQ(Cell(invented, 1), "<none>") << invented;
    EXPECT_EQ(Overview()->RowCount(), 2);
    for (int i = 0; i < Overview()->RowCount(); ++i)
      for (int c = 0; c < kOverviewColumnCount; ++c)
        EXPECT_EQ(Overview()->RowText(i, c).find("Riesenbetrag"), std::string::npos)
            << i << ":" << c;
    Dlg().OnClose();
  });
}

int TimesShown(const std::vector<PromptRequest>& prompts, const std::string& text) {
  int n = 0;
  for (const PromptRequest& p : prompts) n += p.text == text ? 1 : 0;
  return n;
}

// The server goes: the dialog says so once, shows it in its title, drops the locks it knew of and
// changes no stored document; a new server on the port takes it back in, with its overview read
// again and each document in one row however often it is announced.
TEST_P(MainDialogNetwork, AClientWhoseServerGoesSaysSoAndComesBack) {
  const int letter = SaveLetter();
  auto server = std::make_unique<Workstation>("srv", 2, port);
  std::vector<Workstation*> others = {server.get()};
  ASSERT_TRUE(server->Start());
  StartAs(1, "platzA");
  InsideModalLoop([&] {
    ASSERT_TRUE(Until(others, [&] { return Title().find("; QZ-ClientNr.: 2") != std::string::npos; })) << Title();
    EXPECT_EQ(server->link->LockDocument(letter).result, -1);
    ASSERT_TRUE(Until(others, [&] { return Column1(letter) == "°srv°" + std::to_string(letter); }));

    Prompter().ClearTranscript();
    server.reset();
    others.clear();
    ASSERT_TRUE(Until(others, [&] { return Title().find("; QZ-Client: keine Verbindung zum Server") != std::string::npos; }))
        << Title();
    ASSERT_TRUE(Until(others, [&] { return TimesShown(Prompter().Transcript(), kServerLostText) == 1; }));
    EXPECT_EQ(Column1(letter), std::to_string(letter)) << "the old server's lock is gone";
    EXPECT_FALSE(Dlg().ActionFor(cmd::ToggleDocumentLock)->isEnabled());
    Select(letter);
    NewDocument(8);
    EXPECT_TRUE(Command(idc::SaveChangesButton));
    EXPECT_EQ(TimesShown(Prompter().Transcript(), kNoServerLockText), 1) << "no change without a server";

    Workstation again("srv2", 2, port);
    others = {&again};
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.link->LockDocument(letter).result, -1);
    ASSERT_TRUE(Until(others, [&] { return Title().find("; QZ-ClientNr.: 2") != std::string::npos; })) << Title();
    ASSERT_TRUE(Until(others, [&] { return Column1(letter) == "°srv2°" + std::to_string(letter); }));
    EXPECT_EQ(TimesShown(Prompter().Transcript(), kServerLostText), 1) << "said once, however long the search took";

    // A document announced twice is one row, changed by the second notice.
    const int other = StoredElsewhere("Serverbrief");
    again.link->NotifyDocumentStatus(other, LetterRecord(other, "Serverbrief"), 8);
    ASSERT_TRUE(Until(others, [&] { return Cell(other, 4) == "Serverbrief"; }));
    Run({"UPDATE protadr SET NAME1='Serverbrief neu' WHERE ID=" + std::to_string(other)});
    again.link->NotifyDocumentStatus(other, LetterRecord(other, "Serverbrief neu"), 8);
    int rows = 0;
    ASSERT_TRUE(Until(others, [&] {
      rows = 0;
      int found = -1;
      for (int i = 0; i < Overview()->RowCount(); ++i)
        if (Overview()->RowId(i) == other) {
          ++rows;
          found = i;
        }
      return found >= 0 && Overview()->RowText(found, 4) == "Serverbrief neu";
    })) << rows;
    EXPECT_EQ(rows, 1);
    Dlg().OnClose();
  });
}

TEST_P(MainDialogNetwork, AClientThatCannotReachItsServerSaysSoAndEnds) {
  StartAs(1, "platzA");  // nobody listens on the port
  ASSERT_FALSE(Prompter().Transcript().empty());
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Eine Verbindung mit dem Kalvento - Server konnte nicht hergestellt werden!!");
  EXPECT_EQ(Net().networkRole, 0);
  EXPECT_EQ(Title().find("QZ-"), std::string::npos) << Title();
  EXPECT_FALSE(Dlg().ActionFor(cmd::ToggleDocumentLock)->isEnabled());
  EXPECT_EQ(Dlg().exec(), QDialog::Rejected) << "the exit command posted at the start ends it";
  for (const PromptRequest& p : Prompter().Transcript())
    EXPECT_NE(p.text, "Wollen Sie das Programm wirklich beenden?");
}

INSTANTIATE_TEST_SUITE_P(Engines, MainDialogNetwork, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
