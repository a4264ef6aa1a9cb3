// What a rendered page has to tell the user comes up with the page, as the output tells it.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "printing/DibFile.h"
#include "printing/EAN13.h"

namespace kalvo::test {
namespace {

class PageNotices : public RenderTest {};

// A logo that is there but no picture, a barcode file that cannot be replaced and a payment-terms
// table wider than the sheet: each is told in the order the page drew it, and the logo and the
// barcode only once however often the document is drawn.
TEST_F(PageNotices, ToldInTheOrderThePageDrewThemAndOnce) {
  UseProfile({"BARCODETYPE=2", "LOGODATEI=logo.bmp", "LOGOAUFDRUCKER=1"});
  WriteBytes(Dir().File("logo.bmp"), "BM kein Bild");
  // A folder that holds a file cannot be removed where the barcode's bitmap goes.
  std::filesystem::create_directories(BarcodeFilePath() + "/belegt");
  // The terms table is six first columns wide.
  Layout().itemTable.widths[0] = 500;
  NewDocument(0);
  AddItem(1, "N1", "Gerät", 20, 100);
  Recalc();
  const std::string logo = UnreadableBitmapMessage("logo.bmp");
  const std::string barcode = "Die Datei '" + BarcodeFilePath() +
                              "' konnte nicht gelöscht werden!\nDie Barcodeausgabe wird "
                              "deaktiviert!";
  const std::string driver =
      "Ungültige Druckertreiberinformation von Drucker 1!\nDer Ausdruck ist warscheinlich nicht "
      "korrekt!\n\nBitte aktualisieren Sie Ihren Druckertreiber!";
  auto normalized = [](std::vector<std::string> texts) {
    for (std::string& t : texts) t = NormalizeMessageLineEnds(t);
    return texts;
  };

  EXPECT_EQ(Render("first.pdf").pages, 1);
  EXPECT_EQ(Messages(), normalized({logo, barcode, driver}));
  EXPECT_EQ(Config().BARCODETYPE, 0) << "the barcode is switched off";
  EXPECT_NE(Text("first.pdf").find("Gerät"), std::string::npos) << "the page is drawn all the same";

  Prompter().ClearTranscript();
  EXPECT_EQ(Render("again.pdf").pages, 1);
  EXPECT_EQ(Messages(), normalized({driver}));
}

}  // namespace
}  // namespace kalvo::test
