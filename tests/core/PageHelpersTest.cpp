// Pagination, edit-line joining, fitting texts, price scales, amounts by setting, the program
// log and the report hand-over.
#include <gtest/gtest.h>

#include <array>

#include <sys/stat.h>
#include <unistd.h>

#include "core/AmountFormatting.h"
#include "core/EditLines.h"
#include "core/Globals.h"
#include "core/Pagination.h"
#include "support/ProgramPageRules.h"
#include "core/PriceScale.h"
#include "core/ProgramLog.h"
#include "core/ReportForwarding.h"
#include "core/TextFitting.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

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
  r.result = PaginateText(ProgramPageRules(), page, r.first, r.end, slip, form, linesPerItem, type,
                          items, "");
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
  EXPECT_EQ(PaginateText(ProgramPageRules(), 1, first, end, 0, 0, 1, 8, 0, text, &page, &pages), 1);
  EXPECT_EQ(page, text);
  EXPECT_EQ(pages, 1);

  text = Letter(39);
  EXPECT_EQ(PaginateText(ProgramPageRules(), 1, first, end, 0, 0, 1, 5, 0, text, &page, &pages), 2);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(page.substr(0, 9), "Zeile 1\r\n");
  EXPECT_EQ(page.size(), Letter(38).size() + 39);
  EXPECT_EQ(PaginateText(ProgramPageRules(), 2, first, end, 0, 0, 1, 13, 0, text, &page), 2);
  EXPECT_EQ(page, "Zeile 39\r\n");

  // Lines are trimmed; a third page starts after 38 + 58 lines.
  text = Letter(100);
  EXPECT_EQ(PaginateText(ProgramPageRules(), 3, first, end, 0, 0, 1, 4, 0, text, &page), 3);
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
  State().duplexPrinting = 1;
  EXPECT_EQ(Page(1, 60, 0, 1, 1, 1), (Rows{3, 0, 12}));
  EXPECT_EQ(Page(2, 60, 0, 1, 1, 1), (Rows{3, 12, 42}));
  // An A3 slip without duplex: the second page is a first-page size, so the rest needs a
  // third page (counting page 2 as a full following page lost items 52 to 60).
  State().duplexPrinting = 0;
  EXPECT_EQ(Page(1, 60, 0, 1, 1, 2), (Rows{3, 0, 27}));
  EXPECT_EQ(Page(2, 60, 0, 1, 1, 2), (Rows{3, 27, 51}));
  EXPECT_EQ(Page(3, 60, 0, 1, 1, 2), (Rows{3, 51, 60}));
}

// Walking the pages as the renderer does (until a page reports itself the last one) always
// shows every item exactly once, whatever the slip, duplex and row settings.
TEST_F(PageHelpers, EveryItemLandsOnExactlyOnePage) {
  struct Variant {
    int slip, form, duplex, fixed;
    std::array<int, 4> rows;
  };
  const Variant variants[] = {
      {0, 0, 0, 0, {48, 30, 24, 9}}, {1, 1, 0, 0, {48, 30, 24, 9}}, {1, 1, 1, 0, {48, 30, 24, 9}},
      {1, 2, 0, 0, {48, 30, 24, 9}}, {1, 2, 1, 0, {48, 30, 24, 9}}, {0, 0, 0, 1, {48, 30, 24, 9}},
      {1, 2, 0, 0, {20, 40, 50, 7}}, {1, 1, 1, 1, {13, 5, 11, 4}}};
  for (const Variant& v : variants) {
    Layout().itemRowCounts = v.rows;
    State().duplexPrinting = v.duplex;
    Config().FIXEENDBETRAGSPOSITION = v.fixed;
    for (int type : {0, 1}) {
      for (int k = 1; k <= 3; ++k) {
        for (int n = 0; n <= 260; ++n) {
          SCOPED_TRACE(testing::Message() << "slip " << v.slip << " form " << v.form << " duplex "
                                          << v.duplex << " type " << type << " lines " << k
                                          << " items " << n);
          const int expected = CountItemPages(ProgramPageRules(), v.slip, v.form, k, type, n);
          if (expected > 31) {
            EXPECT_EQ(Page(1, n, type, k, v.slip, v.form).result, 31);
            continue;
          }
          int next = 0, pages = 0, result = 0, page = 0;
          do {
            ++page;
            Rows r = Page(page, n, type, k, v.slip, v.form);
            ASSERT_EQ(r.first, next);
            ASSERT_GE(r.end, r.first);
            next = r.end;
            result = r.result;
            pages = page == 1 ? std::max(result, 1) : result;
          } while (result != 0 && page < pages && page < 31);
          EXPECT_EQ(next, n);
          EXPECT_EQ(page, pages);
          EXPECT_EQ(expected, pages);
        }
      }
    }
  }
}

// The A3 form's follow pages are printed without the slip flag: page 2 then counts again from
// what is left, and the count it reports is the one that holds.
TEST_F(PageHelpers, FollowPagesWithAnotherSlipFlagCountAgain) {
  Layout().itemRowCounts = {48, 30, 24, 9};
  EXPECT_EQ(Page(1, 120, 0, 1, 1, 2), (Rows{4, 0, 27}));  // 27 + 24 + 48 + 48 with the slip
  EXPECT_EQ(Page(2, 120, 0, 1, 0, 2), (Rows{3, 27, 75}));  // without it page 2 takes 48
  EXPECT_EQ(Page(3, 120, 0, 1, 0, 2), (Rows{3, 75, 120}));
}

// A document's plan is made once and asked per page in any order; page 2 counts with the slip
// flag it is printed with, and the pages after it go on from where it ended.
TEST_F(PageHelpers, APlanGivesEveryPageItsRowsInAnyOrder) {
  Layout().itemRowCounts = {48, 30, 24, 9};
  struct Case {
    int slip1, slip2, form, duplex;
  };
  for (const Case c : {Case{1, 1, 2, 0}, Case{1, 0, 2, 0}, Case{1, 1, 1, 1}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.slip1 << c.slip2 << " form " << c.form);
    State().duplexPrinting = c.duplex;
    const ItemPagePlan plan =
        PlanItemPages(ProgramPageRules(), c.slip1, c.slip2, c.form, 1, 0, 150);
    std::vector<Rows> ascending, descending;
    int pages = 0;
    for (int page = 1; page == 1 || page <= pages; ++page) {
      Rows r{};
      r.result = PlannedItemPage(plan, page, r.first, r.end, &pages);
      ascending.push_back(r);
    }
    for (int page = int(ascending.size()); page >= 1; --page) {
      Rows r{};
      r.result = PlannedItemPage(plan, page, r.first, r.end);
      descending.insert(descending.begin(), r);
    }
    EXPECT_EQ(ascending, descending);
    // Every item once: each page starts where the one before ended, the last at the last item.
    for (size_t i = 1; i < ascending.size(); ++i)
      EXPECT_EQ(ascending[i].first, ascending[i - 1].end);
    EXPECT_EQ(ascending.back().end, 150);
    EXPECT_EQ(ascending.back().result, int(ascending.size()));
    // Page 2 takes the rows its own slip flag gives: the A3 form's page 2 without duplex takes
    // a first-page size with the slip, a follow-page size without.
    if (c.form == 2) EXPECT_EQ(ascending[1].end - ascending[1].first, c.slip2 ? 24 : 48);
  }
  State().duplexPrinting = 0;
}

TEST_F(PageHelpers, PageCountBeyondThirtyOnePages) {
  Layout().itemRowCounts = {48, 30, 24, 9};
  // 27 rows on page 1 and 48 on each of 30 more pages: 1467 rows fit, one more does not.
  EXPECT_EQ(CountItemPages(ProgramPageRules(), 0, 0, 1, 0, 1467), 31);
  EXPECT_EQ(CountItemPages(ProgramPageRules(), 0, 0, 1, 0, 1468), 32);
  EXPECT_EQ(Page(1, 1468).result, 31);
  EXPECT_EQ(CountItemPages(ProgramPageRules(), 0, 0, 1, 0, 100000), 2084);
  // A following page that takes no row can never end the document.
  Layout().itemRowCounts = {0, 0, 24, 9};
  EXPECT_EQ(CountItemPages(ProgramPageRules(), 0, 0, 1, 0, 30), kTooManyPages);
  EXPECT_EQ(CountItemPages(ProgramPageRules(), 0, 0, 1, 0, 27), 2);
}

TEST_F(PageHelpers, EditLines) {
  EXPECT_EQ(JoinEditLines({"Erste  ", "zweite", "", "   "}), "Erste\r\nzweite");
  // Long paragraphs keep every character: broken at the last blank within 200, else at 200.
  EXPECT_EQ(JoinEditLines({std::string(250, 'a')}),
            std::string(200, 'a') + "\r\n" + std::string(50, 'a'));
  const std::string words = std::string(150, 'b') + " " + std::string(100, 'c') + " " + "d";
  EXPECT_EQ(JoinEditLines({words}),
            std::string(150, 'b') + "\r\n" + std::string(100, 'c') + " d");
  std::string umlauts;
  for (int i = 0; i < 201; ++i) umlauts += "ä";
  EXPECT_EQ(JoinEditLines({umlauts}), umlauts.substr(0, 400) + "\r\n" + "ä");
  EXPECT_EQ(JoinEditLinesSemicolon({"Kopf", std::string(201, 'e')}), std::string(200, 'e') + ";e;");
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
  EXPECT_TRUE(AppendProgramLog("Tabelle hostWERTE1 angelegt").Ok());
  EXPECT_TRUE(AppendProgramLog("Größe").Ok());
  EXPECT_EQ(kalvo::test::ReadBytes(Dir().File("kalvo.log")),
            "Tabelle hostWERTE1 angelegt\r\nGr\xF6\xDF" "e\r\n");
  EXPECT_TRUE(Prompter().Transcript().empty());

  // A log that cannot be opened (here a folder of that name) is handed up, not shown here.
  ASSERT_EQ(::unlink(Dir().File("kalvo.log").c_str()), 0);
  ASSERT_EQ(::mkdir(Dir().File("kalvo.log").c_str(), 0755), 0);
  const Outcome failed = AppendProgramLog("x");
  EXPECT_EQ(failed.Kind(), FailureKind::Device);
  EXPECT_EQ(failed.Message(), "Log-Datei konnte nicht geöffnet werden!");
  EXPECT_TRUE(Prompter().Transcript().empty());
}

TEST_F(PageHelpers, ReportHandOver) {
  ForwardReportToPdf({});  // no window: nothing happens
  std::vector<ReportPdfRequest> seen;
  kalvo::test::StandInServices services;
  services.reportPdf = [&](const ReportPdfRequest& r) { seen.push_back(r); };
  ForwardReportToPdf({1, "/tmp/r.pdf", "Umsatz", "Courier New", 11, 2, 1, {"a", "b"}});
  services.reportPdf = nullptr;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Umsatz");
  EXPECT_EQ(seen[0].lines.size(), 2u);
}
