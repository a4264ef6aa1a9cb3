// Pagination, edit-line joining, fitting texts, price scales, amounts by setting, the program
// log and the report hand-over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/AmountFormatting.h"
#include "core/EditLines.h"
#include "core/Globals.h"
#include "core/Pagination.h"
#include "core/PriceScale.h"
#include "core/ProgramLog.h"
#include "core/ReportForwarding.h"
#include "core/TextFitting.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// As the editor hands letters over: lines joined by line feeds, no line end after the last.
std::string Letter(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += (i > 1 ? "\n" : "") + ("Zeile " + std::to_string(i));
  return text;
}

struct Rows {
  int result, first, end;
  bool operator==(const Rows&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rows& r) {
  return os << "result " << r.result << " rows " << r.first << ".." << r.end;
}

Rows Page(int page, int items, int type = 0, int linesPerItem = 1, int slip = 0, int form = 0) {
  Rows r{};
  r.result = PaginateText(page, r.first, r.end, slip, form, linesPerItem, type, items, "");
  return r;
}

}  // namespace

class PageHelpers : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    SetDefaultSettings();
  }
};

TEST_F(PageHelpers, LetterPages) {
  std::string text = Letter(38), page;
  int first = 0, end = 0, pages = 0;
  EXPECT_EQ(PaginateText(1, first, end, 0, 0, 1, 8, 0, text, &page, &pages), 1);
  EXPECT_EQ(page, text);
  EXPECT_EQ(pages, 1);

  text = Letter(39);
  EXPECT_EQ(PaginateText(1, first, end, 0, 0, 1, 5, 0, text, &page, &pages), 2);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(page.substr(0, 9), "Zeile 1\r\n");
  EXPECT_EQ(page.size(), Letter(38).size() + 39);
  EXPECT_EQ(PaginateText(2, first, end, 0, 0, 1, 13, 0, text, &page), 2);
  EXPECT_EQ(page, "Zeile 39\r\n");

  // Lines are trimmed; a third page starts after 38 + 58 lines.
  text = Letter(100);
  EXPECT_EQ(PaginateText(3, first, end, 0, 0, 1, 4, 0, text, &page), 3);
  EXPECT_EQ(page, "Zeile 97\r\nZeile 98\r\nZeile 99\r\nZeile 100\r\n");
}

TEST_F(PageHelpers, ItemPages) {
  EXPECT_EQ(Page(1, 20), (Rows{0, 0, 20}));
  EXPECT_EQ(Page(1, 30), (Rows{2, 0, 27}));
  EXPECT_EQ(Page(2, 30), (Rows{2, 27, 30}));
  // A first dunning letter has three rows less on every page.
  EXPECT_EQ(Page(1, 30, 1), (Rows{2, 0, 24}));
  EXPECT_EQ(Page(2, 30, 1), (Rows{2, 24, 30}));
  // Two lines per item: twelve items on the first page.
  EXPECT_EQ(Page(1, 12, 0, 2), (Rows{0, 0, 12}));
  EXPECT_EQ(Page(1, 30, 0, 2), (Rows{2, 0, 15}));
  EXPECT_EQ(Page(2, 30, 0, 2), (Rows{2, 15, 30}));
  // The A4 slip leaves nine rows on the first page.
  EXPECT_EQ(Page(1, 20, 0, 1, 1, 1), (Rows{2, 0, 12}));
  // Three pages: 24 + 48 rows, then 48 more.
  EXPECT_EQ(Page(1, 100), (Rows{3, 0, 27}));
  EXPECT_EQ(Page(2, 100), (Rows{3, 27, 75}));
  EXPECT_EQ(Page(3, 100), (Rows{3, 75, 100}));
  EXPECT_EQ(Page(1, 100000).result, 31);
}

TEST_F(PageHelpers, ItemPagesWithFixedTotalsAndDuplex) {
  Config().FIXEENDBETRAGSPOSITION = 1;
  EXPECT_EQ(Page(1, 30), (Rows{2, 0, 24}));
  EXPECT_EQ(Page(2, 30), (Rows{2, 24, 30}));
  Config().FIXEENDBETRAGSPOSITION = 0;
  // With duplex printing the back of an A4 slip page holds V1 rows.
  State().DuplexPrinting = 1;
  EXPECT_EQ(Page(1, 60, 0, 1, 1, 1), (Rows{3, 0, 12}));
  EXPECT_EQ(Page(2, 60, 0, 1, 1, 1), (Rows{3, 12, 42}));
  // An A3 slip without duplex: the second page is a first-page size.
  State().DuplexPrinting = 0;
  EXPECT_EQ(Page(1, 60, 0, 1, 1, 2), (Rows{2, 0, 27}));
  EXPECT_EQ(Page(2, 60, 0, 1, 1, 2), (Rows{2, 27, 51}));
}

TEST_F(PageHelpers, EditLines) {
  EXPECT_EQ(JoinEditLines({"Erste  ", "zweite", "", "   "}), "Erste\r\nzweite");
  EXPECT_EQ(JoinEditLines({std::string(250, 'a')}), std::string(200, 'a'));
  EXPECT_EQ(JoinEditLinesSemicolon({"Kopf", "a ", "b", ""}), "a;b;;");
  EXPECT_EQ(JoinEditLinesSemicolon({"Kopf"}), "");
}

TEST_F(PageHelpers, FittingTexts) {
  EXPECT_EQ(FitText("abc", -5, '0'), "00abc");
  EXPECT_EQ(FitText("abcdef", 4, ' '), "abcd");
  EXPECT_EQ(FitText("abcdef", -4, ' '), "abcd");
  EXPECT_EQ(FitText("Müh", 5, '.'), "Müh..");
  std::string t = "Größe";
  EXPECT_EQ(PadToWidth(t, ' ', 3, false), 3);
  EXPECT_EQ(t, "Grö");
  EXPECT_EQ(FirstWord("Hallo Welt"), "Hallo");
  EXPECT_EQ(FirstWord("Hallo"), "Hallo");
}

TEST_F(PageHelpers, PriceScales) {
  EXPECT_EQ(SortScaleList("10=4.50;1=5.00;5=4.80"), "1=5.00;5=4.80;10=4.50");
  EXPECT_EQ(SortScaleList("10=4.50"), "");
  EXPECT_EQ(SortScaleList("10 = 4.50; ;5=1;5=2;"), "5=1;5=2;10=4.50");
  EXPECT_DOUBLE_EQ(ApplyScalePrice(5.0, 7.9, "1=5.00;5=4.80;10=4.50"), 4.80);
  EXPECT_DOUBLE_EQ(ApplyScalePrice(5.0, 10, "1=5.00;5=4.80;10=4.50"), 4.50);
  EXPECT_DOUBLE_EQ(ApplyScalePrice(6.0, 0.5, "1=5.00;5=4.80"), 6.0);
  EXPECT_DOUBLE_EQ(ApplyScalePrice(6.0, 9, "5=4.80"), 6.0);
  EXPECT_DOUBLE_EQ(ApplyScalePrice(6.0, 9, "=1;5"), 6.0);
  EXPECT_DOUBLE_EQ(ApplyScalePrice(6.0, 9, ""), 6.0);
}

TEST_F(PageHelpers, AmountsBySetting) {
  EXPECT_EQ(FormatAmountBySetting(1234.5, 2), "1.234,50");
  Config().WAEHRUNGSFORMAT = 0;
  EXPECT_EQ(FormatAmountBySetting(1234.5, 2), "1234.50");
}

TEST_F(PageHelpers, ProgramLog) {
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  AppendProgramLog("Tabelle hostWERTE1 angelegt");
  AppendProgramLog("Größe");
  EXPECT_EQ(kalvo::test::ReadBytes(Dir().File("kalvo.log")),
            "Tabelle hostWERTE1 angelegt\r\nGr\xF6\xDF" "e\r\n");
  EXPECT_TRUE(Prompter().Transcript().empty());

  // A log that cannot be opened (here a folder of that name) is reported.
  ASSERT_EQ(::unlink(Dir().File("kalvo.log").c_str()), 0);
  ASSERT_EQ(::mkdir(Dir().File("kalvo.log").c_str(), 0755), 0);
  AppendProgramLog("x");
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text, "Log-Datei konnte nicht geöffnet werden!");
}

TEST_F(PageHelpers, ReportHandOver) {
  ForwardReportToPdf({});  // no window: nothing happens
  std::vector<ReportPdfRequest> seen;
  SetReportPdfReceiver([&](const ReportPdfRequest& r) { seen.push_back(r); });
  ForwardReportToPdf({1, "/tmp/r.pdf", "Umsatz", "Courier New", 11, 2, 1, {"a", "b"}});
  SetReportPdfReceiver(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Umsatz");
  EXPECT_EQ(seen[0].lines.size(), 2u);
}
