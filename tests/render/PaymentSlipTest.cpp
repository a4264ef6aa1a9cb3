// The payment slip: its code line, the OCR font and the glyph bitmaps, both forms, and no slip
// for a negative amount.
#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "printing/render/CodeLine.h"

namespace kalvo::test {
namespace {

constexpr const char* kExampleLine = "000000004711< 00012345678+ 00012345> 00000012550< 40+";

class PaymentSlip : public RenderTest {
 protected:
  // The example of the slip's code line: document 4711 over 125.50.
  void Example() {
    UseProfile({"ERLAGSCHEINTYPE=A4"});
    NewDocument(0, 4711);
    AddItem(1, "N1", "Gerät", 0, 125.5);
    Recalc();
  }
  bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  // Glyph box k of the code line at 254 dpi, where a pixel is 1/10 mm: the slip starts 1900
  // below the frame top (50), the line 890 below that, 456 right of the frame's left (150).
  static QRect GlyphBox(int k, int top = 50 + 1900 + 890, int left = 150 + 456) {
    const double x = left + kGlyphPitch * k;
    return QRect(int(x), top, int(x + kGlyphWidth) - int(x), kGlyphHeight);
  }
};

TEST_F(PaymentSlip, CodeLineFields) {
  Example();
  EXPECT_EQ(BuildCodeLine(current, Config()), kExampleLine);
  EXPECT_EQ(BuildCodeLine(current, Config()).size(), 53u);

  struct Case {
    const char* what;
    std::function<void()> change;
    const char* line;
  };
  const Case cases[] = {
      {"skonto leaves the amount out", [this] { current.skontoAmount = 2.51; },
       "000000004711< 00012345678+ 00012345>              40+"},
      {"no account: no bank code either", [] { Config().ERLAGKONTONR.clear(); },
       "000000004711< 00000000000+ 00000000> 00000012550< 40+"},
      {"customer number instead", [] { Config().ERLAGKUNDENDATEN = 1; },
       "000000010042< 00012345678+ 00012345> 00000012550< 40+"},
      {"customer data without the number",
       [] {
         Config().ERLAGKUNDENDATEN = 1;
         Config().KUNDENNUMMERAUFDOK = 0;
       },
       "000000000000< 00012345678+ 00012345> 00000012550< 40+"},
      {"other documents carry EBETRAG",
       [this] {
         current.DOCTYPE = 6;
         current.EBETRAG = 9.99;
       },
       "000000004711< 00012345678+ 00012345> 00000000999< 40+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Example();
    c.change();
    EXPECT_EQ(BuildCodeLine(current, Config()), c.line);
  }
  EXPECT_EQ(GlyphFileName('7'), "x7.bmp");
  EXPECT_EQ(GlyphFileName('+'), "xp.bmp");
  EXPECT_EQ(GlyphFileName('<'), "xk.bmp");
  EXPECT_EQ(GlyphFileName('>'), "xg.bmp");
  EXPECT_EQ(GlyphFileName(' '), "xb.bmp");
}

TEST_F(PaymentSlip, OcrFontPrintsTheCodeLineAsText) {
  Example();
  Config().OCRFONT = "OCR B";
  Config().ERLAG004AUFDRUCK = 1;
  Render("ocr.pdf", 1);
  const std::string raw = RunForOutput("pdftotext", {"-layout", Pdf("ocr.pdf"), "-"});
  EXPECT_TRUE(Has(raw, kExampleLine)) << raw;
  // At the slip's pitch of 1/10 inch: 53 characters take 5.3 inches.
  auto words = PdfWords(Pdf("ocr.pdf"));
  auto first = FindWord(words, "000000004711<");
  auto last = FindWord(words, "40+");
  ASSERT_TRUE(first && last);
  EXPECT_NEAR(last->xMax - first->xMin, 53 * 7.2, 10);
  const std::string fonts = RunForOutput("pdffonts", {Pdf("ocr.pdf")});
  bool embedded = false;
  std::istringstream lines(fonts);
  for (std::string line; std::getline(lines, line);)
    if (line.find("OCR") != std::string::npos && line.find(" yes ") != std::string::npos)
      embedded = true;
  EXPECT_TRUE(embedded) << fonts;
  EXPECT_TRUE(Has(Text("ocr.pdf"), "004"));
  // Back to the document font afterwards: the slip's own texts are not in OCR-B.
  EXPECT_TRUE(Has(fonts, "Liberation")) << fonts;
}

TEST_F(PaymentSlip, GlyphModeDrawsEveryCharacter) {
  Example();
  Config().ERLAG004AUFDRUCK = 1;
  Render("glyphs.pdf", 1);
  EXPECT_FALSE(Has(Text("glyphs.pdf"), "00012345678+"));
  const QImage image = RenderPdfPage(Pdf("glyphs.pdf"), 254);
  const std::string line = kExampleLine;
  std::map<char, int> ink;
  for (size_t k = 0; k < line.size(); ++k) {
    const int dark = DarkPixels(image, GlyphBox(int(k)));
    SCOPED_TRACE(testing::Message() << "character " << k << " '" << line[k] << "'");
    if (line[k] == ' ') {
      EXPECT_EQ(dark, 0);
      continue;
    }
    EXPECT_GT(dark, 40);
    // The same character looks the same wherever it stands.
    if (ink.count(line[k])) EXPECT_NEAR(dark, ink[line[k]], ink[line[k]] / 5 + 4);
    ink[line[k]] = dark;
  }
  EXPECT_NE(ink['1'], ink['8']);
  // The "004" mark above the line.
  for (int k = 0; k < 3; ++k)
    EXPECT_GT(DarkPixels(image, GlyphBox(k, 50 + 1900 + 800, 150 + 1735)), 40) << k;
  // Nothing between the glyph boxes.
  EXPECT_EQ(DarkPixels(image, QRect(GlyphBox(0).right() + 2, 50 + 1900 + 890, 3, 27)), 0);
}

TEST_F(PaymentSlip, SingleLineFormForLongBankCodes) {
  Example();
  Config().ERLAGBLZ = "20050550";
  Render("single.pdf", 1);
  const std::string text = Text("single.pdf");
  EXPECT_TRUE(Has(text, "Rechn. Nummer: 4711 KundenNr.: 10042")) << text;
  EXPECT_TRUE(Has(text, "Kundendaten einsetzen: 4711")) << text;
  EXPECT_TRUE(Has(text, "20050550"));
  EXPECT_TRUE(Has(text, "---125,50"));
  const QImage image = RenderPdfPage(Pdf("single.pdf"), 254);
  EXPECT_EQ(DarkPixels(image, QRect(150 + 456, 50 + 1900 + 890, 1400, 27)), 0);
}

TEST_F(PaymentSlip, SlipOnlyModeDrawsNothingElse) {
  Example();
  context.mode = 6;
  RenderRun run = Render("only.pdf", 1);
  EXPECT_EQ(run.results, (std::vector<int>{0}));
  const std::string text = Text("only.pdf");
  EXPECT_TRUE(Has(text, "---125,50")) << text;
  EXPECT_FALSE(Has(text, "Rechnung Nr.:"));
  EXPECT_FALSE(Has(text, "Gerät"));
}

// A credit note is paid out: no slip with "-" amounts and a "-" in the code line, in any mode.
TEST_F(PaymentSlip, NoSlipForANegativeAmount) {
  for (int mode : {1, 6}) {
    SCOPED_TRACE(mode);
    Example();
    current.lines[0].PREIS = -125.5;
    current.lines[0].lineTotal = -125.5;
    Recalc();
    context.mode = mode;
    Render("credit.pdf", 1);
    const std::string text = Text("credit.pdf");
    EXPECT_FALSE(Has(text, "---")) << text;
    EXPECT_FALSE(Has(text, "Kundendaten")) << text;
    const QImage image = RenderPdfPage(Pdf("credit.pdf"), 254);
    EXPECT_EQ(DarkPixels(image, QRect(150 + 456, 50 + 1900 + 890, 1400, 27)), 0);
  }
}

}  // namespace
}  // namespace kalvo::test
