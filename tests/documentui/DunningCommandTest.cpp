// Alt+M in the main dialog's modal loop: the dunning run, its status text, the overview, and a
// long run stopped from its progress display.
#include <QAction>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "app/editor/CurrentDocumentLoad.h"
#include "app/editor/StoredDocumentOutput.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/output/DunningCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "documentui/DocumentWindowTest.h"
#include "output/OutputDocument.h"
#include "printing/PdfComponent.h"

namespace kalvo {
namespace {

using test::Engine;
using Table = std::vector<test::Strings>;

class DunningCommand : public test::DocumentWindow {
 protected:
  void SetUp() override {
    DocumentWindow::SetUp();
    if (IsSkipped()) return;
    Layout().dunningStages[1].days = 10;
    Layout().dunningStages[1].fee = 5.50;
    Layout().dunningStages[3].days = 0;
    FixClock(20260401, 90000);
  }
  // Dated 1 March with 14 days to pay: overdue for the first letter on 1 April.
  int Invoice(int customer, double amount, const std::string& name) {
    DocumentHeaderValues h = Header(0, name);
    h.KUNDENNR = customer;
    h.EBETRAG = amount;
    h.DOCDATUM = 20260301;
    h.ZAHLUNGZ = 14;
    return SaveDocument(h, ItemTexts(name, 1), Context()).id;
  }
  void AltM() { Dlg().ActionFor(cmd::GenerateDunnings)->trigger(); }
  std::string Id(int id) { return std::to_string(id); }
};

TEST_P(DunningCommand, AltMWritesTheLettersAndShowsThemFirst) {
  const int a = Invoice(4711, 100.00, "Huber");
  const int b = Invoice(4711, 50.00, "Huber");
  Dlg().Overview()->Query().headerWhere = "DOCTYPE=6";  // the overview showed offers
  InsideModalLoop([&] {
    EXPECT_EQ(Dlg().ActionFor(cmd::GenerateDunnings)->shortcut(), QKeySequence("Alt+M"));
    eventLog_.clear();
    AltM();
    // The count goes to the status line and the log; the refill then shows its summary line.
    ASSERT_FALSE(eventLog_.empty());
    EXPECT_NE(std::find(eventLog_.begin(), eventLog_.end(), "2 Mahnung(en) wurden generiert."), eventLog_.end());
    EXPECT_EQ(Dlg().DocumentType(), 1);
    EXPECT_TRUE(Dlg().Overview()->Query().headerWhere.empty());
    EXPECT_EQ(Overview()->RowCount(), 3);
    EXPECT_EQ(OverviewCell(0, 4), "Huber");
    EXPECT_EQ(OverviewCell(0, 3), One("SELECT DOCNR FROM protadr WHERE DOCTYPE=1"))
        << "the newest first: the letter";
  });
  EXPECT_EQ(Rows("SELECT ID, MAHNUNG, MAHNDAT FROM protadr WHERE DOCTYPE=0 ORDER BY ID"),
            (Table{{Id(a), "1", "20260401"}, {Id(b), "1", "20260401"}}));
}

// Each letter is written as PDF backup copy while it is the selected document, as a save does.
TEST_P(DunningCommand, EachLetterGetsItsPdfBackup) {
  // The program binds the PDF component at its start; this window is built without it.
  BindPdfComponent();
  struct Unbind {
    ~Unbind() { UnbindPdfComponent(); }
  } unbind;
  Invoice(4711, 100.00, "Huber");
  Invoice(4712, 50.00, "Maier");
  Config().PDFSICHERUNGSPFAD = Dir().File("sicherung/");
  std::filesystem::create_directories(Config().PDFSICHERUNGSPFAD);
  InsideModalLoop([&] { AltM(); });
  const Table letters = Rows("SELECT DOCNR, AUSGABE FROM protadr WHERE DOCTYPE=1 ORDER BY ID");
  ASSERT_EQ(letters.size(), 2u);
  // One backup copy of each letter, under its own number, and neither recorded as output.
  std::vector<std::string> backups;
  for (const auto& entry : std::filesystem::directory_iterator(Config().PDFSICHERUNGSPFAD))
    if (entry.path().extension() == ".pdf") backups.push_back(entry.path().filename().string());
  std::sort(backups.begin(), backups.end());
  ASSERT_EQ(backups.size(), 2u) << ::testing::PrintToString(backups);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(backups[i].rfind(OutputDocumentName(1, std::stoi(letters[i][0])) + "_", 0), 0u)
        << backups[i];
    EXPECT_EQ(letters[i][1], "0");
  }
  // The last letter is the selected document: its copy is a backup run, recorded nowhere.
  const OutputResult again = Dlg().Saving().WriteBackupPdf();
  EXPECT_TRUE(again.pdf && again.pdfWhole);
  EXPECT_FALSE(again.recorded);
  EXPECT_EQ(again.pdfPath.rfind(Config().PDFSICHERUNGSPFAD, 0), 0u) << again.pdfPath;
  EXPECT_FALSE(SelectedDocumentRequest(Dlg().Overview()->SelectedDocument(),
                                       Dlg().Overview()->SelectedDispatch(), kModePdf).backupPdf);
  EXPECT_EQ(One("SELECT MAX(AUSGABE) FROM protadr WHERE DOCTYPE=1"), "0");
}

TEST_P(DunningCommand, NothingDueLeavesTheOverviewAsItWas) {
  Invoice(4711, 100.00, "Huber");
  FixClock(20260324, 90000);
  Dlg().Overview()->Query().headerWhere = "DOCTYPE=6";
  InsideModalLoop([&] {
    AltM();
    EXPECT_EQ(Status(), "0 Mahnung(en) wurden generiert.");
    EXPECT_EQ(Dlg().Overview()->Query().headerWhere, "DOCTYPE=6");
    EXPECT_EQ(Overview()->RowCount(), 0) << "not refilled";
  });
}

TEST_P(DunningCommand, ALongRunStopsBetweenCustomersFromItsProgressDisplay) {
  const int a = Invoice(4711, 100.00, "Huber");
  const int b = Invoice(4711, 50.00, "Huber");
  const int c = Invoice(4712, 40.00, "Maier");
  const int d = Invoice(4713, 10.00, "Berger");
  bool seen = false;
  QTimer user;
  user.setInterval(0);
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* display = Dlg().findChild<QProgressDialog*>("DunningProgress");
    if (!display) return;
    seen = true;
    // Once the first letter is written the user presses "Abbrechen".
    if (Count("protadr", "DOCTYPE=1") >= 1) display->cancel();
  });
  InsideModalLoop([&] {
    user.start();
    eventLog_.clear();
    AltM();
    user.stop();
    EXPECT_TRUE(seen);
    EXPECT_NE(std::find(eventLog_.begin(), eventLog_.end(), "1 Mahnung(en) wurden generiert."), eventLog_.end());
    EXPECT_EQ(Dlg().findChild<QProgressDialog*>("DunningProgress"), nullptr) << "gone with the run";
  });
  EXPECT_EQ(Rows("SELECT NAME1 FROM protadr WHERE DOCTYPE=1"), (Table{{"Berger"}}));
  EXPECT_EQ(Rows("SELECT ID, MAHNUNG FROM protadr WHERE DOCTYPE=0 ORDER BY ID"),
            (Table{{Id(a), "0"}, {Id(b), "0"}, {Id(c), "0"}, {Id(d), "1"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DunningCommand, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
