// The files a user edits and replaces, in the whole program: texts saved as UTF-8 by a Linux
// editor read as such (Windows-1252 ones as before), what the program writes stays
// Windows-1252 with decomposed letters composed.
#include <gtest/gtest.h>

#include "automationrun/UnattendedRunFixture.h"
#include "printing/PdfProbe.h"

using namespace kalvo;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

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
