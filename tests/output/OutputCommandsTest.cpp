// The invoice set's token table, and the output commands of the main dialog: F7 on an invoice
// runs the set, the batch prints or mails each document by its dispatch, the menu carries the
// commands with their keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/editor/CurrentDocumentLoad.h"
#include "app/mail/DocumentMailStore.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/output/OutputCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SelectionLists.h"
#include "documents/store/DocumentStoreDb.h"
#include "messaging/SmtpCaptureServer.h"
#include "messaging/UnsentCopies.h"
#include "output/InvoiceSet.h"
#include "output/OutputState.h"
#include "output/OutputTestSupport.h"
#include "output/PdfMail.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

using test::Engine;
using test::OutputTest;

// Checks the parser and the expansion together: ParseInvoiceSet splits the text and reports a bad
// name, InvoiceSetRuns turns the result into the list of modes to run in order.
TEST(InvoiceSetTokens, GiveTheDesignedSequenceOfOutputModes) {
  struct Case {
    const char* set;
    std::vector<int> runs;
    const char* badName;
  };
  // A count repeats the print modes but not the PDF, mail or letter service ones: AUTODRUCK:2
  // gives 1, 1, while PDF+EMAIL:3 gives a single 5 and POSVARRA:4 a single 6. An unknown name ends
  // the list but keeps what came before it, so DRUCKER-X leaves the first 1 and drops the fax.
  // Blank entries are passed over, a colon without a count means one run, a count of 0 means none,
  // and names are case-sensitive.
  const Case cases[] = {
      {"AUTODRUCK:2,PDF+EMAIL:3", {1, 1, 5}, ""},
      {"DRUCK-ERLAG,DRUCK+ERLAG:2,PDFSPEICHERN:2,POSVARRA:4,ERLAGSCHEIN:3,DRUCKFAX",
       {2, 3, 3, 4, 6, 7, 7, 7, 8}, ""},
      {"AUTODRUCK,DRUCKER-X,DRUCKFAX", {1}, "DRUCKER-X"},
      {"", {}, ""},
      {"   ", {}, ""},
      {" ,AUTODRUCK: , ,DRUCKFAX:0", {1}, ""},
      {"autodruck", {}, "autodruck"},
  };
  for (const Case& c : cases) {
    ParsedInvoiceSet parsed = ParseInvoiceSet(c.set);
    EXPECT_EQ(InvoiceSetRuns(parsed), c.runs) << c.set;
    EXPECT_EQ(parsed.badName, c.badName) << c.set;
  }
}

// Adds the real main dialog to the output fixture, so that commands go through the window's own
// selection, printers and current document. Where a test sends mail, it also starts a local SMTP
// server that keeps what it receives.
class OutputCommandsTest : public OutputTest {
 protected:
  // The base goes first: it prepares settings, store, printer backend and loader before the dialog
  // is built. If it skipped the test, no dialog is created.
  void SetUp() override {
    OutputTest::SetUp();
    if (IsSkipped()) return;
    dlg_ = std::make_unique<CKentoDlg>();
    // The window's commands print on the window's printers.
    SetRolePrinters(dlg_->RolePrinters());
  }
  // The window's commands act on its overview's selection.
  void Select(int id) override {
    // There are two selections to keep in step: the base's id, which its Output() helper reads,
    // and the overview's, which the window's commands read.
    OutputTest::Select(id);
    dlg_->Overview()->SelectDocument(id);
  }
  // Drops the dialog and the mail server while the printer backend and the test's loader are still
  // in place; the base removes those afterwards.
  void TearDown() override {
    dlg_.reset();
    server_.reset();
    OutputTest::TearDown();
  }
  // Gives the queue names in the order of the jobs, so a comparison checks order and number as
  // well as the printers.
  std::vector<std::string> Queues() const {
    std::vector<std::string> queues;
    for (const PrintedJob& job : Jobs()) queues.push_back(job.queue);
    return queues;
  }
  std::unique_ptr<CKentoDlg> dlg_;
  std::unique_ptr<test::SmtpCaptureServer> server_;
};

TEST_P(OutputCommandsTest, F7OnAnInvoiceRunsTheSetUpToAnUnknownName) {
  Store({.id = 1, .type = 0, .number = 202600041, .paymentKind = 0});
  Select(1);
  dlg_->SetActingType(0);
  Stored().invoiceSetTokens = "";
  dlg_->OnCommand(idc::PrintButton);
  EXPECT_TRUE(Jobs().empty());
  EXPECT_TRUE(Messages().empty());

  // PDFSPEICHERN:3 leaves a file and no print job, so four jobs come from AUTODRUCK twice,
  // DRUCK-ERLAG and ERLAGSCHEIN. UNSINN stops the set there, which is why no job reaches the Fax
  // queue.
  Stored().invoiceSetTokens = "AUTODRUCK:2,DRUCK-ERLAG,PDFSPEICHERN:3,ERLAGSCHEIN,UNSINN,DRUCKFAX";
  dlg_->OnCommand(idc::PrintButton);
  // By the document (payment slip: forms printer) twice, without slip, the slip alone; no fax.
  EXPECT_EQ(Queues(), (std::vector<std::string>{"Formulare", "Formulare", "Standard", "Formulare"}));
  EXPECT_TRUE(std::filesystem::exists(PdfFolder() + "Rechnung202600041.pdf"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Ungültiger Drucker: 'UNSINN' in der Konfiguration beim Rechnungssatz!");
  // The mode is back at 0 once the set has ended, although its runs used several modes.
  EXPECT_EQ(Layout().outputMode, 0);
}

TEST_P(OutputCommandsTest, BatchMailsTheEmailRowAndPrintsThePostRow) {
  std::filesystem::create_directories(Dir().File("received"));
  server_ = std::make_unique<test::SmtpCaptureServer>(Dir().File("received"));
  ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  // The port is known only from the running server, so it is set after the check above.
  Paths().smtpPort = server_->Port();
  Config().SMTPSERVER = "127.0.0.1";
  Config().MAPIINTERFACE = 0;
  Config().ABSENDEREMAIL = "buero@kalvento.test";
  Config().EMAILTEXTDOC = "maildoc.txt";
  // The setting holds a bare file name; it can be found because SetUp makes the test folder both
  // the data folder and the working directory.
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("maildoc.txt"), {"Anbei Ihr Dokument."}));
  // Type 6 with dispatch 3 is to be mailed, type 7 with dispatch 1 is to be printed for the post.
  Store({.id = 1, .type = 6, .number = 82600042, .dispatch = 3});
  Store({.id = 2, .type = 7, .number = 82600043, .dispatch = 1});
  SelectionListsRecord& lists = SelectionLists();
  lists.RemoveAll();
  lists.b = {1, 2};
  lists.c = {6, 7};
  lists.a = {3, 1};
  // No document with id 7 is stored: the batch has to work from the lists, not from the overview's
  // selection.
  Select(7);
  dlg_->SetActingType(8);
  dlg_->Output().PrintOverviewDocument();

  // Waits for the mail to arrive, looking every 20 ms for at most 20 seconds. If none comes, the
  // loop just ends and the size check below fails the test.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server_->Mails().empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(server_->Mails().size(), 1u);
  EXPECT_EQ(Queues(), std::vector<std::string>{"Standard"});
  EXPECT_EQ(Jobs()[0].documentName, "Lieferschein82600043");
  // The recorded state is the dispatch kind plus 1: 3 becomes 4 for the mail, 1 becomes 2 for the
  // post.
  EXPECT_EQ(OutputState(1), "4");
  EXPECT_EQ(OutputState(2), "2");
}

TEST_P(OutputCommandsTest, UnsentCopiesGoToTheCopyAddressAndAreMarked) {
  std::filesystem::create_directories(Dir().File("received"));
  server_ = std::make_unique<test::SmtpCaptureServer>(Dir().File("received"));
  ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  Paths().smtpPort = server_->Port();
  Config().SMTPSERVER = "127.0.0.1";
  Config().MAPIINTERFACE = 0;
  Config().ABSENDEREMAIL = "buero@kalvento.test";
  Config().KOPIEEMAIL = "archiv@kalvento.test";
  Config().EMAILTEXTRECH = "mailrech.txt";
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("mailrech.txt"), {"Kopie."}));
  // Works on the dialog's own current document, printers and prompts, so any change the copying
  // makes to them would be seen by the window.
  DocumentMailStore store(dlg_->CurrentDocument(), dlg_->RolePrinters(), dlg_->Prompts());
  // A document for the letter service is copied as well: the copy never goes to the service.
  Store({.id = 1, .type = 0, .number = 202600044, .dispatch = 2});
  // An id other than the copied document's, so the checks at the end can tell that copying left
  // the selection as it was.
  Select(5);
  const int sent = SendDocumentCopies({{1, 0, 202600044}}, store,
                                      kCopyInvoices, 0);
  EXPECT_EQ(sent, 1);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server_->Mails().empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(server_->Mails().size(), 1u);
  test::ParsedMail mail = test::ParseReceivedMail(server_->Mails()[0], Dir().File("teile/"));
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{"archiv@kalvento.test"});
  // Store() inserts KOPIEVER as 0, so the 1 comes from the copy. AUSGABE stays at 0 because a copy
  // does not count as the document's output.
  EXPECT_EQ(One("SELECT KOPIEVER FROM protadr WHERE ID=1"), "1");
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_EQ(dlg_->Overview()->SelectedDocument(), 5);
  EXPECT_EQ(dlg_->Overview()->SelectedDispatch(), 0);
}

TEST_P(OutputCommandsTest, ADocumentForTheLetterServiceTakesTheSelectionToTheService) {
  Store({.id = 1, .type = 6, .number = 202600045, .dispatch = 2});
  Select(1);
  dlg_->SetActingType(6);
  Config().POSVARRAUSER = "";
  // The starting value: the letter service seen after the command was therefore set by the
  // command, from the document's own dispatch of 2.
  ASSERT_EQ(dlg_->Overview()->SelectedDispatch(), 0);
  dlg_->OnCommand(cmd::PrintDocument);
  EXPECT_TRUE(Jobs().empty()) << "the service sends it, nothing is printed";
  EXPECT_EQ(dlg_->Overview()->SelectedDispatch(), kDispatchLetterService)
      << "the commands after this one send it to the service too";
  ASSERT_FALSE(Messages().empty());
  // Only the beginning of the last message is compared, so text after it may change freely.
  EXPECT_EQ(Messages().back().rfind("Sie haben keinen Posvarra Benutzernamen eingegeben!", 0), 0u);
}

// Nothing is stored, so no job can appear; what matters is that the command clears the overview's
// filter.
TEST_P(OutputCommandsTest, TheBatchOfUnprintedDocumentsLeavesTheOverviewOnEveryDocument) {
  dlg_->Overview()->Query().headerWhere = "DOCTYPE=99";  // the overview showed one type
  dlg_->OnCommand(cmd::PrintAllUnprinted);
  EXPECT_TRUE(Jobs().empty());
  EXPECT_TRUE(dlg_->Overview()->Query().headerWhere.empty());
}

TEST_P(OutputCommandsTest, MenuAndKeysCarryTheOutputCommands) {
  struct Row {
    int id;
    const char* keys;
  };
  const Row rows[] = {
      {40025, "Ctrl+Alt+F7"}, {40027, "Alt+F7"},       {40033, "Ctrl+Shift+F7"},
      {40161, "Ctrl+7"},      {40099, "Ctrl+Shift+7"}, {40124, "Alt+F"},
      {40036, "Shift+F7"},    {idc::PrintButton, "F7"}, {40032, "Ctrl+S"},
      {40028, "Ctrl+Alt+7"},  {40119, "Ctrl+Shift+K"}, {40120, "Ctrl+Shift+A"},
      {40131, "Ctrl+Alt+M"},  {40035, "Alt+7"},        {40034, "Ctrl+F7"},
  };
  for (const Row& r : rows) {
    QAction* action = dlg_->ActionFor(r.id);
    // Ends the test on a missing command, since the next line dereferences the action.
    ASSERT_NE(action, nullptr) << r.id;
    EXPECT_EQ(action->shortcut(), QKeySequence(r.keys)) << r.id;
  }
  ASSERT_NE(dlg_->ActionFor(cmd::PrintAllUnprinted), nullptr);
  bool menu = false;
  // Qt keeps the ampersand of the shortcut letter in the action's text, so it belongs in the
  // comparison.
  for (QAction* top : dlg_->MenuBar()->actions())
    if (top->text() == "Dru&cken") menu = true;
  EXPECT_TRUE(menu);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, OutputCommandsTest, ::testing::Values(Engine::Sqlite),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
