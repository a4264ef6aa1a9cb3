// Every item of a printed invoice is on its pages: invoices of 1 to 400 item lines rendered
// with and without payment slip, with and without duplex printing, read back with pdftotext.
#include <gtest/gtest.h>

#include <cctype>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "core/Globals.h"
#include "core/Pagination.h"
#include "support/ProgramPageRules.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "printing/render/DocumentPage.h"

namespace kalvo::test {
namespace {

// Both numbers are needed, as one PDF holds many invoices. The x keeps item 11 of document 1
// (Pos1x11) apart from item 1 of document 11 (Pos11x1).
std::string Designation(int document, int item) {
  return "Pos" + std::to_string(document) + "x" + std::to_string(item);
}

// pdftotext ends each page with a form feed, so text after the last one is no page and is dropped.
// The added blanks let a word at the edge of a page be searched with a blank on both sides.
std::vector<std::string> SplitPages(const std::string& text) {
  std::vector<std::string> pages;
  std::string page;
  for (char c : text) {
    if (c == '\f') {
      pages.push_back(" " + Squeeze(page) + " ");
      page.clear();
    } else {
      page += c;
    }
  }
  return pages;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  // Moves on by one character, not by the length of the word: the search word has a blank at both
  // ends, and two neighbours share the blank between them.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

struct Variant {
  const char* name;
  int slip;
  int form;
  int duplex;
  std::vector<std::string> profile;
  int linesPerItem;  // 0: 1, 2 and 3 in turn
};

class PaginationProperty : public RenderTest, public testing::WithParamInterface<Variant> {};

TEST_P(PaginationProperty, EveryItemIsPrintedOrTheDocumentIsRefused) {
  const Variant& v = GetParam();
  UseProfile(v.profile);
  Config().ERLAGSCHEINTYPE = v.form;
  State().duplexPrinting = v.duplex;

  struct Printed {
    int items, lines;
    RenderRun run;
  };
  std::vector<Printed> printed;
  const std::string pdf = Pdf("many.pdf");
  {
    // All the invoices go into one PDF, so pdftotext runs once. The block ends the life of this
    // object before the PDF is read back.
    DocumentPdf file(pdf);
    for (int n = 1; n <= 400; ++n) {
      NewDocument(0, n);
      const int k = v.linesPerItem ? v.linesPerItem : 1 + n % 3;
      current.NUM1 = k;
      for (int i = 1; i <= n; ++i) AddItem(1, "", Designation(n, i), 20, 1);
      Recalc();
      Prompter().ClearTranscript();
      printed.push_back({n, k, file.Render(current, v.slip)});
      const int pages = CountItemPages(ProgramPageRules(), v.slip, v.form, k, 0, n);
      const int plain = CountItemPages(ProgramPageRules(), 0, v.form, k, 0, n);
      const Printed& p = printed.back();
      // More than 31 pages are refused. With a slip, the count without it must keep to the limit
      // too; without a slip both counts are the same.
      if (std::max(pages, v.slip ? plain : 0) > 31) {
        // Refused before anything was drawn, with the reason.
        EXPECT_EQ(p.run.pages, 0) << n;
        ASSERT_EQ(Messages().size(), 1u) << n;
        EXPECT_EQ(Messages()[0], NormalizeMessageLineEnds(TooManyPagesMessage()));
      } else {
        EXPECT_TRUE(Messages().empty()) << n;
        EXPECT_GE(p.run.pages, 1) << n;
        EXPECT_EQ(p.run.results.back(), 0) << n;
      }
    }
  }
  const std::vector<std::string> pages = SplitPages(RunForOutput("pdftotext", {pdf, "-"}));
  // firstPage counts from 0 within the common PDF, so the last invoice's first page plus its pages
  // gives the whole file.
  ASSERT_EQ(int(pages.size()), printed.back().run.firstPage + printed.back().run.pages);
  int refused = 0;
  for (const Printed& p : printed) {
    if (p.run.pages == 0) {
      ++refused;
      continue;
    }
    std::string text;
    for (int i = 0; i < p.run.pages; ++i) text += pages[size_t(p.run.firstPage + i)];
    // Exactly once: a count of 0 is an item lost at a page break, 2 an item repeated after it.
    for (int i = 1; i <= p.items; ++i)
      ASSERT_EQ(Count(text, " " + Designation(p.items, i) + " "), 1u)
          << v.name << ": item " << i << " of " << p.items << " (" << p.lines
          << " lines each) on " << p.run.pages << " pages";
  }
  // The short pages must refuse some invoices, or the checks for a refusal would never have run;
  // in the other variants all 400 must print.
  if (std::string(v.name) == "short pages") EXPECT_GT(refused, 0);
  else EXPECT_EQ(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PaginationProperty,
    testing::Values(Variant{"no slip", 0, 1, 0, {}, 0}, Variant{"A4 slip", 1, 1, 0, {}, 0},
                    Variant{"A4 slip duplex", 1, 1, 1, {}, 0},
                    Variant{"A3 slip", 1, 2, 0, {}, 0},
                    Variant{"A3 slip duplex", 1, 2, 1, {}, 0},
                    Variant{"short pages", 0, 1, 0, {"RECHPRODUKTLAENGEN=12,10,8,4"}, 1}),
    [](const testing::TestParamInfo<Variant>& info) {
      // GoogleTest accepts no blanks in a parameter name, so "A4 slip duplex" becomes
      // A4slipduplex.
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
}  // namespace kalvo::test

namespace kalvo::test {
namespace {

class ItemRowPlaces : public RenderTest {};

// The rows of every page stand one below the other inside the page frame, in item order.
TEST_F(ItemRowPlaces, RowsFollowEachOtherInsideTheFrame) {
  for (int slip : {0, 1}) {
    SCOPED_TRACE(slip);
    Config().ERLAGSCHEINTYPE = 1;
    NewDocument(0);
    for (int i = 1; i <= 130; ++i) AddItem(1, "", Designation(1, i), 20, 1);
    Recalc();
    RenderRun run = Render("rows.pdf", slip);
    ASSERT_GE(run.pages, 3);
    // From 1/10 mm to points: frame top 50 plus height 2800 gives about 808 of the sheet's 842.
    const double frameBottom = (50 + 2800) / 254.0 * 72;
    int item = 1;
    for (int page = 1; page <= run.pages; ++page) {
      double lastTop = 0;
      for (const PdfWord& w : PdfWords(Pdf("rows.pdf"), page)) {
        // Looks for the next item expected. One that is missing or out of order stops the count,
        // and the check for 131 after the last page fails.
        if (w.text != Designation(1, item)) continue;
        EXPECT_GT(w.yMin, lastTop) << w.text;
        EXPECT_LT(w.yMax, frameBottom) << w.text;
        lastTop = w.yMin;
        ++item;
      }
    }
    EXPECT_EQ(item, 131);
  }
}

}  // namespace
}  // namespace kalvo::test
