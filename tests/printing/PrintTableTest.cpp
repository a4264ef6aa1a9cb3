// Grid tables: geometry, rules, headers and cells, read back from real PDFs.
#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "printing/CPage.h"
#include "printing/PrintTable.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::DarkPixels;
using test::FindWord;
using test::PdfPage;
using test::PdfWords;
using test::Pt;
using test::RenderPdfPage;

constexpr int kOffset = 79;

QRect Area(int top, int left, int bottom, int right, int dpi) {
  int l = test::Px(left + kOffset, dpi), t = test::Px(top, dpi);
  return QRect(l, t, test::Px(right + kOffset, dpi) - l, test::Px(bottom, dpi) - t);
}

class PrintTable : public test::KalvoTest {
 protected:
  std::string Pdf(const char* name) { return Dir().File(name); }
  // Two 2-inch columns at 1 inch from the top, as the layouts of the renderer give them.
  static void TwoColumns(PrintTableLayout& t, int rows) {
    t.Init();
    t.inches = 1;
    t.equalWidths = 0;
    t.rows = rows;
    t.top = 1.0;
    t.left = 1.0;
    t.right = 5.0;
    t.column[0].Set(2.0, "Links", 0);
    t.column[1].Set(2.0, "Rechts", 0);
  }
};

TEST_F(PrintTable, RowHeightsAndTheStoredBottom) {
  PdfPage p(Pdf("geometry.pdf"));
  PrintTableLayout t;
  TwoColumns(t, 3);
  p.Page().CreateTable(t);
  ASSERT_TRUE(t.table);
  EXPECT_EQ(t.table->GetRowHeight(1), 125);  // trunc(10 / 72 * 600 * 1.5)
  EXPECT_EQ(t.table->GetRowHeight(0), 125);
  EXPECT_DOUBLE_EQ(t.bottom, (600 + 125 + 375) / 600.0);
  // The position stays in units once the table is built.
  EXPECT_EQ(t.top, 600);
  EXPECT_EQ(t.column[1].width, 1200);

  struct Case {
    int fontSize, linesPerRow, headerLines, body, headerRow;
  };
  // A header of several lines counts one font height per line.
  const Case cases[] = {{10, 2, 2, 250, 83}, {12, 3, 1, 450, 150}, {8, 1, 3, 99, 66}};
  for (const Case& c : cases) {
    PrintTableLayout u;
    TwoColumns(u, 2);
    u.fontSize = c.fontSize;
    u.linesPerRow = c.linesPerRow;
    u.headerLines = c.headerLines;
    u.bottom = 0;
    p.Page().CreateTable(u);
    ASSERT_TRUE(u.table);
    EXPECT_EQ(u.table->GetRowHeight(1), c.body) << c.fontSize;
    EXPECT_EQ(u.table->GetRowHeight(0), c.headerRow) << c.fontSize;
    EXPECT_EQ(int(u.bottom * 600 + 0.5), 600 + c.headerLines * c.headerRow + 2 * c.body);
  }
  // Without a header the band is gone.
  PrintTableLayout n;
  TwoColumns(n, 3);
  n.noHeader = 1;
  p.Page().CreateTable(n);
  EXPECT_EQ(n.headerLines, 0);
  EXPECT_DOUBLE_EQ(n.bottom, (600 + 375) / 600.0);
}

TEST_F(PrintTable, AnisotropicTablesCountInPageUnits) {
  PdfPage p(Pdf("anisotropic.pdf"), 8);
  PrintTableLayout t;
  t.Init();
  t.rows = 2;
  t.top = 100;
  t.left = 100;
  t.right = 900;
  t.headerLines = 2;
  p.Page().CreateTable(t);
  ASSERT_TRUE(t.table);
  EXPECT_EQ(t.table->GetRowHeight(1), 15);
  EXPECT_EQ(t.table->GetRowHeight(0), 10);
  EXPECT_EQ(t.bottom, 100 + 20 + 30);
}

TEST_F(PrintTable, TablesThatDoNotFitAreNotDrawn) {
  const std::string pdf = Pdf("refused.pdf");
  {
    PdfPage p(pdf);
    CPage& page = p.Page();
    page.SetRightLimitInch(4.0);
    PrintTableLayout t;
    TwoColumns(t, 2);
    t.bottom = 0;
    page.CreateTable(t);
    EXPECT_FALSE(t.table);
    EXPECT_EQ(t.bottom, 0);  // the caller's sign of failure
    page.PrintTableCell(t, 0, 0, 0, TextFlags::Left, "Nirgends");
    // A table without columns has nothing to share its width among.
    page.SetRightLimit(-1);
    PrintTableLayout none;
    TwoColumns(none, 2);
    none.equalWidths = 1;
    none.columns = 0;
    page.CreateTable(none);
    EXPECT_FALSE(none.table);
    none.columns = 26;
    page.CreateTable(none);
    EXPECT_FALSE(none.table);
  }
  EXPECT_FALSE(FindWord(PdfWords(pdf), "Nirgends"));
  EXPECT_EQ(test::MeanGray(RenderPdfPage(pdf, 50), QRect(0, 0, 400, 500)), 255);
}

TEST_F(PrintTable, EqualWidthsAndUntitledColumns) {
  const std::string pdf = Pdf("equal.pdf");
  {
    PdfPage p(pdf);
    PrintTableLayout t;
    t.Init();
    t.columns = 3;
    t.top = 600;
    t.left = 600;
    t.right = 1600;  // 1000 units: 333 each, the last takes the remainder
    t.headerFill = FillFlags::Black;
    p.Page().CreateTable(t);
    ASSERT_TRUE(t.table);
    EXPECT_EQ(t.column[0].width, 333);
    EXPECT_EQ(t.column[1].width, 333);
    EXPECT_EQ(t.column[2].width, 334);
  }
  auto words = PdfWords(pdf);
  for (const char* n : {"1", "2", "3"}) {
    int seen = 0;
    for (const auto& w : words) seen += w.text == n;
    EXPECT_EQ(seen, 1) << n;
  }
  int cols = 0;
  for (const auto& w : words) cols += w.text == "Col";
  EXPECT_EQ(cols, 3);
  // Black header band with white titles.
  QImage img = RenderPdfPage(pdf, 150);
  EXPECT_LT(test::MeanGray(img, Area(610, 610, 715, 1590, 150)), 110);
}

TEST_F(PrintTable, RulesAtEveryNthRowAndCellBoxesOnlyAtIntervalZero) {
  const std::string pdf = Pdf("rules.pdf");
  const int top = 600, left = 600, right = 3000, band = 125, row = 125;
  {
    PdfPage p(pdf);
    for (int interval : {2, 0}) {
      PrintTableLayout t;
      t.Init();
      t.rowLineInterval = interval;
      t.rows = 4;
      t.lineWidth = 3;
      t.drawFrame = 0;
      t.drawColumnLines = 0;
      t.top = interval == 2 ? top : top + 1500;
      t.left = left;
      t.right = right;
      p.Page().CreateTable(t);
      ASSERT_TRUE(t.table);
    }
  }
  const int dpi = 300;
  QImage img = RenderPdfPage(pdf, dpi);
  auto ruled = [&](int y) {
    return DarkPixels(img, Area(y - 3, left + 300, y + 3, right - 300, dpi)) > 300;
  };
  // Interval 2: rules at k = 1 and k = 3, not at k = 2; no cell boxes.
  EXPECT_TRUE(ruled(top + band + row));
  EXPECT_FALSE(ruled(top + band + 2 * row));
  EXPECT_TRUE(ruled(top + band + 3 * row));
  const int middle = left + (right - left) / 2;
  EXPECT_EQ(
      DarkPixels(img, Area(top + band + 20, middle - 10, top + band + row - 20, middle + 10, dpi)),
      0);
  // Interval 0: every position and a box round every cell, so the column border shows.
  const int top0 = top + 1500;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(ruled(top0 + band + k * row)) << k;
  EXPECT_GT(DarkPixels(
                img, Area(top0 + band + 20, middle - 10, top0 + band + row - 20, middle + 10, dpi)),
            10);
}

TEST_F(PrintTable, CellsSizesAndBounds) {
  const std::string pdf = Pdf("cells.pdf");
  {
    PdfPage p(pdf);
    CPage& page = p.Page();
    PrintTableLayout ruled;
    TwoColumns(ruled, 2);
    page.CreateTable(ruled);
    page.PrintTableCell(ruled, 0, 0, 0, TextFlags::Left, "Klein");
    page.PrintTableCell(ruled, 1, 0, 14, TextFlags::Left, "Gedeckelt");  // lowered to 10
    page.PrintTableCell(ruled, 1, 1, 0, TextFlags::Right, "%s %%", "7");
    page.PrintTableCell(ruled, 2, 0, 0, TextFlags::Left, "Jenseits");  // row 2 of 2
    EXPECT_EQ(page.SaveDepth(), 0u);

    PrintTableLayout multi;
    TwoColumns(multi, 2);
    multi.top = 4.0;
    multi.bottom = 0;
    multi.multiLineCells = 1;
    multi.noHeader = 1;
    multi.rowLineInterval = 1;  // at interval 0 every cell would get its box
    multi.linesPerRow = 3;
    page.CreateTable(multi);
    page.PrintTableCell(multi, 0, 0, 14, TextFlags::Left, "Gross");
    page.PrintTableCell(multi, 0, 1, 0, TextFlags::Left,
                        "ein langer Text der umbricht und umbricht");
    page.PrintTableCell(multi, 5, 1, 0, TextFlags::Left, "Weiterunten");  // no row bound
  }
  auto words = PdfWords(pdf);
  auto klein = FindWord(words, "Klein"), capped = FindWord(words, "Gedeckelt"),
       gross = FindWord(words, "Gross"), percent = FindWord(words, "%");
  ASSERT_TRUE(klein && capped && gross && percent && FindWord(words, "7"));
  EXPECT_NEAR(capped->yMax - capped->yMin, klein->yMax - klein->yMin, 0.2);
  EXPECT_GT(gross->yMax - gross->yMin, (klein->yMax - klein->yMin) * 1.3);
  EXPECT_FALSE(FindWord(words, "Jenseits"));
  EXPECT_TRUE(FindWord(words, "Weiterunten"));
  // Cell (0, 0): inset by 2 units, below the 125-unit header band.
  EXPECT_NEAR(klein->xMin, Pt(600 + 2 + kOffset), 0.6);
  EXPECT_GT(klein->yMin, Pt(600 + 125));
  EXPECT_LT(klein->yMax, Pt(600 + 250));
  // Right-aligned in column 1, which ends at the table's right.
  EXPECT_NEAR(percent->xMax, Pt(3000 - 2 + kOffset), 1.0);
  // The multi-line cell wraps inside its 2-inch column.
  auto ein = FindWord(words, "ein");
  int lines = 0;
  for (const auto& w : words) lines += w.text == "umbricht";
  ASSERT_TRUE(ein);
  EXPECT_EQ(lines, 2);
  for (const auto& w : words)
    if (w.text == "umbricht") EXPECT_LT(w.xMax, Pt(3000 + kOffset));
  // Multi-line tables draw neither frame nor rules.
  QImage img = RenderPdfPage(pdf, 150);
  for (int y : {2400, 2400 + 375, 2400 + 750})
    EXPECT_EQ(DarkPixels(img, Area(y - 5, 600 - 5, y + 5, 3000 + 5, 150)), 0) << y;
  EXPECT_EQ(DarkPixels(img, Area(2400 + 400, 600 - 5, 2400 + 700, 600 + 5, 150)), 0);
}

}  // namespace
}  // namespace kalvo
