// Payment terms, skonto and closing texts of rendered documents.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "documents/DocumentRecord.h"
#include "core/config/ConfigValues.h"

namespace kalvo::test {
namespace {

// Each test builds a document, lets Recalc set its totals, renders it and searches the text read
// back from the PDF. White space arrives squeezed to single blanks, so an expected phrase can
// match even where the page breaks it across lines.
class PaymentTerms : public RenderTest {};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(PaymentTerms, SkontoLine) {
  NewDocument(0);
  AddItem(1, "N1", "Gerät", 0, 150);
  // 2 % of 150 is 3,00 and leaves 147,00; the VAT rate of 0 keeps the total equal to the item
  // price. Set it before Recalc, since skontoAmount is checked right after.
  current.SKONTO = 2;
  Recalc();
  ASSERT_GT(current.skontoAmount, 0);
  Render("skonto.pdf");
  const std::string text = Text("skonto.pdf");
  EXPECT_TRUE(Has(text, "2 % Skonto = 3,00 -> Skontoendbetrag: 147,00")) << text;
  EXPECT_TRUE(Has(text, "3 Tagen")) << text;
  EXPECT_TRUE(Has(text, "14 Tagen netto")) << text;
  EXPECT_TRUE(Has(text, "Zahlung: nach Rechnungserhalt, innerhalb")) << text;
}

TEST_F(PaymentTerms, TermsByPaymentKindAndDays) {
  struct Case {
    int payment, days;
    const char* terms;
  };
  const Case cases[] = {
      {0, 14, "Zahlung: nach Rechnungserhalt, innerhalb 14 Tagen netto"},
      {0, 1, "nach Rechnungserhalt, innerhalb 1 Tag netto"},
      {0, 0, "Zahlung: nach Rechnungserhalt, sofort netto"},
      {2, 14, "Zahlung: Betrag in Bar dankend erhalten"},
      {8, 14, "Bitte nicht einzahlen! Betrag wird abgebucht."},
      {10, 14, "Bezahlung fällig per Vorkasse!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    NewDocument(0);
    // Both fields are set after NewDocument, which resets the record and puts ZAHLUNGZ back to 14.
    current.BEZAHLTU = c.payment;
    current.ZAHLUNGZ = c.days;
    AddItem(1, "N1", "Gerät", 20, 100);
    Recalc();
    Render("terms.pdf");
    const std::string text = Text("terms.pdf");
    EXPECT_TRUE(Has(text, c.terms)) << text;
  }
}

TEST_F(PaymentTerms, ClosingTextWithoutSlipOnly) {
  NewDocument(0);
  AddItem(1, "N1", "Gerät", 20, 100);
  Recalc();
  Render("closing.pdf", 0);
  EXPECT_TRUE(Has(Text("closing.pdf"), "Vielen Dank für Ihren Auftrag!"));
  // Changed on the live settings only after the first render. The same document is then drawn
  // again with slip flag 1.
  Config().ERLAGSCHEINTYPE = 1;
  Render("slip.pdf", 1);
  const std::string slip = Text("slip.pdf");
  EXPECT_FALSE(Has(slip, "Vielen Dank"));
  EXPECT_TRUE(Has(slip, "Achtung:") && Has(slip, "Zahl im Feld 'Kundendaten'")) << slip;
  // Offers end with their own text.
  UseProfile({"ANGEBOTENDETEXT=Wir freuen uns auf Ihren Auftrag."});
  NewDocument(6);
  AddItem(1, "N1", "Gerät", 20, 100);
  Recalc();
  Render("offer.pdf");
  const std::string offer = Text("offer.pdf");
  EXPECT_TRUE(Has(offer, "Wir freuen uns auf Ihren Auftrag.")) << offer;
  // NewDocument gave this document 14 days as well, yet type 6 must print no payment terms.
  EXPECT_FALSE(Has(offer, "Zahlung:"));
}

}  // namespace
}  // namespace kalvo::test
