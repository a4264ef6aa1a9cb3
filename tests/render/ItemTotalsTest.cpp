// Item rows, totals and the VAT table of rendered documents, read back with pdftotext.
#include <gtest/gtest.h>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"

namespace kalvo::test {
namespace {

class ItemTotals : public RenderTest {};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(ItemTotals, TwoPageInvoiceCarriesThePageSumAndTheTotalsOnTheLastPage) {
  NewDocument(0);
  // 30 one-line items need two pages: 27 on page 1, 3 on page 2.
  for (int i = 1; i <= 30; ++i) AddItem(1, "N" + std::to_string(i), "Ware" + std::to_string(i), 20, 10);
  current.RABATT = 10;
  Recalc();
  RenderRun run = Render("two.pdf");
  // One result per page drawn: 2 sends the run on to the next page, 0 ends it.
  EXPECT_EQ(run.results, (std::vector<int>{2, 0}));
  EXPECT_EQ(PdfPageCount(Pdf("two.pdf")), 2);
  const std::string page1 = Text("two.pdf", 1), page2 = Text("two.pdf", 2);
  EXPECT_TRUE(Has(page1, "Ware27 ")) << page1;
  EXPECT_FALSE(Has(page1, "Ware28 "));
  // 27 items of 10, before the discount. The net sum on page 2 is also 270,00 but comes from 300
  // less 10 %, so a change to the item count or the discount parts the two.
  EXPECT_TRUE(Has(page1, "Zwischensumme: 270,00")) << page1;
  EXPECT_FALSE(Has(page1, "Endbetrag"));
  EXPECT_FALSE(Has(page1, "Zahlung:"));
  EXPECT_TRUE(Has(page2, "Ware28 ") && Has(page2, "Ware30 "));
  // 300 less 10 % is 270 net, with 20 % VAT 324.
  EXPECT_TRUE(Has(page2, "Summe: 300,00")) << page2;
  EXPECT_TRUE(Has(page2, "- 10 % Rabatt: 30,00")) << page2;
  EXPECT_TRUE(Has(page2, "Nettosumme: 270,00")) << page2;
  EXPECT_TRUE(Has(page2, "+ 20% MwSt. 54,00")) << page2;
  EXPECT_TRUE(Has(page2, "Endbetrag in EUR: 324,00")) << page2;
  EXPECT_TRUE(Has(page2, "--- 2 ---") || Has(page2, "Seite 2")) << page2;
  EXPECT_TRUE(Has(page1, "Seite 1")) << page1;
}

TEST_F(ItemTotals, ZeroVatPrintsTheFinalAmountWithoutVat) {
  NewDocument(0);
  AddItem(2, "N1", "Steuerfrei", 0, 25);
  Recalc();
  Render("novat.pdf");
  const std::string text = Text("novat.pdf");
  EXPECT_TRUE(Has(text, "Endbetrag ohne MwSt.: 50,00")) << text;
  // The blank after the dot matters: a tax line reads "MwSt. 54,00", while the label expected
  // above ends in "MwSt.:" and must not trip this check.
  EXPECT_FALSE(Has(text, "MwSt. "));
  EXPECT_FALSE(Has(text, "Endbetrag in EUR"));
  auto words = PdfWords(Pdf("novat.pdf"));
  auto label = FindWord(words, "ohne");
  auto item = FindWord(words, "Steuerfrei");
  ASSERT_TRUE(label && item);
}

TEST_F(ItemTotals, SeveralRatesPrintTheVatColumnAndTable) {
  NewDocument(0);
  AddItem(1, "N1", "Buch", 10, 20);
  AddItem(1, "N2", "Kabel", 20, 50);
  Recalc();
  Render("rates.pdf");
  const std::string text = Text("rates.pdf");
  EXPECT_TRUE(Has(text, "MwSt")) << text;
  // Each rate is applied to its own base: 20 at 10 % gives 2, 50 at 20 % gives 10, and 70 net plus
  // 12 tax makes the 82 below.
  EXPECT_TRUE(Has(text, "10 % Basisbetrag: 20,00 MwSt: 2,00")) << text;
  EXPECT_TRUE(Has(text, "20 % Basisbetrag: 50,00 MwSt: 10,00")) << text;
  EXPECT_TRUE(Has(text, "Endbetrag in EUR: 82,00")) << text;
}

TEST_F(ItemTotals, HoursQuantitiesAndTextLines) {
  NewDocument(0);
  // 0.75 hours are 45 minutes, so 2.75 STD prints as 2:45 with the unit in the profile's spelling.
  // The next item, its unit in small letters, keeps the decimal quantity and its own unit.
  AddItem(2.75, "S1", "Montage", 20, 60, "STD");
  AddItem(2.75, "S2", "Planung", 20, 60, "std");
  AddItem(0, "", "Nur ein Hinweis", 20, 0, "");
  Recalc();
  // Set after Recalc and still in time, since the conversion takes place while rendering.
  UseProfile({"STUNDENMINUTENUMWANDLUNGTXT=Std"});
  Render("hours.pdf");
  const std::string text = Text("hours.pdf");
  EXPECT_TRUE(Has(text, "2:45 Std S1 Montage")) << text;
  EXPECT_TRUE(Has(text, "2.75 std S2 Planung")) << text;
  EXPECT_TRUE(Has(text, "Nur ein Hinweis")) << text;
  // Price and total of the text line would print as this pair. A lone "0,00" would prove nothing,
  // as 60,00 ends in it too.
  EXPECT_FALSE(Has(text, "0,00 0,00"));
}

TEST_F(ItemTotals, DeliveryNotePrintsNoAmounts) {
  NewDocument(7);
  AddItem(3, "L1", "Palette", 20, 99);
  Recalc();
  Render("delivery.pdf");
  const std::string text = Text("delivery.pdf");
  EXPECT_TRUE(Has(text, "3 Stk L1 Palette")) << text;
  EXPECT_FALSE(Has(text, "99,00"));
  EXPECT_FALSE(Has(text, "Einzelpreis"));
  EXPECT_FALSE(Has(text, "Endbetrag"));
}

TEST_F(ItemTotals, DunningLetterListsInvoicesAndItsFee) {
  UseProfile({"MAHNUNG1TAGEUEBERZAHLZIEL=14,5.00,",
              "MAHNTABELLE=Rechn.Datum,240,Rechn.Nr.,240,Referenz,600,Zahlungsziel,300,Betrag,300"});
  NewDocument(1);
  // A dunning letter reuses the item fields: MENGE holds the invoice date as year, month and day,
  // MWST the days until payment is due, PREIS the amount. 1 February plus 14 days gives the 15.
  // Feb. expected below.
  ItemLine invoice;
  invoice.KURZBEZ = "202600007";
  invoice.BEZEICH = "Re.: Wartung";
  invoice.MENGE = 20260201;
  invoice.MWST = 14;
  invoice.PREIS = 100;
  current.lines.push_back(invoice);
  current.RecalcTotals();
  // Set after RecalcTotals, so the value given here is the one rendered: 100 for the invoice plus
  // the 5 printed as Mahnspesen.
  current.EBETRAG = 105;
  Render("dunning.pdf");
  const std::string text = Text("dunning.pdf");
  EXPECT_TRUE(Has(text, "1. Feb. 2026 202600007 Re.: Wartung 15. Feb. 2026 100,00")) << text;
  EXPECT_TRUE(Has(text, "Zwischensumme: 100,00")) << text;
  EXPECT_TRUE(Has(text, "Mahnspesen: 5,00")) << text;
  EXPECT_TRUE(Has(text, "Endbetrag in EUR: 105,00")) << text;
  EXPECT_TRUE(Has(text, "Dokument Nr.:"));
}

}  // namespace
}  // namespace kalvo::test
