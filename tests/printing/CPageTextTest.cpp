// Row and box texts of the page engine, drawn into a real PDF and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "PdfProbe.h"
#include "printing/CPage.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::FindWord;
using test::PdfPage;
using test::PdfWords;
using test::Pt;

// The PDF surface is 8.26 inches wide: everything drawn moves right by 79 units.
constexpr int kOffset = 79;

// Expected line heights are measured apart from the page, with the same font at 600 dpi on the PDF
// writer, so the tests do not compare the page's result with itself.
class CPageText : public test::KalvoTest {
 protected:
  std::string Pdf(const char* name) { return Dir().File(name); }
  static int LineHeight(PdfPage& p, const char* face, int size) {
    return MeasureTextMetrics(CPrinter::MakeFont(face, size, 0, 600), &p.Writer()).height;
  }
};

// A row text returns the bottom of what it drew, which the caller passes on as the next row.
TEST_F(CPageText, RowsFollowEachOtherAtTheDrawnBottom) {
  const std::string pdf = Pdf("rows.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  const int lh = LineHeight(p, "Times New Roman", 10);
  EXPECT_GT(lh, 80);  // about 1.1 em of 83 pixels
  int r1 = page.PrintFormat(600, 600, "Erste %s", "Zeile");
  EXPECT_EQ(r1, 600 + lh);
  // The context's text height follows the last drawn text.
  EXPECT_EQ(page.Context().textHeight, lh);
  int r2 = page.PrintFormat(r1, 600, "Zweite %d", 2);
  EXPECT_EQ(r2, r1 + lh);
  // An empty text draws nothing and gives the bottom of the previous text.
  EXPECT_EQ(page.Print("", 600), r2);
  // The page object is still in scope here, so the PDF has to be finished explicitly before it is
  // read back. Tests that put the page in an inner block leave this to its destructor.
  p.Finish();

  auto words = PdfWords(pdf);
  auto first = FindWord(words, "Erste");
  auto second = FindWord(words, "Zweite");
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->xMin, Pt(600 + kOffset), 0.6);
  EXPECT_GE(first->yMin, Pt(600) - 0.5);
  EXPECT_LE(first->yMax, Pt(600 + lh) + 0.5);
  // The rows are exactly one line height apart in the file as well, with no gap added at the
  // default spacing of 1.0.
  EXPECT_NEAR(second->yMin - first->yMin, Pt(lh), 0.3);
  EXPECT_TRUE(FindWord(words, "Zeile") && FindWord(words, "2"));
}

// Column -1 means "where the last text ended". The advancing variants do the same for the caller
// by writing the new right edge into the column variable.
TEST_F(CPageText, ContinuingAtTheLastRightEdgeLeavesNoGap) {
  const std::string pdf = Pdf("continue.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  int row = page.PrintFormat(1000, 600, "Anfang");
  // Taken before the next print, which moves the last right edge.
  const int right = page.LastRight();
  EXPECT_GT(right, 600);
  page.Print("Fortsetzung", -1);
  EXPECT_EQ(page.Context().drawnLeft, right);
  int column = 600;
  // The column is read as the start, 600, and overwritten with the right edge. The keep value for
  // the flags and the size 0 leave the current style in use.
  page.PrintFormatAdvance(row, &column, kKeepFlags, 0, "%s", "Wert");
  EXPECT_EQ(column, page.LastRight());
  EXPECT_GT(column, 700);
  double columnInch = 1.0;
  // Here the column goes in and comes out in inches: the unit edge is converted back before it is
  // stored.
  page.PrintFormatAdvanceInch(3.0, &columnInch, kKeepFlags, 0, "Zoll");
  EXPECT_NEAR(columnInch, page.UnitsToInches(page.LastRight(), Axis::Horizontal), 1e-9);
  EXPECT_DOUBLE_EQ(page.GetNextColumn(false, false), page.LastRight());
  // The second argument adds the widest character of the current font as a gap between columns.
  EXPECT_EQ(page.GetNextColumn(false, true),
            page.LastRight() + page.PageTextMetrics().maxCharWidth);
  EXPECT_GT(page.PageTextMetrics().maxCharWidth, 0);
  p.Finish();

  auto words = PdfWords(pdf);
  // Drawn edge to edge, the two texts read as one word.
  EXPECT_TRUE(FindWord(words, "AnfangFortsetzung")) << test::PdfText(pdf);
  auto wert = FindWord(words, "Wert");
  ASSERT_TRUE(wert);
  EXPECT_NEAR(wert->xMin, Pt(600 + kOffset), 0.6);
  // Columns handed back to the caller do not contain the centring offset; it is added when
  // drawing. Adding it to a returned column would shift the next text twice.
  EXPECT_NEAR(wert->xMax, Pt(column + kOffset), 1.0);
}

// A styled row text writes its flags and size into the context, so later rows inherit them. A box
// text saves the context, draws, and restores it.
TEST_F(CPageText, RowTextsKeepTheirStyleBoxTextsDoNot) {
  const std::string pdf = Pdf("style.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  page.PrintFormatStyled(600, 600, TextFlags::Bold, 14, "Fett");
  EXPECT_EQ(page.Context().pointSize, 14);
  // The given flags replace the default ones instead of being combined with them.
  EXPECT_EQ(page.Context().textFlags, TextFlags::Bold);
  page.PrintFormat(900, 600, "Weiter");  // current flags and size
  EXPECT_EQ(page.Context().pointSize, 14);
  page.PrintBox(1200, 600, 1400, 3000, TextFlags::Italic, 20, "Kasten");
  EXPECT_EQ(page.Context().pointSize, 14);
  EXPECT_EQ(page.Context().textFlags, TextFlags::Bold);
  // The save made for the box is also taken off the stack again.
  EXPECT_EQ(page.SaveDepth(), 0u);
  p.Finish();
  auto words = PdfWords(pdf);
  auto fett = FindWord(words, "Fett"), weiter = FindWord(words, "Weiter"),
       kasten = FindWord(words, "Kasten");
  ASSERT_TRUE(fett && weiter && kasten);
  EXPECT_NEAR(fett->yMax - fett->yMin, weiter->yMax - weiter->yMin, 0.2);
  // 20 points against 14 is a ratio of about 1.43, so 1.3 leaves room for rounding while still
  // proving that the box used its own size.
  EXPECT_GT(kasten->yMax - kasten->yMin, (fett->yMax - fett->yMin) * 1.3);
}

TEST_F(CPageText, LineSpacingAddsToTheNextRow) {
  PdfPage p(Pdf("spacing.pdf"));
  CPage& page = p.Page();
  // The plain height has to be measured while the spacing is still 1.0, as it is the base for both
  // checks below.
  const int plain = page.PrintFormat(600, 600, "Eins") - 600;
  page.SetLineSpacing(1.5);
  // 10 points are 83 units at 600 dpi; half of that is added.
  EXPECT_EQ(page.PrintFormat(1000, 600, "Zwei") - 1000, plain + 41);
  // The inch variant takes and returns inches: row 3.0 is 1800 units, and the same 41 units are
  // added.
  EXPECT_NEAR(page.PrintFormatInch(3.0, 1.0, "Drei"),
              page.UnitsToInches(1800 + plain + 41, Axis::Vertical), 1e-9);
}

// A text that starts one unit past a limit is dropped and its row comes back unchanged, so a
// caller's row does not advance past text that is not there.
TEST_F(CPageText, TextsBeyondTheLimitsAreNotPrinted) {
  const std::string pdf = Pdf("limits.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  page.SetRightLimit(3000);
  page.SetBottomLimit(5000);
  EXPECT_EQ(page.PrintFormat(600, 3001, "Rechtsdraussen"), 600);
  EXPECT_EQ(page.PrintFormat(5001, 600, "Untendraussen"), 5001);
  page.SetLineSpacing(2.0);
  // The spacing share is added even when nothing is drawn: (2.0 - 1) * 83 units, but no line
  // height.
  EXPECT_EQ(page.PrintFormat(700, 3500, "Auchnicht"), 700 + 83);
  // Boxes are tested by their left and top edges in the same way.
  page.PrintBox(600, 3001, 800, 4000, 0, 10, "Kastennicht");
  page.PrintBox(5001, 600, 5200, 2000, 0, 10, "Kastenunten");
  // A text inside the limits still prints, so the missing words are due to the limits and not to
  // an empty page.
  page.PrintFormat(600, 600, "Sichtbar");
  p.Finish();
  auto words = PdfWords(pdf);
  EXPECT_TRUE(FindWord(words, "Sichtbar"));
  for (const char* hidden :
       {"Rechtsdraussen", "Untendraussen", "Auchnicht", "Kastennicht", "Kastenunten"})
    EXPECT_FALSE(FindWord(words, hidden)) << hidden;
}

TEST_F(CPageText, ValueTextsNeedAFormatter) {
  const std::string pdf = Pdf("values.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  const double amount = 12.5;
  // Without a formatter the result is 0 and not the row passed in, so it cannot be used as the
  // next row.
  EXPECT_EQ(page.PrintValue(600, 600, &amount), 0);
  page.PrintBoxValue(900, 600, 1100, 3000, 0, 10, &amount);
  // The value arrives as an untyped pointer. The formatter must cast it to the type the caller
  // passed, here a double: 12.5 * 100 gives "Betrag:1250".
  page.SetValueFormatter([](const void* v) {
    return "Betrag:" + std::to_string(int(*static_cast<const double*>(v) * 100));
  });
  EXPECT_GT(page.PrintValue(1200, 600, &amount), 1200);
  page.PrintBoxValue(1500, 600, 1700, 3000, TextFlags::Bold, 12, &amount);
  p.Finish();
  auto words = PdfWords(pdf);
  int found = 0;
  for (const auto& w : words) found += w.text == "Betrag:1250";
  // Two matches stand for the row and the box printed after the formatter was set; a higher count
  // would mean that an earlier call had drawn something.
  EXPECT_EQ(found, 2);
}

TEST_F(CPageText, BoxAlignmentWrappingAndCentring) {
  const std::string pdf = Pdf("boxes.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  page.PrintBox(600, 600, 800, 3000, TextFlags::Right, 10, "Rechts");
  // With both flags set, centring wins over right alignment: the middle is (600 + 3000) / 2 =
  // 1800.
  page.PrintBox(900, 600, 1100, 3000, TextFlags::Center | TextFlags::Right, 10, "Mitte");
  // This box is 800 units wide, too narrow for the three words on one line, so the last one moves
  // down and starts at the left edge again.
  page.PrintBox(1200, 600, 1800, 1400, TextFlags::Left, 10, "Umbruch zwischen Woertern");
  // Vertical centring is asked for together with a single line; the text's middle is expected at
  // (2000 + 2600) / 2 = 2300.
  page.PrintBox(2000, 600, 2600, 3000, TextFlags::SingleLine | TextFlags::VCenter, 10, "Senkrecht");
  // In units this is a box from 3000 down and from 600 to 3000 across, so its centre is 1800
  // again.
  page.PrintBoxInch(5.0, 1.0, 5.5, 5.0, TextFlags::Center, 10, "Zollkasten");
  p.Finish();
  auto words = PdfWords(pdf);
  auto rechts = FindWord(words, "Rechts"), mitte = FindWord(words, "Mitte"),
       umbruch = FindWord(words, "Umbruch"), woertern = FindWord(words, "Woertern"),
       senk = FindWord(words, "Senkrecht"), zoll = FindWord(words, "Zollkasten");
  ASSERT_TRUE(rechts && mitte && umbruch && woertern && senk && zoll);
  EXPECT_NEAR(rechts->xMax, Pt(3000 + kOffset), 1.0);
  EXPECT_NEAR((mitte->xMin + mitte->xMax) / 2, Pt(1800 + kOffset), 1.0);
  EXPECT_GT(woertern->yMin, umbruch->yMax - 1);  // wrapped below
  EXPECT_NEAR(woertern->xMin, Pt(600 + kOffset), 0.6);
  EXPECT_NEAR((senk->yMin + senk->yMax) / 2, Pt(2300), 3.0);
  EXPECT_NEAR((zoll->xMin + zoll->xMax) / 2, Pt(1800 + kOffset), 1.0);
  EXPECT_GT(zoll->yMin, Pt(3000) - 0.5);
}

// Blanks at the end of a text that breaks between words take no room: a right-aligned text
// ends at the box's edge and the next text continues where the last word ends, whether the
// text fits on one line or is wrapped.
TEST_F(CPageText, TrailingBlanksOfAWordBreakingTextTakeNoRoom) {
  const std::string pdf = Pdf("blanks.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  struct Case {
    const char* plain;
    const char* blanks;
    int right;  // box right edge
  } cases[] = {
      {"Summe", "Summe    ", 3000},
      {"Zwei Worte", "Zwei Worte  ", 3000},
      {"Umbruch zwischen Woertern", "Umbruch zwischen Woertern   ", 1400},
  };
  int top = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    // Both versions go into the same box, so the only difference that could move the right edge is
    // the blanks.
    page.PrintBox(top, 600, top + 600, c.right, TextFlags::Right, 10, c.plain);
    const int plainRight = page.LastRight();
    page.PrintBox(top, 600, top + 600, c.right, TextFlags::Right, 10, c.blanks);
    EXPECT_EQ(page.LastRight(), plainRight);
    // The left-aligned pair starts below the first box, and each case moves down by 1500, so the
    // boxes of different cases stay apart.
    page.PrintBox(top + 700, 600, top + 1300, c.right, TextFlags::Left, 10, c.plain);
    const int leftPlain = page.LastRight();
    page.PrintBox(top + 700, 600, top + 1300, c.right, TextFlags::Left, 10, c.blanks);
    EXPECT_EQ(page.LastRight(), leftPlain);
    top += 1500;
  }
  p.Finish();
  // The right-aligned ones, with and without blanks, end at the box's edge.
  int rightAligned = 0;
  for (const auto& w : PdfWords(pdf))
    if (w.text == "Summe" && w.yMax < Pt(1300)) {
      // The height test keeps the left-aligned "Summe" out, whose box begins at 1300. The other
      // cases consist of several words and are covered by the edge comparisons above.
      ++rightAligned;
      EXPECT_NEAR(w.xMax, Pt(3000 + kOffset), 1.0);
    }
  // The two right-aligned copies lie on top of each other, so at least one word is asked for and
  // not two.
  EXPECT_GE(rightAligned, 1);
}

// A boxed text fills its rectangle with the fill brush first: white text on the dark shades.
TEST_F(CPageText, BoxedTitlesOnShades) {
  const std::string pdf = Pdf("boxed.pdf");
  PdfPage p(pdf);
  CPage& page = p.Page();
  // The regions themselves have no fill; the shade comes from the title and covers just its band.
  CPrintRegion* black = page.CreateRegion(600, 600, 1400, 3000, 0);
  CPrintRegion* gray = page.CreateRegion(1600, 600, 2400, 3000, 0);
  ASSERT_TRUE(black && gray);
  black->PrintTitle("Schwarz", 12, TextFlags::Boxed | TextFlags::Center, FillFlags::Black);
  gray->PrintTitle("Grau", 12, TextFlags::Boxed | TextFlags::Center, FillFlags::Gray);
  // After a title the region's origin is one unit below the band, so subtracting 1 gives the
  // band's bottom edge.
  const int blackBand = black->m_originTop - 1, grayBand = gray->m_originTop - 1;
  // The band of a boxed title is the measured text plus 10 units.
  EXPECT_EQ(blackBand, 600 + LineHeight(p, "Times New Roman", 12) + 10);
  EXPECT_EQ(grayBand - 1600, blackBand - 600);
  p.Finish();

  auto words = PdfWords(pdf);
  EXPECT_TRUE(FindWord(words, "Schwarz") && FindWord(words, "Grau"));
  const int dpi = 150;
  QImage img = test::RenderPdfPage(pdf, dpi);
  using test::Px;
  // Converts a band to pixels while staying 20 units clear of the sides and 15 of the top and
  // bottom, so the outline does not count in the gray values.
  auto inside = [&](int top, int bottom) {
    return QRect(Px(600 + kOffset + 20, dpi), Px(top + 15, dpi), Px(2400 - 40, dpi),
                 Px(bottom - top - 30, dpi));
  };
  const QRect blackBox = inside(600, blackBand), grayBox = inside(1600, grayBand);
  // Mostly black, with white letters in it.
  EXPECT_LT(test::MeanGray(img, blackBox), 100);
  // All pixels less the dark ones leaves the light ones, which are the white letters.
  EXPECT_GT(blackBox.width() * blackBox.height() - test::DarkPixels(img, blackBox), 20);
  // Mostly the gray brush (128), with black letters.
  EXPECT_NEAR(test::MeanGray(img, grayBox), 128, 20);
  // The threshold 60 is below the brush's 128, so the brush itself is not counted and the dark
  // pixels are letters.
  EXPECT_GT(test::DarkPixels(img, grayBox, 60), 20);
  // Below the bands the regions are white.
  EXPECT_GT(test::MeanGray(img, inside(blackBand + 50, 1400)), 250);
}

// Font sizes follow the device resolution even where a unit is a thousandth of the page, so the
// same text must measure the same in both modes.
TEST_F(CPageText, AnisotropicPagesSizeFontsByTheDevice) {
  const std::string pdf1 = Pdf("mode1.pdf"), pdf8 = Pdf("mode8.pdf");
  {
    PdfPage p(pdf1);
    p.Page().PrintFormat(3000, 600, "Groesse");
  }
  int p8Offset = 0;
  {
    PdfPage p(pdf8, 8);
    CPage& page = p.Page();
    // Copied out because the page is gone when the block ends, and the block must end before the
    // file can be read.
    p8Offset = page.Context().horizontalOffset;
    EXPECT_EQ(page.Context().right, 1000);
    page.PrintBox(480, 0, 560, 1000, TextFlags::Center | TextFlags::SingleLine, 10, "Mitte");
    page.PrintFormat(700, 100, "Groesse");
  }
  auto one = FindWord(PdfWords(pdf1), "Groesse");
  auto words8 = PdfWords(pdf8);
  auto eight = FindWord(words8, "Groesse"), mitte = FindWord(words8, "Mitte");
  ASSERT_TRUE(one && eight && mitte);
  EXPECT_NEAR(eight->yMax - eight->yMin, one->yMax - one->yMin, 0.2);
  EXPECT_NEAR(eight->xMax - eight->xMin, one->xMax - one->xMin, 0.5);
  // Thousandths of the page, shifted by the offset of the wide sheet (15 units); a text box
  // that reaches the page edge ends as far inside it, so across the page it stays centred.
  EXPECT_EQ(p8Offset, 15);
  // The box from 0 to 1000 is drawn from 15 to 985, with its middle at 500. A plain shift to 15
  // and 1015 would put it at 515.
  EXPECT_NEAR((mitte->xMin + mitte->xMax) / 2, 595.0 / 2, 1.0);
  // Column 100 plus the offset 15 is 115 thousandths of the 595-point sheet, about 68 points.
  EXPECT_NEAR(eight->xMin, 595.0 * 115 / 1000, 1.0);
  EXPECT_NEAR(eight->yMin, 842.0 * 0.7, 3.0);
}

TEST_F(CPageText, FacesComeFromTheMetricCompatibleFonts) {
  const std::string pdf = Pdf("faces.pdf");
  {
    PdfPage p(pdf);
    CPage& page = p.Page();
    int row = 600;
    for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
      page.SetFontName(face);
      row = page.PrintFormat(row, 600, "Schrift");
    }
  }
  // The names of the embedded fonts are searched for in the raw bytes of the file, which shows
  // which font was really used for each face.
  const std::string bytes = test::ReadBytes(pdf);
  for (const char* embedded : {"LiberationSerif", "LiberationSans", "LiberationMono"})
    EXPECT_NE(bytes.find(embedded), std::string::npos) << embedded;
  // Monospaced "Schrift" is 7 advances of 0.6 em at 83 pixels.
  auto words = PdfWords(pdf);
  std::vector<double> widths;
  for (const auto& w : words)
    if (w.text == "Schrift") widths.push_back(w.xMax - w.xMin);
  // Must stop the test on a wrong count, since the widths are indexed below. They are expected in
  // printing order, with Courier New last.
  ASSERT_EQ(widths.size(), 3u);
  // 7 * 0.6 * 83 is 348.6, cut to 348 units before the change to points.
  EXPECT_NEAR(widths[2], Pt(int(7 * 0.6 * 83)), 1.0);
  // Serif and sans widths must differ by whole points, or both faces could have come from one
  // fallback font.
  EXPECT_NE(std::lround(widths[0]), std::lround(widths[1]));
}

}  // namespace
}  // namespace kalvo
