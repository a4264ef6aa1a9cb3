// Lines, boxes, shades, regions and check boxes of the page engine, read back as pixels.
#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "printing/CPage.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::DarkPixels;
using test::FindWord;
using test::MeanGray;
using test::PdfPage;
using test::PdfWords;
using test::Pt;
using test::RenderPdfPage;

constexpr int kOffset = 79;  // centring offset of the 8.26-inch PDF sheet

// Page units (600 dpi, before the offset) to a pixel rectangle at dpi.
QRect Area(int top, int left, int bottom, int right, int dpi, bool shifted = true) {
  int dx = shifted ? kOffset : 0;
  int l = test::Px(left + dx, dpi), t = test::Px(top, dpi);
  return QRect(l, t, test::Px(right + dx, dpi) - l, test::Px(bottom, dpi) - t);
}

// The inside of a box, clear of its outline.
QRect Inner(int top, int left, int bottom, int right, int dpi) {
  return Area(top, left, bottom, right, dpi).adjusted(4, 4, -4, -4);
}

class CPageDrawing : public test::KalvoTest {
 protected:
  std::string Pdf(const char* name) { return Dir().File(name); }
};

TEST_F(CPageDrawing, BoxesFillWithTheStockShades) {
  const std::string pdf = Pdf("shades.pdf");
  struct Case {
    unsigned fill;
    double gray;
  };
  const Case cases[] = {{0, 255}, {1, 128}, {2, 192}, {4, 64}, {8, 0}, {3, 128}, {12, 64}};
  {
    PdfPage p(pdf);
    int top = 600;
    for (const Case& c : cases) {
      p.Page().DrawBox(top, 600, top + 300, 2400, 2, c.fill, 0);
      top += 400;
    }
    EXPECT_EQ(p.Page().Context().fillFlags, 0u);  // the box leaves the context as it was
  }
  const int dpi = 100;
  QImage img = RenderPdfPage(pdf, dpi);
  int top = 600;
  for (const Case& c : cases) {
    EXPECT_NEAR(MeanGray(img, Inner(top, 600, top + 300, 2400, dpi)), c.gray, 3) << c.fill;
    // Every box has its outline, hollow ones too.
    EXPECT_GT(DarkPixels(img, Area(top - 10, 590, top + 10, 2410, dpi)), 100) << c.fill;
    top += 400;
  }
}

TEST_F(CPageDrawing, LineStylesAndWidths) {
  const std::string pdf = Pdf("lines.pdf");
  struct Case {
    unsigned flags;
    int width;
    double minShare, maxShare;  // of the line's pixels that are dark
  };
  const Case cases[] = {
      {0, 1, 0.95, 1.0},                                       // solid
      {LineFlags::Dashed, 1, 0.65, 0.85},                      // 18 on, 6 off
      {LineFlags::Dotted, 1, 0.4, 0.6},                        // 3 on, 3 off
      {LineFlags::DashDot, 1, 0.45, 0.7},                      // 9, 6, 3, 6
      {LineFlags::Dashed | LineFlags::Dotted, 1, 0.65, 0.85},  // dashed is tested first
      {LineFlags::Dashed, 6, 0.95, 1.0},                       // wide pens are solid
  };
  {
    PdfPage p(pdf);
    int y = 600;
    for (const Case& c : cases) {
      p.Page().DrawLine(y, 600, y, 3600, c.width, c.flags);
      y += 300;
    }
  }
  const int dpi = 600;
  QImage img = RenderPdfPage(pdf, dpi);
  int y = 600;
  for (const Case& c : cases) {
    // Count the columns of the line that hold a dark pixel.
    int dark = 0;
    for (int x = 600 + kOffset + 50; x < 3600 + kOffset - 50; ++x)
      dark += DarkPixels(img, QRect(x, y - 4, 1, 9), 160) > 0;
    double share = dark / 2900.0;
    EXPECT_GE(share, c.minShare) << c.flags << "/" << c.width;
    EXPECT_LE(share, c.maxShare) << c.flags << "/" << c.width;
    y += 300;
  }
}

TEST_F(CPageDrawing, DarkRegionsDrawWhiteLightOnesKeepTheColour) {
  const std::string pdf = Pdf("regions.pdf");
  {
    PdfPage p(pdf);
    CPage& page = p.Page();
    int top = 600;
    for (unsigned fill : {8u, 4u, 2u, 1u}) {
      CPrintRegion* r = page.CreateRegion(top, 600, top + 600, 3000, fill);
      ASSERT_NE(r, nullptr);
      page.DrawRegionLine(r, 300, 100, 300, 2200, 8, 0);
      page.PrintRegionBox(r, 50, 100, 250, 2200, TextFlags::Left, 12,
                          "Region" + std::to_string(fill));
      top += 800;
    }
    EXPECT_EQ(page.Device().TextColor(), kBlack);  // restored after each
  }
  const int dpi = 100;
  QImage img = RenderPdfPage(pdf, dpi);
  auto words = PdfWords(pdf);
  struct Case {
    unsigned fill;
    int background;
    bool white;
  };
  const Case cases[] = {{8, 0, true}, {4, 64, true}, {2, 192, false}, {1, 128, false}};
  int top = 600;
  for (const Case& c : cases) {
    EXPECT_TRUE(FindWord(words, "Region" + std::to_string(c.fill)));
    const QRect line = Area(top + 1 + 300 - 3, 601 + 300, top + 1 + 300 + 3, 601 + 1900, dpi);
    const double g = MeanGray(img, line);
    if (c.white)
      EXPECT_GT(g, 200) << c.fill;
    else
      EXPECT_LT(g, 60) << c.fill;
    EXPECT_NEAR(MeanGray(img, Inner(top + 420, 700, top + 580, 2900, dpi)), c.background, 4)
        << c.fill;
    top += 800;
  }
}

TEST_F(CPageDrawing, RegionPositionsCountFromTheOriginAndStayInside) {
  const std::string pdf = Pdf("placement.pdf");
  int next = 0, nextInch = 0;
  {
    PdfPage p(pdf);
    CPage& page = p.Page();
    CPrintRegion* r = page.CreateRegion(1000, 1000, 3000, 3000, 0);
    ASSERT_NE(r, nullptr);
    // Right edge far outside the region: the text ends at the region's right.
    page.PrintRegionBox(r, 0, 0, 200, 9000, TextFlags::Right, 10, "Randrechts");
    next = page.PrintRegionFormat(r, 300, 50, TextFlags::Left, 10, "Zeile%d", 1);
    nextInch = int(page.PrintRegionFormatInch(r, 1.0, 0.0, TextFlags::Left, 10, "Zoll") * 600);
    // A box below the region's bottom is pushed up onto it: nothing visible remains.
    page.PrintRegionBox(r, 2500, 0, 2700, 1000, TextFlags::Left, 10, "Unterhalb");
    r->DrawFrame();
  }
  auto words = PdfWords(pdf);
  auto rand = FindWord(words, "Randrechts"), zeile = FindWord(words, "Zeile1"),
       zoll = FindWord(words, "Zoll");
  ASSERT_TRUE(rand && zeile && zoll);
  EXPECT_NEAR(rand->xMax, Pt(3000 + kOffset), 1.0);
  EXPECT_NEAR(zeile->xMin, Pt(1001 + 50 + kOffset), 0.6);
  EXPECT_GE(zeile->yMin, Pt(1001 + 300) - 0.5);
  EXPECT_GT(next, 300);
  EXPECT_LT(next, 400);
  EXPECT_NEAR(zoll->yMin, Pt(1001 + 600), 3);
  EXPECT_NEAR(nextInch, 600 + (next - 300), 2);
  EXPECT_FALSE(FindWord(words, "Unterhalb"));
  QImage img = RenderPdfPage(pdf, 100);
  EXPECT_GT(DarkPixels(img, Area(990, 1200, 1010, 2800, 100)), 50);  // frame
}

TEST_F(CPageDrawing, TitleBandsMoveTheOrigin) {
  PdfPage p(Pdf("title.pdf"));
  CPage& page = p.Page();
  CPrintRegion* r = page.CreateRegion(1000, 600, 3000, 3000, 0);
  ASSERT_NE(r, nullptr);
  r->PrintTitle("Titel", 12, TextFlags::Center, 0);
  EXPECT_EQ(r->m_originTop, 1000 + 200 + 1);  // two lines of 12 points
  EXPECT_EQ(page.Context().pointSize, 10);
}

TEST_F(CPageDrawing, CheckBoxes) {
  const std::string pdf = Pdf("checks.pdf");
  const int side = 166;  // 20 points at 600 dpi
  int labelRight = 0;
  {
    PdfPage p(pdf);
    CPage& page = p.Page();
    page.DrawCheckBox("Leer", false, 600, 600, 20, false, 2, 0, TextFlags::Left);
    page.DrawCheckBox("Kreuz", true, 1000, 600, 20, false, 2, 0, TextFlags::Left);
    page.DrawCheckBox("Voll", true, 1400, 600, 20, false, 2, FillFlags::Black, TextFlags::Left);
    page.DrawCheckBox("Vorne 100%", true, 1800, 600, 20, true, 2, 0, TextFlags::Left);
    labelRight = page.LastRight() + page.PageTextMetrics().maxCharWidth;
    CPrintRegion* r = page.CreateRegion(2400, 600, 3400, 3000, FillFlags::Black);
    page.DrawRegionCheckBox(r, "Weiss", true, 100, 100, 20, false, 2, 0, TextFlags::Left);
    EXPECT_EQ(page.Device().TextColor(), kBlack);
    EXPECT_EQ(page.SaveDepth(), 0u);
  }
  auto words = PdfWords(pdf);
  auto leer = FindWord(words, "Leer"), vorne = FindWord(words, "Vorne");
  ASSERT_TRUE(leer && vorne && FindWord(words, "100%") && FindWord(words, "Weiss"));
  EXPECT_NEAR(leer->xMin, Pt(600 + 2 * side + kOffset), 0.6);  // label after twice the side
  EXPECT_NEAR(vorne->xMin, Pt(600 + kOffset), 0.6);

  const int dpi = 300;
  QImage img = RenderPdfPage(pdf, dpi);
  auto centre = [&](int row, int left) {
    return Area(row + side / 2 - 6, left + side / 2 - 6, row + side / 2 + 6, left + side / 2 + 6,
                dpi);
  };
  auto inner = [&](int row, int left) { return Inner(row, left, row + side, left + side, dpi); };
  EXPECT_EQ(DarkPixels(img, centre(600, 600)), 0);                       // empty box
  EXPECT_GT(DarkPixels(img, Area(595, 600, 605, 600 + side, dpi)), 10);  // its top edge
  EXPECT_GT(DarkPixels(img, centre(1000, 600)), 4);  // the cross meets in the centre
  EXPECT_LT(MeanGray(img, inner(1000, 600)), 250);   // thin diagonals, no fill
  EXPECT_GT(MeanGray(img, inner(1000, 600)), 200);
  EXPECT_LT(MeanGray(img, inner(1400, 600)), 20);           // filled black
  EXPECT_GT(DarkPixels(img, centre(1800, labelRight)), 4);  // box after the label
  // In the black region the cross is white.
  EXPECT_GT(MeanGray(img, centre(2401 + 100, 601 + 100)), 60);
  EXPECT_LT(MeanGray(img, Area(2401 + 100 + side / 2 - 6, 601 + 100 + side + 10,
                               2401 + 100 + side / 2 + 6, 601 + 100 + side + 30, dpi)),
            5);
}

}  // namespace
}  // namespace kalvo
