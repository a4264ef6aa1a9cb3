// EAN-13: check digits, patterns, the barcode file, and a barcode read back by a scanner from
// a rendered PDF page.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "PdfProbe.h"
#include "core/Globals.h"
#include "printing/DibFile.h"
#include "printing/EAN13.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

class EAN13 : public test::KalvoTest {
 protected:
  // As the renderer sets it up.
  static CEAN13 Barcode(const std::string& digits) {
    CEAN13 code;
    code.Setup(digits, 0.02, 0.5, 20, nullptr, 0, 0, 0.0);
    return code;
  }
};

TEST_F(EAN13, CheckDigits) {
  struct Case {
    const char* digits;
    int check;
  };
  const Case cases[] = {{"123456789012", 8}, {"400638133393", 1}, {"590123412345", 7},
                        {"978020137962", 4}, {"000000000000", 0}, {"000000004711", 1}};
  for (const Case& c : cases) EXPECT_EQ(Barcode(c.digits).CheckDigit(), c.check) << c.digits;
}

TEST_F(EAN13, PatternsOfTheStandard) {
  EXPECT_EQ(CEAN13::PatternL(0), "sssbbsb");
  EXPECT_EQ(CEAN13::PatternG(0), "sbssbbb");
  EXPECT_EQ(CEAN13::PatternR(0), "bbbssbs");
  EXPECT_EQ(CEAN13::PatternL(9), "sssbsbb");
  EXPECT_EQ(CEAN13::PatternG(9), "ssbsbbb");
  EXPECT_EQ(CEAN13::PatternR(9), "bbbsbss");
  EXPECT_EQ(CEAN13::ParityPattern(0), "OOOOO");
  EXPECT_EQ(CEAN13::ParityPattern(1), "OEOEE");
  EXPECT_EQ(CEAN13::ParityPattern(9), "EEOEO");
  for (int bad : {-1, 10}) {
    EXPECT_EQ(CEAN13::PatternL(bad), "");
    EXPECT_EQ(CEAN13::PatternG(bad), "");
    EXPECT_EQ(CEAN13::PatternR(bad), "");
    EXPECT_EQ(CEAN13::ParityPattern(bad), "");
  }
}

TEST_F(EAN13, SymbolLayout) {
  const std::string s = Barcode("123456789012").SymbolPattern();
  ASSERT_EQ(s.size(), 113u);
  EXPECT_EQ(s.substr(0, 12), "sssssssssbsb");
  EXPECT_EQ(s.substr(101), "bsbsssssssss");
  EXPECT_EQ(s.substr(54, 5), "sbsbs");
  // Digit 2 in L; first digit 1 gives L, G, L, G, G for digits 3 to 7.
  EXPECT_EQ(s.substr(12, 7), CEAN13::PatternL(2));
  EXPECT_EQ(s.substr(19, 7), CEAN13::PatternL(3));
  EXPECT_EQ(s.substr(26, 7), CEAN13::PatternG(4));
  EXPECT_EQ(s.substr(94, 7), CEAN13::PatternR(8));  // the check digit

  // First digit 0: every left-hand digit in L.
  const std::string zero = Barcode("012345678905").SymbolPattern();
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(zero.substr(12 + 7 * (i - 1), 7), CEAN13::PatternL(i)) << i;
}

TEST_F(EAN13, ModuleWidthAlwaysFitsTheBitmap) {
  CEAN13 code = Barcode("123456789012");
  EXPECT_EQ(code.ModuleWidth(), 2);
  EXPECT_EQ(code.BarHeight(), 48);
  EXPECT_EQ(code.Kind(), 8);
  // A module asked wider than 113 modules allow in 230 pixels is narrowed to fit.
  for (double inches : {0.03, 0.05, 1.0}) {
    CEAN13 wide;
    wide.Setup("123456789012", inches, 0.5, 20, nullptr, 0, 0, 0.0);
    EXPECT_EQ(wide.ModuleWidth(), 2) << inches;
    EXPECT_LE(wide.ModuleWidth() * CEAN13::kSymbolModules, CEAN13::kBitmapWidth);
  }
  CEAN13 thin;
  thin.Setup("123456789012", 0.001, 0.5, 20, nullptr, 0, 0, 0.0);
  EXPECT_EQ(thin.ModuleWidth(), 1);
}

TEST_F(EAN13, BadNumbersGiveNoBarcode) {
  const std::string file = Dir().File("bad.bmp");
  for (const char* text : {"12345678901", "1234567890123", "-00000000042", "12345678901a", ""}) {
    CEAN13 code = Barcode(text);
    EXPECT_EQ(code.SymbolPattern(), "") << text;
    EXPECT_FALSE(code.SaveBitmap(file)) << text;
    EXPECT_FALSE(std::filesystem::exists(file)) << text;
  }
}

TEST_F(EAN13, BarcodeFilePathDropsTheWorkstationSuffix) {
  Paths().dataFolder = "/daten/";
  Paths().workstationId = "buero1.xx";
  EXPECT_EQ(BarcodeFilePath(), "/daten/buero1Code.bmp");
}

TEST_F(EAN13, TheBarcodeFileHoldsTheSymbol) {
  const std::string file = Dir().File("Code.bmp");
  CEAN13 code = Barcode("123456789012");
  ASSERT_TRUE(code.SaveBitmap(file));
  EXPECT_EQ(std::filesystem::file_size(file), 1598u);
  auto dib = DibOpenFile(file);
  ASSERT_TRUE(dib);
  QImage img = DibToImage(*dib);
  ASSERT_EQ(img.size(), QSize(230, 48));
  const std::string modules = code.SymbolPattern();
  for (int y : {0, 47}) {  // bars run the whole height
    for (int x = 0; x < 230; ++x) {
      char expected = x / 2 < 113 ? modules[x / 2] : 's';
      EXPECT_EQ(img.pixel(x, y) == qRgb(0, 0, 0), expected == 'b') << "x " << x << " y " << y;
    }
  }
  // A scanner reads it straight from the file.
  std::string read = test::RunForOutput("zbarimg", {"--quiet", "--raw", file});
  EXPECT_EQ(read, "1234567890128\n");
}

// The renderer prints the file into 30 x 5 mm of the page; a scanner reads the rendered page.
TEST_F(EAN13, ScannerReadsTheBarcodeFromARenderedPdf) {
  const std::string file = Dir().File("Code.bmp");
  ASSERT_TRUE(Barcode("123456789012").SaveBitmap(file));
  const std::string pdf = Dir().File("barcode.pdf");
  {
    test::PdfPage p(pdf);
    EXPECT_EQ(p.Page().PrintBitmapInch(1000 / 254.0, 1000 / 254.0, 1050 / 254.0, 1300 / 254.0, file),
              "");
  }
  const std::string png = Dir().File("barcode");
  test::RunForOutput("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, png});
  std::string read = test::RunForOutput("zbarimg", {"--quiet", png + ".png"});
  EXPECT_EQ(read, "EAN-13:1234567890128\n");
}

}  // namespace
}  // namespace kalvo
