/*
 * Puts the print layout records back to their start state. ResetPrintLayoutRecords drives it: the
 * address block, then the layout with its two tables, then the dunning stages, which
 * PrintLayout::InitDefaults leaves alone. The records are shared objects reached through Layout()
 * and AddressBlock(), and some values of the shared Config() are overwritten too, so a reset has
 * to run before a profile's values are stored, not after.
 */
#include "core/config/PrintLayout.h"

#include "core/config/ConfigValues.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "core/TextHelpers.h"

namespace kalvo {
namespace {

// Width and height default to 0 and are written too, so a call with just a position also drops an
// earlier size.
void Place(PrintElement& e, int x, int y, int width = 0, int height = 0) {
  e.X = x;
  e.Y = y;
  e.width = width;
  e.height = height;
}

}  // namespace

void AddressBlockLayout::InitDefaults() {
  for (PrintElement* e : {&senderLine, &addressBlock}) {
    e->Reset();
    Place(*e, 100, 100, 1030, 730);
    e->extra = 0;
  }
  senderLine.flags = kAlignCenter;
  senderLine.fontSize = 9;
  addressBlock.flags = kAlignLeft;
  addressBlock.fontSize = 11;
}

void ItemTableColumns::SetDefaults() {
  top = 1000;
  titles = {"Menge", "Kurzbez.", "Bezeichnung", "MWSt", "€ Einz.Preise", "€ Ges.Preise"};
  widths = {160, 160, 850, 160, 160, 160};
}

void InvoiceListColumns::SetDefaults() {
  titles = {"Rechn.Datum", "Rechn.Nr.", "Referenz", "Zahlungsziel", "€ Betrag"};
  // widths[2], under the title Referenz, is not assigned and keeps what it held: 0 in a new
  // record, an earlier value when the defaults are set again.
  widths[0] = 240;
  widths[1] = 240;
  widths[3] = 160;
  widths[4] = 160;
}

void PrintLayout::InitDefaults() {
  smallLogoFile.clear();
  endText.clear();
  endTextIsBitmap = 0;
  endBitmapFile.clear();
  closingText.clear();

  // Reset comes before the placing below because it wipes text, position and flags together.
  // Elements not mentioned afterwards, such as signature or dueDate, stay at 0, 0 with kAlignLeft
  // and font size 11.
  for (PrintElement* e :
       {&logo, &signature, &clerkGraphic, &invoiceExtraText, &otherExtraText, &documentText,
        &a4Frame, &a3Frame, &pageFrame, &title, &invoiceIsDeliveryNote, &date, &dateLabel,
        &ownVatIdLabel, &ownVatId, &customerVatIdLabel, &customerVatId, &numberLabel, &number,
        &customerNumberLabel, &customerNumber, &taxNumberLabel, &taxNumber, &dueDateLabel,
        &dueDate, &referenceLabel, &reference, &clerkLabel, &clerk, &endTextFile,
        &closingTextFile, &subtotal})
    e->Reset();

  Place(logo, 150, 50, 1750, 353);
  Place(clerkGraphic, 810, 410, 220, 280);
  for (PrintElement* frame : {&a4Frame, &a3Frame, &pageFrame}) Place(*frame, 150, 50, 1750, 2450);
  itemRowCounts = kDefaultItemRowCounts;

  title.text = "Rechnung";
  Place(title, 1240, 900);
  // Assigned, not or-ed in: Reset left kAlignLeft, and 32 | 128 would keep both flags set.
  title.flags = kAlignCenter;
  title.fontSize = 26;
  Place(invoiceIsDeliveryNote, 1240, 950);
  invoiceIsDeliveryNote.flags = kAlignRight;
  Place(date, 1240, 800);
  date.flags = kAlignRight;
  Place(dateLabel, 1050, 740);
  Place(ownVatIdLabel, 1050, 400);
  Place(ownVatId, 1340, 400);
  customerVatIdLabel.text = "Kunden UID:";
  Place(customerVatIdLabel, 1050, 450);
  Place(customerVatId, 1340, 450);
  customerVatId.flags = kAlignRight;
  Place(numberLabel, 0, 950);
  Place(number, 300, 950);
  Place(customerNumberLabel, 1050, 500);
  Place(customerNumber, 1340, 500);
  Place(taxNumberLabel, 1050, 700);
  Place(taxNumber, 1340, 700);

  itemTable.SetDefaults();
  invoiceList.SetDefaults();
  subtotal.text = "Zwischensumme:";
  outputMode = 0;

  // The layout defaults also put back the configuration values the renderer reads with them.
  const ConfigValues start;
  // Just the keys named here are copied from the fresh ConfigValues; other settings keep their
  // current value.
  ConfigValues& c = Config();
  c.ERLAGSCHEINTYPE = start.ERLAGSCHEINTYPE;
  c.A4ERLAGSCHEINPOS = start.A4ERLAGSCHEINPOS;
  c.A3ERLAGSCHEINPOS = start.A3ERLAGSCHEINPOS;
  c.MAHNSPESENTEXT = start.MAHNSPESENTEXT;
  c.STUNDENMINUTENUMWANDLUNGTXT = start.STUNDENMINUTENUMWANDLUNGTXT;
  c.LOGOLEFTKORR = start.LOGOLEFTKORR;
  c.ZWISCHENSUMMENBALKEN = start.ZWISCHENSUMMENBALKEN;
  c.ABSENDERUNTERSTRICHEN = start.ABSENDERUNTERSTRICHEN;
  c.DATUMFORMAT = start.DATUMFORMAT;
  c.MAXDOKUSANZEIGEN = start.MAXDOKUSANZEIGEN;
  c.MAPIINTERFACE = start.MAPIINTERFACE;
  c.MAPIDIALOG = start.MAPIDIALOG;
  c.PRODUKTZEILEN = start.PRODUKTZEILEN;
  c.BALKENATTRIBUT = start.BALKENATTRIBUT;
  c.FENSTERLEFTKORR = start.FENSTERLEFTKORR;
  c.ENDETEXTFONTGROESSE = start.ENDETEXTFONTGROESSE;
}

std::string SmallLogoFileName(const std::string& logoFile) {
  std::string folder = FolderPart(logoFile);
  // Upper-casing comes first so that ".bmp" is found too: "logos/firma.bmp" becomes
  // "logos/FIRMAKLEIN.BMP". A name without .BMP in it is upper-cased and gets no KLEIN.
  std::string name = ReplaceAll(ToUpperLatin1(FileNamePart(logoFile)), ".BMP", "KLEIN.BMP");
  return folder + name;
}

std::string DefaultReminderText() {
  return "\nZahlungserinnerung:\nNach Durchsicht unserer Konten haben wir festgestellt,\n"
         "dass der Rechnungsbetrag noch nicht überwiesen wurde.\nBitte um prompte Überweisung.";
}

void ResetPrintLayoutRecords() {
  PrintLayout& layout = Layout();
  AddressBlock().InitDefaults();
  layout.InitDefaults();
  // Reset empties text and textFile, so stage 0 gets its reminder after the loop; stages 1 to 3
  // stay empty with 0 days and no fee.
  for (DunningStage& stage : layout.dunningStages) stage.Reset();
  layout.dunningStages[0].text = DefaultReminderText();
  layout.dunningStages[0].textFile = kDefaultReminderFile;
}

}  // namespace kalvo
