// Text lists printed page by page with their footer, on the printers of the test backend, and
// the event log's printout through them.
#include <gtest/gtest.h>

#include <cstdio>

#include "PdfProbe.h"
#include "PrintingTestSupport.h"
#include "core/MessageBox.h"
#include "core/log/LogPrint.h"
#include "platform/Files.h"
#include "printing/CPage.h"
#include "printing/LogPrinting.h"
#include "printing/PrinterBackend.h"
#include "printing/TextList.h"
#include "support/StandInServices.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Prints numbered text lines through PrintTextList into PDF files and reads those back with
// pdfinfo and pdftotext, so page breaks, footers and refusals are checked on the finished output.
// Print opens a job, draws the list, ends the job and gives the path of its PDF, which PageCount
// and PageText then take. Some cases change the A4 frame through Layout() and must do so before
// printing. The event log case goes through PrintLogLines instead of Print.
class TextList : public PrintingTest {
 protected:
  // Lines(1) gives "Zeile001 Rechnung 20240001". The padding to three digits keeps one line's
  // label from being found inside another's, up to 999 lines.
  static std::vector<std::string> Lines(int n) {
    std::vector<std::string> lines;
    char buf[64];
    for (int i = 1; i <= n; ++i) {
      std::snprintf(buf, sizeof buf, "Zeile%03d Rechnung %d", i, 20240000 + i);
      lines.push_back(buf);
    }
    return lines;
  }
  // Prints on printer "Standard"; the PDF written.
  std::string Print(const std::vector<std::string>& lines, int* pages = nullptr,
                    Outcome* refusal = nullptr) {
    std::unique_ptr<PrintJob> job = StartPrinterJobByName("Standard", "Liste");
    // ASSERT_TRUE needs a void function, so a missing job is noted here and the caller gets an
    // empty path.
    EXPECT_TRUE(job);
    if (!job) return {};
    {
      // The page is built on the job's device, so the inner block destroys it before End() is
      // called on the job.
      CPage page(job->PageRectangle(), job->Device(), 1);
      TextListPages printed = PrintTextList(&page, "Courier New", 7, lines);
      if (pages) *pages = printed.pages;
      if (refusal) *refusal = printed.refusal;
    }
    EXPECT_TRUE(job->End().Ok());
    return Backend().Jobs().back().path;
  }
  // Gives -1 when pdfinfo names no page count. The 6 skips "Pages:", and atoi skips the blanks
  // after it.
  static int PageCount(const std::string& pdf) {
    std::string info = RunForOutput("pdfinfo", {pdf});
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  static std::string PageText(const std::string& pdf, int page) {
    return RunForOutput("pdftotext",
                        {"-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  }
};

}  // namespace

TEST_F(TextList, LinesPerPageAreWhatTheFrameHoldsAtMost110) {
  // The values fit 24 tenths of a millimetre a line with 48 kept back: (2450 - 48) / 24 is 100.08,
  // so 100 lines; 72 holds exactly one and 71 none. A height of 5000 would hold 206 but is capped
  // at 110.
  const std::pair<int, int> cases[] = {{2450, 100}, {2688, 110}, {5000, 110},
                                       {72, 1},     {71, 0},     {0, 0}};
  for (auto [height, lines] : cases) EXPECT_EQ(TextListLinesPerPage(height), lines) << height;
}

// The usual A4 frame holds 100 lines and the footer; 110 lines a page would run over its edge.
TEST_F(TextList, HundredElevenLinesGiveTwoPagesWithEveryLineAndFooter) {
  int pages = 0;
  std::string pdf = Print(Lines(111), &pages);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(PageCount(pdf), 2);
  std::string first = PageText(pdf, 1), second = PageText(pdf, 2);
  EXPECT_NE(first.find("--- Seite 1 von 2 ---"), std::string::npos);
  EXPECT_NE(second.find("--- Seite 2 von 2 ---"), std::string::npos);
  for (const std::string& line : Lines(111)) {
    // Offset 5 skips "Zeile", and atoi stops at the blank: "Zeile101 ..." gives 101, which belongs
    // on the second page.
    int number = std::atoi(line.c_str() + 5);
    EXPECT_NE((number <= 100 ? first : second).find(line), std::string::npos) << line;
  }
  // Every line and the footer inside the frame (5 mm to 250 mm from the top).
  std::vector<PdfWord> words = PdfWords(pdf, 1);
  auto last = FindWord(words, "Zeile100");
  auto footer = FindWord(words, "Seite");
  ASSERT_TRUE(last && footer);
  EXPECT_LT(last->yMax, footer->yMin);
  // PDF words are measured in points from the top: 250 mm / 25.4 * 72 is about 708.7, with one
  // point of tolerance.
  EXPECT_LT(footer->yMax, 250 / 25.4 * 72 + 1);
  EXPECT_GT(FindWord(words, "Zeile001")->yMin, 5 / 25.4 * 72 - 1);
}

TEST_F(TextList, PageBoundariesFollowTheFrame) {
  Layout().a4Frame.height = 2700;  // room for 110 lines
  struct Case {
    int lines, pages;
  };
  // 221 lines are two full pages of 110 and one line more, hence three pages.
  for (Case c : {Case{110, 1}, Case{111, 2}, Case{1, 1}, Case{221, 3}}) {
    int pages = 0;
    std::string pdf = Print(Lines(c.lines), &pages);
    EXPECT_EQ(pages, c.pages) << c.lines;
    EXPECT_EQ(PageCount(pdf), c.pages) << c.lines;
    char footer[64];
    std::snprintf(footer, sizeof footer, "--- Seite %d von %d ---", c.pages, c.pages);
    EXPECT_NE(PageText(pdf, c.pages).find(footer), std::string::npos) << c.lines;
  }
}

TEST_F(TextList, FrameOffThePageIsRefused) {
  // 3000 plus the usual height of 2450 is 5450 tenths of a millimetre, the 545,0 mm named in the
  // message.
  Layout().a4Frame.Y = 3000;
  int pages = -1;
  Outcome refusal;
  std::string pdf = Print(Lines(5), &pages, &refusal);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(PdfText(pdf).find("Zeile"), std::string::npos);
  // The message says which measure does not fit and where to change it; the caller shows it.
  EXPECT_EQ(refusal.Kind(), FailureKind::Refused);
  EXPECT_EQ(NormalizeMessageLineEnds(refusal.Message()),
            "Ungültige Seitenmaße bei Drucker 1! Abbruch!\r\n\r\n\"Abstand von "
            "Papieroberkante\" und \"Höhe\" reichen bis 545,0 mm; der Drucker bedruckt das "
            "Blatt (209,9 mm x 297,1 mm) nur bis 297,1 mm.\r\nBitte ändern Sie die Werte unter "
            "Datei->Druckereinstellungen->\"Rändereinstellungen für Format A4\".");
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(TextList, EventLogPrintsOnPrinterOneThroughTheList) {
  kalvo::test::StandInServices services;
  services.printLogLines = PrintLogOnPrinter;
  LogPrintJob job;
  job.printerName = "Buero_Laser";
  // Two heading lines and 150 entries make 152 lines, which at 100 a page need two pages.
  job.lines = {std::string(111, '-') + "\r\n", "DATUM      UHRZEIT  DOC-NUMMER LOG-TEXT\r\n"};
  for (const std::string& line : Lines(150)) job.lines.push_back(line);
  ASSERT_TRUE(PrintLogLines(job).Ok());
  ASSERT_EQ(Backend().Jobs().size(), 1u);
  PrintedJob printed = Backend().Jobs()[0];
  EXPECT_EQ(printed.queue, "Buero_Laser");
  EXPECT_EQ(FileNamePart(printed.path), "KalventoLogDatei.pdf");
  EXPECT_EQ(PageCount(printed.path), 2);
  std::string text = PdfText(printed.path);
  EXPECT_NE(text.find("Zeile150 Rechnung 20240150"), std::string::npos);
  EXPECT_NE(text.find("--- Seite 2 von 2 ---"), std::string::npos);

  // What keeps the log off the paper comes back as the failure; nothing is shown, nothing sent.
  for (const ListKeptOff& c : ListsKeptOffThePaper()) {
    SCOPED_TRACE(c.what);
    job.printerName = c.printer;
    Layout().a4Frame.height = c.frameHeight;
    const Outcome printed = PrintLogLines(job);
    EXPECT_EQ(printed.Kind(), c.kind);
    EXPECT_EQ(printed.Message(), c.message);
    // The count stays at the one job printed above, so a refused log leaves no further job behind.
    EXPECT_EQ(Backend().Jobs().size(), 1u);
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}
