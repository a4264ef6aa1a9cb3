// The central output routine on the printers of the test backend and the PDF component, with
// the output state read back from the store.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/editor/StoredDocumentOutput.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Pagination.h"
#include "core/config/ConfigValues.h"
#include "documents/VatRateLimit.h"
#include "documents/store/DocumentStoreDb.h"
#include "output/OutputState.h"
#include "output/OutputTestSupport.h"
#include "printing/PdfProbe.h"
#include "printing/render/DocumentPage.h"
#include "support/ProgramPageRules.h"

namespace kalvo {
namespace {

using test::Engine;
using test::OutputTest;
using test::StoredDocument;
using test::Strings;

class OutputDocumentTest : public OutputTest {};

// Items that need this many pages on an invoice without slip.
int ItemsForPages(int pages) {
  int n = 1;
  while (CountItemPages(ProgramPageRules(), 0, 1, 1, 0, n) < pages) ++n;
  return n;
}

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

TEST_P(OutputDocumentTest, InvoiceWithSlipPrintsItsFollowPagesOnPrinter1) {
  StoredDocument d{.id = 1, .type = 0, .number = 202600001, .items = ItemsForPages(3),
                   .paymentKind = 0};
  Store(d);
  Select(1);
  OutputResult r = Output(kModeByDocument);

  std::vector<PrintedJob> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u) << ::testing::PrintToString(Messages());
  EXPECT_EQ(jobs[0].queue, "Formulare");
  EXPECT_EQ(jobs[0].documentName, "Rechnung202600001");
  EXPECT_EQ(PdfPages(jobs[0].path), 1);
  EXPECT_EQ(jobs[1].queue, "Standard");
  EXPECT_EQ(jobs[1].documentName, "Rechnung202600001FortS");
  EXPECT_EQ(PdfPages(jobs[1].path), r.pagesDrawn - 1);
  EXPECT_GE(r.pagesDrawn, 3);
  // Dispatch by post, output recorded as dispatch kind + 1.
  EXPECT_EQ(OutputState(1), "2");
  EXPECT_TRUE(Contains(statuses_, "Dokument Nr.:202600001 wurde gedruckt / generiert bzw. versendet"));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(OutputDocumentTest, EmailDispatchForcesPdfUntilTheDocumentWasOutput) {
  Store({.id = 1, .type = 0, .number = 202600002, .dispatch = 3});
  Store({.id = 2, .type = 6, .number = 82600005, .dispatch = 3, .output = 4});
  for (int mode : {kModeByDocument, kModeWithSlip, kModeWithoutSlip, kModeFax}) {
    Select(1);
    OutputResult r = Output(mode);
    EXPECT_TRUE(r.pdf) << mode;
    EXPECT_TRUE(r.pdfWhole) << mode;
    // Only a PDF: the mail that would make it "e-mailed" has not been tried.
    EXPECT_FALSE(r.recorded) << mode;
  }
  EXPECT_TRUE(Jobs().empty());
  const std::string pdf = PdfFolder() + "Rechnung202600002.pdf";
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_NE(PdfTextOf(pdf).find("Erika Musterfrau"), std::string::npos);
  EXPECT_EQ(OutputState(1), "0");

  // Once output, the document prints like any other.
  Select(2);
  OutputResult r = Output(kModeWithoutSlip);
  EXPECT_FALSE(r.pdf);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].queue, "Standard");
}

TEST_P(OutputDocumentTest, DuplexAddsABlankBackOnPaperButNotInAPdf) {
  State().duplexPrinting = 1;
  Store({.id = 1, .type = 6, .number = 82600001});
  Store({.id = 2, .type = 6, .number = 82600002});
  Select(1);
  OutputResult printed = Output(kModeByDocument);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].pages, 2);
  EXPECT_EQ(PdfPages(Jobs()[0].path), 2);
  EXPECT_EQ(printed.pagesDrawn, 1);
  EXPECT_EQ(OutputState(1), "2");

  Select(2);
  OutputResult pdf = Output(kModePdf);
  ASSERT_TRUE(pdf.pdfWhole);
  EXPECT_EQ(PdfPages(pdf.pdfPath), 1);
  EXPECT_EQ(pdf.pdfPath, PdfFolder() + "Angebot82600002.pdf");
  EXPECT_EQ(Jobs().size(), 1u);
}

TEST_P(OutputDocumentTest, FortyPagesAreRefusedWithTheirMessageAndNothingIsRecorded) {
  const int items = ItemsForPages(40);
  Store({.id = 1, .type = 0, .number = 202600003, .items = items});
  Store({.id = 2, .type = 0, .number = 202600004, .items = items, .dispatch = 3});
  Select(1);
  OutputResult printed = Output(kModeWithoutSlip);
  EXPECT_EQ(printed.pagesDrawn, 0);
  EXPECT_TRUE(Jobs().empty());  // no empty sheet
  Select(2);
  OutputResult pdf = Output(kModePdf);
  EXPECT_FALSE(pdf.pdfWhole);
  EXPECT_FALSE(std::filesystem::exists(PdfFolder() + "Rechnung202600004.pdf"));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], NormalizeMessageLineEnds(TooManyPagesMessage()));
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_EQ(OutputState(2), "0");
  EXPECT_TRUE(statuses_.empty());
}

// The routine shows nothing: why a run output nothing comes back with its kind, and the output
// command shows it once, when the run has ended.
TEST_P(OutputDocumentTest, WhyNothingWasOutputComesBackAndTheCommandShowsItOnce) {
  Store({.id = 1, .type = 3, .number = 82600007});
  Store({.id = 2, .type = 0, .number = 202600003, .items = ItemsForPages(40)});
  // Stored before the save refused them: six VAT rates, the sixth outside every sum.
  Store({.id = 3, .type = 0, .number = 202600009, .items = 6});
  const double rates[] = {20, 10, 13, 7, 0, 5};
  for (size_t i = 0; i < 6; ++i) documents_[3].lines[i].MWST = rates[i];
  struct Case {
    int id;
    FailureKind kind;
    std::string message;
  };
  const Case cases[] = {
      {1, FailureKind::Refused, "Dokumenttyp 3 kann nicht ausgegeben werden!"},
      {2, FailureKind::Refused, TooManyPagesMessage()},
      {3, FailureKind::Refused, CheckDocumentVatRates(documents_[3]).Message()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Prompter().ClearTranscript();
    const OutputResult routine =
        OutputDocument({.documentId = c.id, .mode = kModeByDocument}, documents_[c.id], printers_, prompts_);
    EXPECT_EQ(routine.failure.Kind(), c.kind);
    EXPECT_EQ(routine.failure.Message(), c.message);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    Select(c.id);
    const OutputResult command = Output(kModeByDocument);
    EXPECT_EQ(command.failure.Kind(), c.kind);
    EXPECT_EQ(Messages(), Strings{NormalizeMessageLineEnds(c.message)});
  }
  EXPECT_TRUE(Jobs().empty());
  EXPECT_EQ(prompts_.outcomes.completed, 0);
  EXPECT_EQ(prompts_.outcomes.requested, 6);
  EXPECT_EQ(OutputState(3), "0");

  Prompter().ClearTranscript();
  const OutputResult unread = OutputStoredDocument({.documentId = 99, .mode = kModeByDocument},
                                                   current_, printers_, prompts_);
  EXPECT_EQ(unread.failure.Kind(), FailureKind::NotFound);
  EXPECT_EQ(Messages(), Strings{kNoDocumentRead});
}

TEST_P(OutputDocumentTest, CreditNotesCancellationsAndUnknownTypes) {
  Store({.id = 1, .type = 0, .number = 202600005, .paymentKind = 0, .price = -10});
  Store({.id = 2, .type = 10, .number = 82600006, .paymentKind = 0});
  Store({.id = 3, .type = 3, .number = 82600007});
  Store({.id = 4, .type = 0, .number = 202600008, .paymentKind = 0, .storno = 1});

  // A credit note has no slip: the slip-only command prints nothing and records nothing.
  Select(1);
  OutputResult none = Output(kModeSlipOnly);
  EXPECT_FALSE(none.started);
  EXPECT_TRUE(Jobs().empty());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(OutputState(1), "0");
  // Printed by its own settings it goes to printer 1 without slip.
  static_cast<void>(Output(kModeByDocument));  // its effects are read below
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].queue, "Standard");
  EXPECT_EQ(OutputState(1), "2");

  // A cancellation invoice prints like an invoice without slip and is recorded.
  Select(2);
  OutputResult cancelled = Output(kModeByDocument);
  EXPECT_EQ(cancelled.pagesDrawn, 1);
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(Jobs()[1].queue, "Standard");
  EXPECT_NE(PdfTextOf(Jobs()[1].path).find("Artikel 1"), std::string::npos);
  EXPECT_EQ(OutputState(2), "2");

  // An unknown type is refused with a message and never recorded.
  Select(3);
  static_cast<void>(Output(kModeByDocument));  // its effects are read below
  EXPECT_EQ(Jobs().size(), 2u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Dokumenttyp 3 kann nicht ausgegeben werden!");
  EXPECT_EQ(OutputState(3), "0");

  // A cancelled invoice paid by slip prints on printer 1.
  Select(4);
  static_cast<void>(Output(kModeByDocument));  // its effects are read below
  ASSERT_EQ(Jobs().size(), 3u);
  EXPECT_EQ(Jobs()[2].queue, "Standard");
}

TEST_P(OutputDocumentTest, SlipOnlyFaxAndPrintersOfTheModes) {
  struct Case {
    int mode;
    int dispatch;
    const char* queue;
  };
  const Case cases[] = {
      {kModeWithSlip, 1, "Formulare"}, {kModeWithoutSlip, 1, "Standard"},
      {kModeSlipOnly, 1, "Formulare"}, {kModeFax, 1, "Fax"},
      {kModeWithSlip, 5, "Fax"},  // fax dispatch goes to the fax whatever the mode
  };
  int id = 0;
  for (const Case& c : cases) {
    ++id;
    Store({.id = id, .type = 0, .number = 202600100 + id, .paymentKind = 0, .dispatch = c.dispatch});
    Select(id);
    static_cast<void>(Output(c.mode));  // its effects are read below
    ASSERT_EQ(Jobs().size(), size_t(id)) << c.mode;
    EXPECT_EQ(Jobs().back().queue, c.queue) << c.mode << " " << c.dispatch;
    EXPECT_EQ(OutputState(id), std::to_string(c.dispatch + 1)) << c.mode;
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(OutputDocumentTest, BackupPdfRecordsNothingAndLetterServiceDocumentsAreHandedBack) {
  Config().PDFSICHERUNGSPFAD = Dir().File("sicherung");
  std::filesystem::create_directories(Dir().File("sicherung"));
  Store({.id = 1, .type = 0, .number = 202600020});
  Select(1);
  OutputRequest request = SelectedDocumentRequest(SelectedId(), 0, kModePdf);
  request.backupPdf = true;
  OutputResult backup = OutputStoredDocument(request, current_, printers_, prompts_);
  EXPECT_TRUE(backup.pdfWhole);
  EXPECT_EQ(backup.pdfPath.rfind(Dir().File("sicherung/Rechnung202600020_20260314_"), 0), 0u)
      << backup.pdfPath;
  EXPECT_FALSE(backup.recorded);
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_TRUE(Contains(statuses_, "Dokument Nr.:202600020 wurde auch als PDF-Datei gesichert"));

  // Dispatch by the letter service: the first call only tells the caller.
  Store({.id = 2, .type = 0, .number = 202600021, .dispatch = 2});
  Select(2);
  OutputResult handed = Output(kModeByDocument);
  EXPECT_TRUE(handed.toLetterService);
  EXPECT_TRUE(Jobs().empty());

  // A document that cannot be read.
  Select(99);
  static_cast<void>(Output(kModeByDocument));  // its effects are read below
  EXPECT_EQ(Messages().back(), "Es wurde kein Dokument selektiert oder gelesen!");
}

TEST_P(OutputDocumentTest, FollowPagesMoveToPrinter1ByDuplexAndStayWithTheFax) {
  struct Case {
    const char* name;
    int type, mode, dispatch, duplex;
    std::vector<std::string> queues;
    std::vector<int> pages;
  };
  // A dunning letter on the forms printer has no slip: only the printer's name and the duplex
  // switch move its pages.
  const Case cases[] = {
      {"duplex keeps the back", 1, kModeWithSlip, 1, 1, {"Formulare", "Standard"}, {2, 1}},
      {"simplex moves page 2", 1, kModeWithSlip, 1, 0, {"Formulare", "Standard"}, {1, 2}},
      {"fax keeps every page", 0, kModeByDocument, 5, 0, {"Fax"}, {3}},
      {"printer 1 keeps every page", 0, kModeWithoutSlip, 1, 0, {"Standard"}, {3}},
  };
  int id = 0;
  size_t before = 0;
  for (const Case& c : cases) {
    ++id;
    State().duplexPrinting = c.duplex;
    int items = 1;
    while (CountItemPages(ProgramPageRules(), 0, 1, 1, c.type, items) < 3) ++items;
    Store({.id = id, .type = c.type, .number = 82600060 + id, .items = items, .dispatch = c.dispatch});
    Select(id);
    OutputResult r = Output(c.mode);
    EXPECT_EQ(r.pagesDrawn, 3) << c.name;
    std::vector<PrintedJob> jobs = Jobs();
    std::vector<std::string> queues;
    std::vector<int> pages;
    for (size_t k = before; k < jobs.size(); ++k) {
      queues.push_back(jobs[k].queue);
      pages.push_back(PdfPages(jobs[k].path));
    }
    before = jobs.size();
    EXPECT_EQ(queues, c.queues) << c.name;
    EXPECT_EQ(pages, c.pages) << c.name;
    EXPECT_EQ(OutputState(id), std::to_string(c.dispatch + 1)) << c.name;
  }
}

// The routine outputs the document its request names, whatever the overview has selected.
TEST_P(OutputDocumentTest, OutputsTheRequestedDocumentNotTheSelectedOne) {
  Store({.id = 1, .type = 0, .number = 202600031});
  Store({.id = 2, .type = 0, .number = 202600032});
  Select(1);
  OutputResult r =
      OutputStoredDocument({.documentId = 2, .mode = kModeWithoutSlip}, current_, printers_, prompts_);

  std::vector<PrintedJob> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u) << ::testing::PrintToString(Messages());
  EXPECT_EQ(jobs[0].documentName, "Rechnung202600032");
  EXPECT_NE(PdfTextOf(jobs[0].path).find("202600032"), std::string::npos);
  EXPECT_TRUE(r.recorded);
  EXPECT_EQ(OutputState(2), "2");
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_EQ(SelectedId(), 1);
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(OutputDocumentTest, PreviewDrawsTheAskedPageOfTheEditorsDocumentAndRecordsNothing) {
  Store({.id = 1, .type = 3, .number = 82600050, .items = ItemsForPages(2)});
  Select(1);
  current_ = documents_[1];  // as the preview builds it from the editor
  int loads = 0;
  SetDocumentLoader([&](DocumentRecord&, int, int, int*) { return ++loads; });
  test::PdfPage surface(Dir().File("vorschau.pdf"));
  OutputResult r = OutputDocument(
      {.documentId = 1, .mode = kModePreview, .previewDc = &surface.Device(), .page = 1},
      current_, printers_, prompts_);
  surface.Finish();
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(r.pagesDrawn, 1);
  EXPECT_FALSE(r.recorded);
  EXPECT_TRUE(Jobs().empty());
  EXPECT_NE(PdfTextOf(Dir().File("vorschau.pdf")).find("Artikel 1"), std::string::npos);
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, OutputDocumentTest, ::testing::Values(Engine::Sqlite),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
