// Letters, receipts and e-mails: the text body by pages, the subject, the signature; and the
// configurable extra and end texts of item documents.
#include <gtest/gtest.h>

#include <QImage>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "platform/Files.h"
#include "printing/DibFile.h"

namespace kalvo::test {
namespace {

// Each test fills the fixture's current document, renders it to a PDF under a given name and reads
// the words back, by page where the page break matters.
class TextDocuments : public RenderTest {
 protected:
  void Letter(int type, int lines, const std::string& extra = {}) {
    NewDocument(type);
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "Briefzeile" + std::to_string(i) + "\r\n";
    current.text = ReadDocumentText(type, 0, text + extra);
  }
  bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(TextDocuments, LetterPagesAndSignature) {
  QImage black(40, 40, QImage::Format_RGB32);
  black.fill(Qt::black);
  ASSERT_TRUE(WriteDibFile(Dir().File("sig.bmp"), *BitmapToDib(black)));
  UseProfile({"UNTERSCHRIFTDATEI=sig.bmp", "UNTERSCHRIFTFORMAT=300,100"});
  Letter(8, 45, "Mit freundlichen Grüßen\r\n[[UNTERSCHRIFT]]\r\n");
  ASSERT_EQ(current.text.signatureLine, 2009);  // page 2, line 9
  RenderRun run = Render("letter.pdf");
  EXPECT_EQ(run.results, (std::vector<int>{2, 0}));
  // The added space lets a search for "Briefzeile38 " also match when that word ends the page.
  const std::string page1 = Text("letter.pdf", 1) + " ", page2 = Text("letter.pdf", 2) + " ";
  EXPECT_TRUE(Has(page1, "Briefzeile38 ")) << page1;
  EXPECT_FALSE(Has(page1, "Briefzeile39"));
  EXPECT_TRUE(Has(page2, "Briefzeile39 ") && Has(page2, "Briefzeile45 ")) << page2;
  EXPECT_FALSE(Has(page2, "UNTERSCHRIFT"));
  // Letters have no title, number, page number or due date.
  EXPECT_FALSE(Has(page1, "Rechnung"));
  EXPECT_FALSE(Has(page1 + page2, "Seite"));
  // The signature stands on page 2 at its marker's line.
  const QImage image = RenderPdfPage(Pdf("letter.pdf"), 254, 2);
  auto words = PdfWords(Pdf("letter.pdf"), 2);
  auto greeting = FindWord(words, "Grüßen");
  ASSERT_TRUE(greeting);
  // PdfWords measures in points, 72 to the inch, while the image has 254 pixels to the inch. A
  // yMax of 360 becomes pixel row 1270.
  const int below = int(greeting->yMax / 72 * 254);
  // The area just below the greeting has 280 x 80 = 22400 pixels. A few letters could not darken
  // 10000 of them, the black square can.
  EXPECT_GT(DarkPixels(image, QRect(160, below, 280, 80)), 10000);
}

TEST_F(TextDocuments, ReceiptAndEmailTexts) {
  Letter(13, 0, "Hiermit bestätigen wir den Barerhalt von EUR: ===!!QUITTUNGSBETRAG!!===.");
  // The amount is set after Letter has read the text, so the placeholder has to be filled while
  // rendering.
  current.EBETRAG = 1234.5;
  Render("receipt.pdf");
  const std::string receipt = Text("receipt.pdf");
  EXPECT_TRUE(Has(receipt, "===1.234,50===")) << receipt;
  EXPECT_TRUE(Has(receipt, "=202600042=")) << receipt;

  Letter(5, 3);
  current.AMERKUNG = "Ihr Auftrag !!KUNDENNR";
  current.EMAIL = "erika@example.at";
  Render("mail.pdf");
  const std::string mail = Text("mail.pdf");
  EXPECT_TRUE(Has(mail, "Ihr Auftrag 10042")) << mail;
  EXPECT_TRUE(Has(mail, "E-Mail: erika@example.at") || Has(mail, "erika@example.at")) << mail;
  EXPECT_TRUE(Has(mail, "Briefzeile3"));
  // The date of an e-mail stands where an invoice has its due date.
  EXPECT_TRUE(Has(mail, "Datum: 14. März 2026")) << mail;
}

TEST_F(TextDocuments, ExtraAndEndTextsOnTheirPages) {
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("extra.txt"), {"Extra der Rechnung"}));
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("ende.txt"), {"Bankverbindung am Ende"}));
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("schluss.txt"), {"Schlusstext"}));
  UseProfile({"RECHTEXTEXTRADATEI=100,700,left,9,1,extra.txt",
              "TEXTAUFDOKUMENT=100,2300,left,9,3,Auf jeder Seite", "ENDEDATEI=ende.txt,center,9",
              "SCHLUSSDATEI=schluss.txt,left,9"});
  NewDocument(0);
  for (int i = 1; i <= 40; ++i) AddItem(1, "", "Posten" + std::to_string(i), 20, 1);
  Recalc();
  // The checks below need exactly two pages: the end texts are expected on the last one and must
  // be absent from the first.
  ASSERT_EQ(Render("extra.pdf").pages, 2);
  const std::string page1 = Text("extra.pdf", 1), page2 = Text("extra.pdf", 2);
  EXPECT_TRUE(Has(page1, "Extra der Rechnung")) << page1;
  EXPECT_FALSE(Has(page2, "Extra der Rechnung"));
  EXPECT_TRUE(Has(page1, "Auf jeder Seite") && Has(page2, "Auf jeder Seite"));
  EXPECT_FALSE(Has(page1, "Bankverbindung") || Has(page1, "Schlusstext"));
  EXPECT_TRUE(Has(page2, "Bankverbindung am Ende") && Has(page2, "Schlusstext")) << page2;
  // An offer does not carry the invoices' extra text.
  NewDocument(6);
  AddItem(1, "", "Posten", 20, 1);
  Recalc();
  Render("offer.pdf");
  // The profile with the extra text is still in force here, so its absence comes from the document
  // type.
  EXPECT_FALSE(Has(Text("offer.pdf"), "Extra der Rechnung"));
}

}  // namespace
}  // namespace kalvo::test
