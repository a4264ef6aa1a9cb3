// Units, modes, limits, the centring offset and the save stack of the page engine.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/PrintGeometry.h"
#include "printing/CPage.h"

namespace kalvo {
namespace {

// A small image that reports the resolution of a printer; the page rectangle is given apart.
struct Surface {
  // Qt stores resolution in dots per metre, so dpi is divided by 0.0254 and rounded by adding 0.5:
  // 600 dpi becomes 23622. The 16 by 16 image only carries this resolution; no test here reads its
  // pixels.
  explicit Surface(int dpi, int orientation = 0) : image(16, 16, QImage::Format_RGB32) {
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    // Painting must have begun before the device is built on the painter, hence the pointer that
    // is filled last.
    painter.begin(&image);
    device = std::make_unique<PageDevice>(painter, PageCalls::Honoured, orientation);
  }
  // Painting ends before the members go. They are then destroyed in reverse order of declaration,
  // so the image outlives both the device and the painter that refer to it.
  ~Surface() { painter.end(); }
  QImage image;
  QPainter painter;
  std::unique_ptr<PageDevice> device;
};

// At 600 dpi a mode 1 unit is one device pixel, so an inch is 600 units on both axes.
TEST(CPageGeometry, InchesAndUnitsInBothModes) {
  Surface s(600);
  CPage text(PageRect{0, 0, 4800, 6600}, *s.device, 1);
  EXPECT_EQ(text.InchesToUnits(1.0, Axis::Horizontal), 600);
  EXPECT_EQ(text.InchesToUnits(0.5, Axis::Vertical), 300);
  EXPECT_EQ(text.InchesToUnits(0.0, Axis::Vertical), 0);
  // Negative lengths give 0 in both directions of the conversion instead of a negative position.
  EXPECT_EQ(text.InchesToUnits(-2.0, Axis::Horizontal), 0);
  // 30 mm are 1.1811 inches, or 708.66 units; the fraction is cut off, not rounded.
  EXPECT_EQ(text.InchesToUnits(TenthMmToInch(300), Axis::Horizontal), 708);  // 30 mm
  EXPECT_DOUBLE_EQ(text.UnitsToInches(300, Axis::Horizontal), 0.5);
  EXPECT_DOUBLE_EQ(text.UnitsToInches(0, Axis::Vertical), 0.0);
  EXPECT_DOUBLE_EQ(text.UnitsToInches(-7, Axis::Vertical), 0.0);
  EXPECT_DOUBLE_EQ(text.PageWidthInches(), 8.0);
  EXPECT_DOUBLE_EQ(text.PageHeightInches(), 11.0);

  double top = 1.0, left = 0.5, bottom = 2.0, right = 1.5;
  // The four doubles are converted in place: they hold inches before the call and whole units
  // after it, so a second call would scale them again.
  text.RectToUnits(top, left, bottom, right);
  EXPECT_EQ(top, 600);
  EXPECT_EQ(left, 300);
  EXPECT_EQ(bottom, 1200);
  EXPECT_EQ(right, 900);
}

// Mode 8 maps the page to 1000 by 1000 units whatever its size, so a unit is wider or narrower
// depending on the axis and the axis argument matters.
TEST(CPageGeometry, AnisotropicModeCountsThousandthsOfThePage) {
  Surface s(600);
  {
    CPage page(PageRect{0, 0, 4800, 6600}, *s.device, 8);
    EXPECT_EQ(s.device->MapMode(), kMapAnisotropic);
    EXPECT_EQ(page.Mode(), 8);
    EXPECT_EQ(page.Context().pageWidth, 1000);
    EXPECT_EQ(page.Context().pageHeight, 1000);
    EXPECT_EQ(page.Context().right, 1000);
    EXPECT_EQ(page.InchesToUnits(1.0, Axis::Horizontal), 125);  // 1 of 8 inches
    // 1000 / 11 is 90.9, cut to 90.
    EXPECT_EQ(page.InchesToUnits(1.0, Axis::Vertical), 90);     // 1 of 11 inches, truncated
    EXPECT_DOUBLE_EQ(page.UnitsToInches(125, Axis::Horizontal), 1.0);
    // The middle of the 1000-unit page lands on the middle of the 4800 by 6600 rectangle.
    DevicePoint p = s.device->LogicalToDevice(500, 500);
    EXPECT_EQ(p.x, 2400);
    EXPECT_EQ(p.y, 3300);
  }
  // The map mode belongs to the shared device, not to the page. A new mode 1 page must set it
  // back, or it would inherit the thousandths of the page before it.
  CPage next(PageRect{0, 0, 4800, 6600}, *s.device, 1);
  EXPECT_EQ(s.device->MapMode(), kMapText);
}

TEST(CPageGeometry, AnyOtherModeIsModeOne) {
  Surface s(600);
  for (int mode : {0, 2, 7, 9, -1}) {
    CPage page(PageRect{0, 0, 4800, 6600}, *s.device, mode);
    EXPECT_EQ(page.Mode(), 1) << mode;
    EXPECT_EQ(page.Context().right, 4800) << mode;
    EXPECT_EQ(page.InchesToUnits(1.0, Axis::Horizontal), 600) << mode;
  }
}

TEST(CPageGeometry, CentringOffsetByOrientationAndWidth) {
  struct Case {
    int orientation;
    double widthInches;
    int offset;
  };
  const Case cases[] = {
      {0, 9.0, 300},                  // portrait wider than 8.0: half the excess
      {0, 8.0, 0},                    // exactly 8.0 is not wider
      {0, 7.9, 0},   {2, 11.5, 300},  // landscape: half of what exceeds 10.5
      {2, 10.8, 0},                   // landscape at or below 10.9: no offset at all
      {2, 10.9, 0},  {2, 9.0, 0},
  };
  for (const Case& c : cases) {
    Surface s(600, c.orientation);
    CPage page(PageRect{0, 0, int(c.widthInches * 600), 6600}, *s.device, 1);
    EXPECT_EQ(page.GetPrinterOrientation(), c.orientation);
    EXPECT_EQ(page.Context().horizontalOffset, c.offset)
        << "orientation " << c.orientation << " width " << c.widthInches;
  }
  // The PDF surface (8.26 inches, no printer) is shifted by half of 0.26 inches.
  Surface pdf(600);
  // 4958 - 4800 is 158 units beyond 8 inches, and half of that is 79.
  CPage page(PageRect{0, 0, 4958, 7017}, *pdf.device, 1);
  EXPECT_EQ(page.Context().horizontalOffset, 79);
}

// These values hold before anything is printed. The bottom limit comes from the page rectangle,
// and the text height starts at 10 until a drawn text replaces it.
TEST(CPageGeometry, DefaultsOfANewPage) {
  Surface s(600);
  CPage page(PageRect{0, 0, 4800, 6600}, *s.device, 1);
  const PrintContext& c = page.Context();
  EXPECT_EQ(c.faceName, "Times New Roman");
  EXPECT_EQ(c.pointSize, 10);
  EXPECT_EQ(c.textFlags, 0x420u);
  EXPECT_EQ(c.fillFlags, 0u);
  EXPECT_EQ(c.lineFlags, 0u);
  EXPECT_EQ(c.textHeight, 10);
  EXPECT_EQ(c.bottom, 6600);
  EXPECT_EQ(page.LastRight(), 0);
  EXPECT_EQ(page.SaveDepth(), 0u);
}

TEST(CPageGeometry, LimitsAndSettingsReturnThePreviousValue) {
  Surface s(600);
  CPage page(PageRect{0, 0, 4800, 6600}, *s.device, 1);
  struct Case {
    int value;
    int expectRight;
  };
  // 0 and negatives other than -1 change nothing; -1 goes back to the page edge.
  const Case cases[] = {{3000, 3000}, {0, 3000}, {-5, 3000}, {-1, 4800}, {1200, 1200}};
  // Each call must return the limit left by the one before, so the expected value is carried
  // along, starting at the page edge.
  int previous = 4800;
  for (const Case& c : cases) {
    EXPECT_EQ(page.SetRightLimit(c.value), previous) << c.value;
    EXPECT_EQ(page.Context().right, c.expectRight) << c.value;
    previous = c.expectRight;
  }
  // The refused 0 still reports the current limit, and the next call shows that it was left alone.
  EXPECT_EQ(page.SetBottomLimit(0), 6600);
  EXPECT_EQ(page.SetBottomLimit(5000), 6600);
  EXPECT_EQ(page.SetBottomLimit(-1), 5000);
  EXPECT_EQ(page.Context().bottom, 6600);
  // The inch variants also return the previous limit, in inches: the loop left 1200 units, which
  // is 2.0.
  EXPECT_DOUBLE_EQ(page.SetRightLimitInch(5.0), 2.0);
  EXPECT_EQ(page.Context().right, 3000);
  EXPECT_DOUBLE_EQ(page.SetBottomLimitInch(-1.0), 11.0);

  EXPECT_DOUBLE_EQ(page.SetLineSpacing(1.5), 1.0);
  // 0 and -1 are ignored. The proof is the next call, which still reports 1.5.
  EXPECT_DOUBLE_EQ(page.SetLineSpacing(0), 1.5);
  EXPECT_DOUBLE_EQ(page.SetLineSpacing(-1), 1.5);
  EXPECT_EQ(page.SetFontName("Arial"), "Times New Roman");
  // An empty face name is ignored too, unlike a point size of 0 below.
  EXPECT_EQ(page.SetFontName(""), "Arial");
  EXPECT_EQ(page.Context().faceName, "Arial");
  EXPECT_EQ(page.SetPointSize(12), 10);
  EXPECT_EQ(page.SetPointSize(0), 12);  // set unconditionally
  EXPECT_EQ(page.SetTextColor(MakeRgb(255, 0, 0)), kBlack);
  EXPECT_EQ(page.SetTextColor(kBlack), MakeRgb(255, 0, 0));
}

// Saves nest and come back last in, first out. The first holds Arial, 10 points and the limit
// 4800; the second Courier New, 20 points and the limit 100.
TEST(CPageGeometry, SaveStackRestoresTheWholeContext) {
  Surface s(600);
  CPage page(PageRect{0, 0, 4800, 6600}, *s.device, 1);
  page.RestoreContext();  // an empty stack does nothing
  EXPECT_EQ(page.Context().pointSize, 10);
  page.SetFontName("Arial");
  page.SaveContext();
  page.SetFontName("Courier New");
  page.SetPointSize(20);
  page.SetRightLimit(100);
  page.SaveContext();
  // This size is not saved, so the restore drops it and brings back 20.
  page.SetPointSize(30);
  EXPECT_EQ(page.SaveDepth(), 2u);
  page.RestoreContext();
  EXPECT_EQ(page.Context().pointSize, 20);
  EXPECT_EQ(page.Context().faceName, "Courier New");
  page.RestoreContext();
  EXPECT_EQ(page.Context().pointSize, 10);
  EXPECT_EQ(page.Context().faceName, "Arial");
  EXPECT_EQ(page.Context().right, 4800);
  // Deeper than the callers ever nest still comes back in order.
  for (int i = 0; i < 15; ++i) {
    // Sizes 1 to 15 go on the stack one by one and must come off as 15 down to 1.
    page.SetPointSize(i + 1);
    page.SaveContext();
  }
  for (int i = 14; i >= 0; --i) {
    page.RestoreContext();
    EXPECT_EQ(page.Context().pointSize, i + 1);
  }
}

TEST(CPageGeometry, RegionsAreClampedOrRefused) {
  Surface s(600);
  CPage page(PageRect{0, 0, 4800, 6600}, *s.device, 1);
  page.SetBottomLimit(6000);
  page.SetRightLimit(4000);
  // Two different checks apply: 6500 and 4500 lie inside the page of 6600 by 4800 but beyond the
  // limits, so the edges are lowered rather than the region refused.
  CPrintRegion* r = page.CreateRegion(100, 200, 6500, 4500, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_bottom, 6000);  // inside the page but below the limit: lowered
  EXPECT_EQ(r->m_right, 4000);
  // The origin for texts lies one unit inside the region's top left corner.
  EXPECT_EQ(r->m_originTop, 101);
  EXPECT_EQ(r->m_originLeft, 201);
  // A negative edge, or one a single unit past the page itself, gives null, so callers have to
  // test the result.
  EXPECT_EQ(page.CreateRegion(-1, 0, 100, 100, 0), nullptr);
  EXPECT_EQ(page.CreateRegion(0, -1, 100, 100, 0), nullptr);
  EXPECT_EQ(page.CreateRegion(0, 0, 6601, 100, 0), nullptr);
  EXPECT_EQ(page.CreateRegion(0, 0, 100, 4801, 0), nullptr);
  // Inches are converted first and then follow the same path: 0.5 * 600 = 300. These edges are
  // within the limits and stay as asked.
  CPrintRegion* inch = page.CreateRegionInch(0.5, 0.25, 2.0, 3.0, 0);
  ASSERT_NE(inch, nullptr);
  EXPECT_EQ(inch->m_top, 300);
  EXPECT_EQ(inch->m_left, 150);
  EXPECT_EQ(inch->m_bottom, 1200);
  EXPECT_EQ(inch->m_right, 1800);
}

}  // namespace
}  // namespace kalvo
