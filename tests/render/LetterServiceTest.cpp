// The hidden key lines of the letter service on page 1.
#include <gtest/gtest.h>

#include <QImage>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "core/config/ConfigValues.h"
#include "printing/render/LetterServiceLines.h"

namespace kalvo::test {
namespace {

class LetterService : public RenderTest {
 protected:
  void Invoice(int items = 1) {
    NewDocument(0, 4711);
    for (int i = 0; i < items; ++i) AddItem(1, "N1", "Gerät", 20, 100);
    Recalc();
  }
  // Builds the block anew from the current record and settings, so a test can change either and
  // call this again without rendering. The lines come back without their newline.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string block = HiddenDataBlock(current, Config());
    EXPECT_EQ(block.back(), '\n');
    // Relies on the newline at the end of the block: each search then finds one, and the loop
    // stops once the position reaches the block's size.
    for (size_t at = 0, next; at < block.size(); at = next + 1) {
      next = block.find('\n', at);
      lines.push_back(block.substr(at, next - at));
    }
    return lines;
  }
};

TEST_F(LetterService, BlockLines) {
  Invoice();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  // Line breaks inside a value are spelled out as the four characters \r\n, not control
  // characters, so a value of several lines stays on one line of the block.
  EXPECT_EQ(lines[0], "!!ZAHLSCHLAND=43!!ZAHLSCHTYPE=1!!BANK=Testbank Wien\\r\\n!!BLZ=12345"
                      "!!KONTONR=12345678!!");
  EXPECT_EQ(lines[1], "!!DTYPE=0!!NUMMERTEXT=Rechn. Nummer:!!NUMMERX=4711"
                      "!!BETRAGINCENT=120.000000!!SKONTO=0.000000!!");
  EXPECT_EQ(lines[2], "!!ZAHLSCHABS=Muster GmbH\\r\\nHauptstraße 1\\r\\n!!");
  EXPECT_EQ(lines[3], "!!INFOTEXT=Achtung:\\r\\nBei Online Banking bitte diese\\r\\nZahl im Feld "
                      "'Kundendaten'\\r\\neinsetzen:\\r\\n!!");
  EXPECT_EQ(lines[4], "!!ZAHLSCHEMPF=Erika Musterfrau\\r\\nBeispiel KG\\r\\nRingstraße 7\\r\\n"
                      "8010 Graz\\r\\n!!");

  // Eight-digit bank codes are German; a payment kind other than 0 carries no slip type; the
  // customer number in place of the document number.
  Config().ERLAGBLZ = "20050550";
  Config().ERLAGSCHEINTYPE = 2;
  Config().ERLAGKUNDENDATEN = 1;
  EXPECT_EQ(Lines()[0].substr(0, 32), "!!ZAHLSCHLAND=49!!ZAHLSCHTYPE=2!");
  EXPECT_EQ(Lines()[1].substr(0, 54), "!!DTYPE=0!!NUMMERTEXT=Kundennummer:!!NUMMERX=10042!!BE");
  current.BEZAHLTU = 1;
  EXPECT_EQ(Lines()[0].substr(0, 32), "!!ZAHLSCHLAND=49!!ZAHLSCHTYPE=0!");

  // Without a recipient the block ends with the notice.
  NewDocument(0);
  // With these fields empty the recipient line is left out altogether, not written with an empty
  // value.
  current.NAME1 = current.NAME2 = current.STRASSE = "";
  current.PLZ = current.ORT = "";
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Lines().back().substr(0, 12), "!!INFOTEXT=A");
}

TEST_F(LetterService, LinesAreInTheTextButNotOnPaper) {
  // 40 items fill two pages, which lets the test show that page 2 carries no key line. At 100 plus
  // 20 % VAT each they come to 4800.
  Invoice(40);
  context.letterService = true;
  RenderRun run = Render("service.pdf");
  ASSERT_EQ(run.pages, 2);
  const std::string page1 = Text("service.pdf", 1);
  EXPECT_NE(page1.find("!!ZAHLSCHLAND=43!!ZAHLSCHTYPE=1!!BANK=Testbank"), std::string::npos)
      << page1;
  EXPECT_NE(page1.find("!!BETRAGINCENT=4800.000000!!"), std::string::npos) << page1;
  EXPECT_EQ(Text("service.pdf", 2).find("!!"), std::string::npos);
  // The band (220 to 340 below the frame top, across the frame) stays white.
  const QImage image = RenderPdfPage(Pdf("service.pdf"), 254);
  // The strip runs from 265 to 395 on the sheet, 5 beyond the band at either edge: with the frame
  // top at 50 the band lies at 270 to 390.
  EXPECT_EQ(DarkPixels(image, QRect(150, 50 + 215, 1750, 130), 250), 0);

  context.letterService = false;
  Render("plain.pdf");
  EXPECT_EQ(Text("plain.pdf").find("!!"), std::string::npos);
}

}  // namespace
}  // namespace kalvo::test
