// The page frame and header of rendered documents: titles and number labels by type and state,
// due dates, the fax line, follow pages, the letterhead text and the clerk graphic.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <regex>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "platform/Files.h"
#include "printing/DibFile.h"

namespace kalvo::test {
namespace {

class DocumentHeader : public RenderTest {
 protected:
  void Invoice(double price = 10) {
    NewDocument(0);
    AddItem(1, "A1", "Beratung", 20, price);
    Recalc();
  }
  // A black square as a .BMP file in the data folder.
  void WriteBitmap(const std::string& name) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(WriteDibFile(Dir().File(name), *BitmapToDib(image)));
  }
};

TEST_F(DocumentHeader, CreditNoteHasItsTitleAndLabelAndNoDueDate) {
  Invoice(-10);
  ASSERT_LT(current.EBETRAG, 0);
  Render("credit.pdf");
  const std::string text = Text("credit.pdf");
  EXPECT_NE(text.find("Gutschrift Nr.: 202600042"), std::string::npos) << text;
  EXPECT_NE(text.find("Gutschrift"), text.rfind("Gutschrift"));  // title and label
  EXPECT_EQ(text.find("Rechnung Nr.:"), std::string::npos);
  EXPECT_EQ(text.find("Fällig am:"), std::string::npos);
  EXPECT_EQ(text.find("28. März 2026"), std::string::npos);
  // Amounts print without their sign; no thank-you text and no payment terms for a payout.
  EXPECT_NE(text.find("Endbetrag in EUR: 12,00"), std::string::npos) << text;
  EXPECT_FALSE(std::regex_search(text, std::regex("-[0-9.]+,[0-9][0-9]"))) << text;
  EXPECT_NE(text.find("Beratung 10,00 10,00"), std::string::npos) << text;
  EXPECT_EQ(text.find("Vielen Dank"), std::string::npos);

  // An ordinary invoice after it has the configured label and its due date: nothing of the
  // credit note stays behind.
  Invoice(10);
  Render("invoice.pdf");
  const std::string invoice = Text("invoice.pdf");
  EXPECT_NE(invoice.find("Rechnung Nr.: 202600042"), std::string::npos) << invoice;
  EXPECT_NE(invoice.find("Fällig am: 28. März 2026"), std::string::npos) << invoice;
  EXPECT_NE(invoice.find("Vielen Dank für Ihren Auftrag!"), std::string::npos);
}

// Every page of a credit note prints it as one: its label and its amounts without sign.
TEST_F(DocumentHeader, CreditNoteFollowPagesAgreeWithPageOne) {
  NewDocument(0);
  for (int i = 1; i <= 40; ++i) AddItem(1, "", "Retour" + std::to_string(i), 20, -2);
  Recalc();
  ASSERT_EQ(Render("credit2.pdf").pages, 2);
  const std::string page2 = Text("credit2.pdf", 2);
  EXPECT_NE(page2.find("Gutschrift Nr.: 202600042"), std::string::npos) << page2;
  EXPECT_FALSE(std::regex_search(page2, std::regex("-[0-9.]+,[0-9][0-9]"))) << page2;
  EXPECT_NE(page2.find("Endbetrag in EUR: 96,00"), std::string::npos) << page2;
}

// A returned item reads quantity x price = total however its sign was typed.
TEST_F(DocumentHeader, CreditNoteLinesPrintEveryAmountPositive) {
  struct Case {
    double quantity, price;
  } cases[] = {{-1, 189.90}, {1, -189.90}};
  for (const Case& c : cases) {
    NewDocument(0);
    AddItem(c.quantity, "1100", "Bürostuhl Komfort", 20, c.price);
    Recalc();
    Render("return.pdf");
    const std::string text = Text("return.pdf");
    EXPECT_NE(text.find("Bürostuhl Komfort 189,90 189,90"), std::string::npos)
        << c.quantity << " x " << c.price << ": " << text;
    EXPECT_NE(text.find("1 Stk"), std::string::npos) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex("-[0-9.]+,[0-9][0-9]"))) << text;
  }
}

TEST_F(DocumentHeader, CancelledInvoicePrintsItsTitleAtHalfSize) {
  Invoice();
  Render("plain.pdf");
  current.STORNO = 1;
  Render("cancelled.pdf");
  EXPECT_NE(Text("cancelled.pdf").find("Stornierte Rechnung"), std::string::npos);
  auto plain = FindWord(PdfWords(Pdf("plain.pdf")), "Rechnung");
  auto cancelled = FindWord(PdfWords(Pdf("cancelled.pdf")), "Stornierte");
  ASSERT_TRUE(plain && cancelled);
  const double ratio = (cancelled->yMax - cancelled->yMin) / (plain->yMax - plain->yMin);
  EXPECT_NEAR(ratio, 0.5, 0.06);
}

TEST_F(DocumentHeader, TitlesAndNumberLabelsByType) {
  struct Case {
    int type, stage;
    const char* title;
    const char* label;
  };
  const Case cases[] = {
      {15, 0, "ERINNERUNG", "Dokument Nr.:"}, {15, 1, "MAHNUNG", "Mahnung Nr.:"},
      {15, 2, "2. MAHNUNG", "Mahnung Nr.:"},  {6, 0, "Angebot", "Angebot Nr.:"},
      {9, 0, "Kostenvoranschlag", "KV Nr.:"}, {14, 0, "Proforma-Rechnung", "Proforma-R. Nr.:"},
      {11, 0, "Auftragsbestätigung", "Dokument Nr.:"}, {7, 0, "Lieferschein", "Lieferschein Nr.:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    NewDocument(c.type);
    AddItem(1, "A1", "Beratung", 20, 10);
    Recalc();
    State().manualDunningStage = c.stage;
    Render("type.pdf");
    const std::string text = Text("type.pdf");
    EXPECT_NE(text.find(c.title), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(c.label) + " 202600042"), std::string::npos) << text;
  }
}

TEST_F(DocumentHeader, DueDatesByType) {
  struct Case {
    int type, payment;
    const char* label;  // empty: none printed
    const char* date;
  };
  const Case cases[] = {
      {0, 0, "Fällig am:", "28. März 2026"},
      {0, 2, "Fällig am:", "14. März 2026"},    // paid in cash: the document date
      {0, 8, "Abbuchungsdatum:", "28. März 2026"},
      {6, 0, "Gültig bis:", "13. Apr. 2026"},  // offers: validity of 30 days
      {1, 0, "Fällig am:", "Prompt"},
      {7, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " payment " << c.payment);
    NewDocument(c.type);
    current.BEZAHLTU = c.payment;
    current.GUELTIG = 30;
    AddItem(1, "A1", "Beratung", 20, 10);
    Recalc();
    Render("due.pdf");
    const std::string text = Text("due.pdf");
    if (*c.label) {
      EXPECT_NE(text.find(std::string(c.label) + " " + c.date), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("Fällig am:"), std::string::npos) << text;
    }
  }
}

TEST_F(DocumentHeader, FaxLineAndFollowPageLabel) {
  UseProfile({"FAXSEQUENZ=@@NUMMER [FAXNUMMER]@@"});
  NewDocument(0);
  current.VERSAND = 5;
  current.FAX = "0316 123456  ";
  for (int i = 1; i <= 40; ++i) AddItem(1, "A" + std::to_string(i), "Posten" + std::to_string(i), 20, 1);
  Recalc();
  RenderRun run = Render("fax.pdf");
  ASSERT_EQ(run.pages, 2);
  auto words1 = PdfWords(Pdf("fax.pdf"), 1);
  auto words2 = PdfWords(Pdf("fax.pdf"), 2);
  auto fax = FindWord(words1, "@@NUMMER");
  auto label1 = FindWord(words1, "Nr.:");
  auto label2 = FindWord(words2, "Nr.:");
  ASSERT_TRUE(label1 && label2 && fax);
  EXPECT_TRUE(FindWord(words1, "+43316123456@@"));
  // 4.5 mm above the label; on page 2 the label stands 53 mm higher.
  EXPECT_NEAR(label1->yMin - fax->yMin, 45 / 254.0 * 72, 1.0);
  EXPECT_NEAR(label1->yMin - label2->yMin, 530 / 254.0 * 72, 0.5);
  // Page 2 has no title, address or date.
  const std::string page2 = Text("fax.pdf", 2);
  EXPECT_EQ(page2.find("Erika"), std::string::npos);
  EXPECT_EQ(page2.find("März"), std::string::npos);
}

TEST_F(DocumentHeader, LetterheadTextPrintsSixLines) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 8; ++i) lines.push_back("Kopfzeile" + std::to_string(i));
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("kopf.txt"), lines));
  UseProfile({"LOGODATEI=kopf.txt"});
  Invoice();
  Render("head.pdf");
  const std::string text = Text("head.pdf");
  EXPECT_NE(text.find("Kopfzeile1"), std::string::npos);
  EXPECT_NE(text.find("Kopfzeile6"), std::string::npos);
  EXPECT_EQ(text.find("Kopfzeile7"), std::string::npos);
}

// A clerk name can come with an order by mail; it names a picture in the data folder only.
TEST_F(DocumentHeader, ClerkGraphicOnlyFromTheDataFolder) {
  UseProfile({"GRAFIKBEARBEITER=1", "GRAFIKPOSBEARBEITER=810,410,220,280"});
  WriteBitmap("Maier.BMP");
  std::filesystem::create_directories(Dir().File("sub"));
  WriteBitmap("sub/x.BMP");
  struct Case {
    const char* clerk;
    bool drawn;
  };
  const Case cases[] = {{"Maier", true}, {"maier", true}, {"sub/x", false}, {"sub\\x", false},
                        {"../Maier", false}, {"..", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clerk);
    Invoice();
    current.BEARBEITER = c.clerk;
    Render("clerk.pdf");
    // At 254 dpi a pixel is 1/10 mm: the graphic's place on the sheet, inside its edges.
    QImage image = RenderPdfPage(Pdf("clerk.pdf"), 254);
    const QRect place(150 + 810 + 20, 50 + 410 + 20, 180, 240);
    EXPECT_EQ(DarkPixels(image, place) > 30000, c.drawn) << DarkPixels(image, place);
  }
}

TEST_F(DocumentHeader, FrameBeyondTheSheetIsRefused) {
  UseProfile({"A4RECHNUNGSFORMAT=150,50,3000,2800,0"});
  Invoice();
  RenderRun run = Render("wide.pdf");
  EXPECT_EQ(run.results, (std::vector<int>{0}));
  EXPECT_EQ(run.pages, 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Ungültige Seitenmaße bei Drucker 1! Abbruch!"}));
  Prompter().ClearTranscript();
  Render("wide.pdf", 1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Ungültige Seitenmaße bei Drucker 2! Abbruch!"}));
}

// The A3 form with its slip moves the graphics by LOGOLEFTKORR; the texts stay.
TEST_F(DocumentHeader, A3FormShiftsTheGraphicsOnly) {
  UseProfile({"GRAFIKBEARBEITER=1", "GRAFIKPOSBEARBEITER=810,410,220,280", "LOGOLEFTKORR=50",
              "ERLAGSCHEINTYPE=A3", "A3RECHNUNGSFORMAT=150,50,1750,2800,0"});
  WriteBitmap("Maier.BMP");
  Invoice();
  current.BEARBEITER = "Maier";
  auto graphicLeft = [&](const std::string& pdf) {
    QImage image = RenderPdfPage(Pdf(pdf), 254);
    const int row = 50 + 410 + 140;
    for (int x = 900; x < 1200; ++x)
      if (qGray(image.pixel(x, row)) < 128) return x;
    return -1;
  };
  Render("a4.pdf", 0);
  Render("a3.pdf", 1);
  EXPECT_NEAR(graphicLeft("a3.pdf") - graphicLeft("a4.pdf"), 50, 1);
  auto before = FindWord(PdfWords(Pdf("a4.pdf")), "Erika");
  auto after = FindWord(PdfWords(Pdf("a3.pdf")), "Erika");
  ASSERT_TRUE(before && after);
  EXPECT_NEAR(before->xMin, after->xMin, 0.1);
}

}  // namespace
}  // namespace kalvo::test
