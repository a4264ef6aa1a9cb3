#include "app/editor/DocumentTypeLayout.h"

#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr unsigned kWhite = Rgb(255, 255, 255);
constexpr unsigned kBlack = 0;

struct TypeRow {
  int type;
  unsigned background, text;
  const char* title;
  PanelSet panels;
};

const TypeRow kTypes[] = {
    {0, Rgb(0, 0, 128), kWhite, "Rechnung", PanelSet::Items},
    {1, Rgb(255, 0, 0), kWhite, "Mahnung", PanelSet::Dunning},
    {2, Rgb(255, 0, 0), kWhite, "2. Mahnung", PanelSet::Dunning},
    {4, Rgb(0, 255, 255), kWhite, "SMS", PanelSet::Sms},
    {5, Rgb(255, 0, 255), kWhite, "E-Mail", PanelSet::Email},
    {6, Rgb(128, 128, 0), kWhite, "Angebot", PanelSet::ItemsWithDispatchPreset},
    {7, Rgb(0, 128, 128), kWhite, "Lieferschein", PanelSet::Items},
    {8, Rgb(255, 255, 0), kBlack, "Brief", PanelSet::Letter},
    {9, Rgb(128, 0, 0), kWhite, "Kost.Voranschl.", PanelSet::Items},
    {10, Rgb(255, 0, 0), kWhite, "Storno Rechn.", PanelSet::Items},
    {11, Rgb(0, 128, 128), kWhite, "Auftragsbest.", PanelSet::ItemsWithDispatchPreset},
    {12, Rgb(255, 0, 0), kWhite, "3. Mahnung", PanelSet::Dunning},
    {13, Rgb(0, 0, 255), kWhite, "Quittung", PanelSet::Receipt},
    {14, Rgb(0, 0, 0), kWhite, "Proforma-Rechnung", PanelSet::Items},
    {15, Rgb(255, 55, 0), kWhite, "", PanelSet::Items},
};

}  // namespace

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
    if (type == 0 && Config().HONORARNOTE != 0) look.title = "Honorarnote";
    if (type == 15) look.title = ManualDunningTitle(manualDunningStage);
    return look;
  }
  return {};
}

GridColumnSet ItemGridColumns() {
  const bool number = Config().PRODUKTNUMMER != 0;
  const bool vat = Config().MWSTEDITIERBAR != 0;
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
