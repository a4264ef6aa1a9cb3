// The files a user edits and replaces, in the whole program: texts saved as UTF-8 by a Linux
// editor read as such (Windows-1252 ones as before), what the program writes stays
// Windows-1252 with decomposed letters composed, and logos in the newer bitmap header versions
// are drawn or named.
#include <gtest/gtest.h>

#include <QImage>

#include "automationrun/UnattendedRunFixture.h"
#include "printing/DibFile.h"
#include "printing/PdfProbe.h"

using namespace kalvo;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

void Put(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A red (on a grey page dark) bitmap with an info header of headerSize bytes (40, 108 or 124), 24 bits plain or
// 32 bits with colour masks in the header, as image editors write them; compression 5 (a PNG
// inside) is one the page cannot draw.
std::string Bitmap(uint32_t headerSize, int bits, uint32_t compression = 0) {
  const int w = 40, h = 20, stride = (w * bits / 8 + 3) & ~3;
  std::string b(14 + headerSize + size_t(stride) * h, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, uint32_t(b.size()), 4);
  Put(b, 10, 14 + headerSize, 4);
  const size_t i = 14;
  Put(b, i, headerSize, 4);
  Put(b, i + 4, w, 4);
  Put(b, i + 8, h, 4);
  Put(b, i + 12, 1, 2);
  Put(b, i + 14, uint32_t(bits), 2);
  Put(b, i + 16, bits == 32 && compression == 0 ? 3 : compression, 4);  // 3: masks
  Put(b, i + 20, uint32_t(stride * h), 4);
  if (headerSize >= 108) {
    Put(b, i + 40, 0x00FF0000, 4);
    Put(b, i + 44, 0x0000FF00, 4);
    Put(b, i + 48, 0x000000FF, 4);
    Put(b, i + 52, 0xFF000000, 4);
    Put(b, i + 56, 0x73524742, 4);  // sRGB
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t p = 14 + headerSize + size_t(y) * stride + size_t(x) * (bits / 8);
      b[p + 2] = char(0xFF);  // blue, green, red: red
      if (bits == 32) b[p + 3] = char(0xFF);
    }
  return b;
}

class UnattendedTexts : public UnattendedRun {
 protected:
  void SetUp() override {
    UnattendedRun::SetUp();
    if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  }
  // The invoice of a UTF-8 template for customer 3, written as PDF; its path, or empty.
  std::string InvoicePdf() {
    SetInvoiceSet("PDFSPEICHERN");
    std::string tpl = Dir().File("VORLAGE3.QZR");
    test::WriteBytes(tpl, "0\n0\n0\n14\n1\n0\n\n1\n\n\n\n2\t\tBeratung für Ämter\t20\t80.00\t160.00\t\t\n");
    if (!Run({"-I1", "-N", "-E", "-G3;" + tpl})) return {};
    std::vector<std::string> numbers = StoredDocuments("DOCTYPE=0");
    if (numbers.empty()) return {};
    std::string pdf = data + "autopdf/Rechnung" + numbers.back() + ".pdf";
    return FileExists(pdf) ? pdf : std::string();
  }
};

}  // namespace

TEST_F(UnattendedTexts, AFooterAndATemplateSavedAsUtf8PrintTheirUmlauts) {
  Seed();
  test::WriteBytes(data + "fusszeile.txt", "Beispiel Bürowelt GmbH · Musterstraße 1\n");
  std::string pdf = InvoicePdf();
  ASSERT_FALSE(pdf.empty()) << Transcript();
  std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("Bürowelt"), std::string::npos) << text;
  EXPECT_NE(text.find("Musterstraße"), std::string::npos) << text;
  EXPECT_NE(text.find("Beratung für Ämter"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ã"), std::string::npos) << text;
}

TEST_F(UnattendedTexts, AUtf8CommandFileIsStoredInWindows1252WithItsLettersComposed) {
  Seed();
  // "Öztürk" typed with combining marks, as some editors and the macOS keyboard write it.
  const std::string decomposed = "O\u0308ztu\u0308rk";
  std::string file = Dir().File("brief.txt");
  test::WriteBytes(file, "\xEF\xBB\xBF" "BRIEF\r\n!!3\r\n\r\n\r\n\r\n\r\n\r\nIhre Anfrage\r\n"
                         "Sehr geehrter Herr " + decomposed + ",\r\nGrüße aus Wien.\r\n");
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D", file}));
  ASSERT_EQ(StoredDocuments("DOCTYPE=8 AND AMERKUNG='Ihre Anfrage'").size(), 1u) << Transcript();
  std::string bytes = test::ReadBytes(data + "DocData/0000001B.TXT");
  EXPECT_NE(bytes.find("Sehr geehrter Herr \xD6zt\xFCrk,"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Gr\xFC\xDF" "e aus Wien."), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find('?'), std::string::npos) << bytes;
}

TEST_F(UnattendedTexts, LogosInTheNewerBitmapHeadersAreDrawnAndOneThatCannotBeIsNamed) {
  struct Case {
    const char* name;
    std::string bitmap;
    bool drawn;
  } cases[] = {
      {"info header", Bitmap(40, 24), true},
      {"V4 header, colour masks", Bitmap(108, 32), true},
      {"V5 header", Bitmap(124, 24), true},
      {"V5 header with a PNG inside", Bitmap(124, 24, 5), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    Seed();
    test::WriteBytes(data + "logo.bmp", c.bitmap);
    AddToProfile("LOGOAUFDRUCKER=1\r\n");  // the letterhead on every output, the PDF too
    std::string pdf = InvoicePdf();
    ASSERT_FALSE(pdf.empty()) << Transcript();
    // The letterhead's corner, top left: the logo is all that is drawn there.
    QImage page = test::RenderPdfPage(pdf, 50);
    EXPECT_EQ(test::DarkPixels(page, QRect(0, 0, page.width() / 2, page.height() / 8)) > 200,
              c.drawn);
    int named = 0;
    for (const std::string& p : prompts)
      if (p == UnreadableBitmapMessage("logo.bmp")) ++named;
    EXPECT_EQ(named, c.drawn ? 0 : 1) << Transcript();
  }
}
