// The address label: its text from the recipient fields, and the label drawn on a real PDF page
// with sender line and frame.
#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "PrintingTestSupport.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "printing/AddressLabel.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

class AddressLabel : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    Config().EIGENERLAENDERCODE = 43;
    AddressBlock().InitDefaults();
    PrintElement& label = AddressBlock().addressBlock;
    label.Y = 100, label.X = 100, label.width = 900, label.height = 500, label.extra = 0;
    path_ = Dir().File("etikett.pdf");
  }
  // The label drawn on page 1 of a PDF; what pdftotext reads from it.
  std::string Draw(const std::string& sender, Outcome* drawn = nullptr) {
    PdfPage pdf(path_);
    Outcome result = PrintAddressLabel(&pdf.Page(), sender, "Anna Berger\nRing 1\n1010 Wien\n");
    if (drawn) *drawn = result;
    pdf.Finish();
    return PdfText(path_);
  }
  std::string path_;
};

}  // namespace

TEST_F(AddressLabel, TextHasNoEmptyLinesAndOnlyAForeignCountry) {
  struct Case {
    AddressLabelFields fields;
    int streetExtraLine;
    const char* expected;
  };
  const Case cases[] = {
      {{"Anna Berger", "", "", "Ring 1", "1010", "Wien", "Österreich(43)AT", 43},
       0,
       "Anna Berger\nRing 1\n1010 Wien\n"},
      {{"Müller GmbH", "Einkauf", "z. Hd. Frau Roth", "Allee 5", "80331", "München",
        "Deutschland(49)DE", 49},
       0,
       "Müller GmbH\nEinkauf\nz. Hd. Frau Roth\nAllee 5\n80331 München\nDeutschland"},
      {{"", "Firma Gruber", "", "Platz 2", "8010", "Graz", "Austria(43)AT", 43},
       0,
       "Firma Gruber\nPlatz 2\n8010 Graz\n"},
      // A typed country without brackets has no code to compare.
      {{"Hans Roth", "", "", "Gasse 3", "3000", "Bern", "Schweiz", 41},
       0,
       "Hans Roth\nGasse 3\n3000 Bern\n"},
      {{"Hans Roth", "", "", "Gasse 3", "3000", "Bern", " Schweiz (41)CH", 41},
       1,
       "Hans Roth\nGasse 3\n\n3000 Bern\nSchweiz"},
  };
  for (const Case& c : cases) {
    Config().STRASSENZUSATZZEILE = c.streetExtraLine;
    EXPECT_EQ(AddressLabelText(c.fields), c.expected) << c.fields.countryText;
  }
}

TEST_F(AddressLabel, SenderLineIsLeftOutWhenEmptyOrSwitchedOff) {
  std::string text = Draw("Kalvento GmbH, Hauptplatz 1, 4020 Linz");
  EXPECT_NE(text.find("Kalvento GmbH, Hauptplatz 1, 4020 Linz"), std::string::npos) << text;
  EXPECT_NE(text.find("1010 Wien"), std::string::npos);
  // The byte 0xBF in the profile is this character in memory.
  text = Draw(
      "\xC2\xBF"
      "Kalvento GmbH");
  EXPECT_EQ(text.find("Kalvento"), std::string::npos) << text;
  EXPECT_NE(text.find("Anna Berger"), std::string::npos);
  text = Draw("");
  EXPECT_NE(text.find("Anna Berger"), std::string::npos);
}

TEST_F(AddressLabel, FrameSwitchDrawsTheLabelRectangle) {
  // The bottom edge of the label at 100 dpi: 50 mm from the top (197 pixels), between 10 and
  // 90 mm across.
  const QRect bottomEdge(60, 194, 150, 6);
  Draw("");
  EXPECT_EQ(DarkPixels(RenderPdfPage(path_, 100), bottomEdge), 0);
  AddressBlock().addressBlock.extra = 1;
  Draw("");
  EXPECT_GT(DarkPixels(RenderPdfPage(path_, 100), bottomEdge), 100);
}

// The refusal travels up for the command to show; the label shows nothing itself.
TEST_F(AddressLabel, ALabelOutsideThePageIsRefused) {
  AddressBlock().addressBlock.height = 9000;
  Outcome drawn;
  const std::string text = Draw("Kalvento GmbH", &drawn);
  EXPECT_EQ(drawn.Kind(), FailureKind::Refused);
  EXPECT_EQ(drawn.Message(), "Ungültige Ettikettenmaße! Abbruch!");
  EXPECT_EQ(text.find("Anna"), std::string::npos);
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}
