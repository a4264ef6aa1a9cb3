/*
 * Supplies the colours, title and panels for each document type, and the columns of the item and
 * dunning grids. The looks come from a table, with the configuration or the dunning stage
 * replacing some titles afterwards. Both grids have eight columns and the same total width, so a
 * change to one width needs a matching change elsewhere in the set.
 */
#include "app/editor/DocumentTypeLayout.h"

#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

// Red sits in the lowest byte, the order of a Windows COLORREF: Rgb(255, 55, 0) gives 0x37FF.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr unsigned kWhite = Rgb(255, 255, 255);
constexpr unsigned kBlack = 0;

struct TypeRow {
  int type;
  unsigned background, text;
  const char* title;
  PanelSet panels;
};

// The manual dunning has no title here because LookOfDocumentType sets it from the stage.
const TypeRow kTypes[] = {
    {kInvoice, Rgb(0, 0, 128), kWhite, "Rechnung", PanelSet::Items},
    {kDunning1, Rgb(255, 0, 0), kWhite, "Mahnung", PanelSet::Dunning},
    {kDunning2, Rgb(255, 0, 0), kWhite, "2. Mahnung", PanelSet::Dunning},
    {kSms, Rgb(0, 255, 255), kWhite, "SMS", PanelSet::Sms},
    {kEmail, Rgb(255, 0, 255), kWhite, "E-Mail", PanelSet::Email},
    {kOffer, Rgb(128, 128, 0), kWhite, "Angebot", PanelSet::ItemsWithDispatchPreset},
    {kDeliveryNote, Rgb(0, 128, 128), kWhite, "Lieferschein", PanelSet::Items},
    {kLetter, Rgb(255, 255, 0), kBlack, "Brief", PanelSet::Letter},
    {kCostEstimate, Rgb(128, 0, 0), kWhite, "Kost.Voranschl.", PanelSet::Items},
    {kCancellationInvoice, Rgb(255, 0, 0), kWhite, "Storno Rechn.", PanelSet::Items},
    {kOrderConfirmation, Rgb(0, 128, 128), kWhite, "Auftragsbest.", PanelSet::ItemsWithDispatchPreset},
    {kDunning3, Rgb(255, 0, 0), kWhite, "3. Mahnung", PanelSet::Dunning},
    {kReceipt, Rgb(0, 0, 255), kWhite, "Quittung", PanelSet::Receipt},
    {kProformaInvoice, Rgb(0, 0, 0), kWhite, "Proforma-Rechnung", PanelSet::Items},
    {kManualDunning, Rgb(255, 55, 0), kWhite, "", PanelSet::Items},
};

}  // namespace

// A stage other than 1 or 2, 0 included, counts as a reminder.
std::string ManualDunningTitle(int stage) {
  switch (stage) {
    case 1: return "MAHNUNG";
    case 2: return "2. MAHNUNG";
    default: return "ERINNERUNG";
  }
}

DocumentTypeLook LookOfDocumentType(int type, int manualDunningStage) {
  for (const TypeRow& row : kTypes) {
    if (row.type != type) continue;
    DocumentTypeLook look{row.background, row.text, row.title, row.panels};
    if (type == kInvoice && Config().HONORARNOTE != 0) look.title = "Honorarnote";
    if (type == kManualDunning) look.title = ManualDunningTitle(manualDunningStage);
    return look;
  }
  // A type without a row gets the default look rather than an error.
  return {};
}

GridColumnSet ItemGridColumns() {
  const bool number = Config().PRODUKTNUMMER != 0;
  const bool vat = Config().MWSTEDITIERBAR != 0;
  // The description takes over the width of hidden columns: with both hidden it is 210 + 65 + 55 =
  // 330, and the grid stays 525 wide. Hidden columns remain in the set with width 0, so column
  // numbers do not shift and the unit price is column 5 in each case.
  int description = 210 + (number ? 0 : 65) + (vat ? 0 : 55);
  return {{{"", 20, false},
           {"Menge", 45, true},
           {"Prod.Nr.", number ? 65 : 0, false},
           {"Bezeichnung", description, false},
           {"MWSt", vat ? 55 : 0, false},
           {"E.Preis", 65, true},
           {"GesPreis", 65, true},
           {"", 0, true}}};
}

// The widths add up to 525 like those of the item grid; the last two columns have width 0 and only
// keep the number of columns equal.
GridColumnSet DunningGridColumns() {
  return {{{"", 20, false},
           {"Rechn.Datum", 75, true},
           {"RechNr", 70, false},
           {"Referenz", 215, false},
           {"Ziel", 45, false},
           {"Betrag", 100, true},
           {"", 0, true},
           {"", 0, false}}};
}

}  // namespace kalvo
