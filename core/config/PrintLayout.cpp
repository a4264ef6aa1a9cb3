#include "core/config/PrintLayout.h"

#include "core/config/ConfigValues.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "core/TextHelpers.h"

namespace kalvo {
namespace {

void Place(PrintElement& e, int x, int y, int width = 0, int height = 0) {
  e.X = x;
  e.Y = y;
  e.Width = width;
  e.Height = height;
}

}  // namespace

void AddressBlockLayout::InitDefaults() {
  for (PrintElement* e : {&SenderLine, &AddressBlock}) {
    e->Reset();
    Place(*e, 100, 100, 1030, 730);
    e->Extra = 0;
  }
  SenderLine.Flags = kAlignCenter;
  SenderLine.FontSize = 9;
  AddressBlock.Flags = kAlignLeft;
  AddressBlock.FontSize = 11;
}

void ItemTableColumns::SetDefaults() {
  Top = 1000;
  Titles = {"Menge", "Kurzbez.", "Bezeichnung", "MWSt", "€ Einz.Preise", "€ Ges.Preise"};
  Widths = {160, 160, 850, 160, 160, 160};
}

void InvoiceListColumns::SetDefaults() {
  Titles = {"Rechn.Datum", "Rechn.Nr.", "Referenz", "Zahlungsziel", "€ Betrag"};
  Widths[0] = 240;
  Widths[1] = 240;
  Widths[3] = 160;
  Widths[4] = 160;
}

void PrintLayout::InitDefaults() {
  SmallLogoFile.clear();
  EndText.clear();
  EndTextIsBitmap = 0;
  EndBitmapFile.clear();
  ClosingText.clear();

  for (PrintElement* e :
       {&Logo, &Signature, &ClerkGraphic, &InvoiceExtraText, &OtherExtraText, &DocumentText,
        &A4Frame, &A3Frame, &PageFrame, &Title, &InvoiceIsDeliveryNote, &Date, &DateLabel,
        &OwnVatIdLabel, &OwnVatId, &CustomerVatIdLabel, &CustomerVatId, &NumberLabel, &Number,
        &CustomerNumberLabel, &CustomerNumber, &TaxNumberLabel, &TaxNumber, &DueDateLabel,
        &DueDate, &ReferenceLabel, &Reference, &ClerkLabel, &Clerk, &EndTextFile,
        &ClosingTextFile, &Subtotal})
    e->Reset();

  Place(Logo, 150, 50, 1750, 353);
  Place(ClerkGraphic, 810, 410, 220, 280);
  for (PrintElement* frame : {&A4Frame, &A3Frame, &PageFrame}) Place(*frame, 150, 50, 1750, 2450);
  ItemRowCounts = kDefaultItemRowCounts;

  Title.Text = "Rechnung";
  Place(Title, 1240, 900);
  Title.Flags = kAlignCenter;
  Title.FontSize = 26;
  Place(InvoiceIsDeliveryNote, 1240, 950);
  InvoiceIsDeliveryNote.Flags = kAlignRight;
  Place(Date, 1240, 800);
  Date.Flags = kAlignRight;
  Place(DateLabel, 1050, 740);
  Place(OwnVatIdLabel, 1050, 400);
  Place(OwnVatId, 1340, 400);
  CustomerVatIdLabel.Text = "Kunden UID:";
  Place(CustomerVatIdLabel, 1050, 450);
  Place(CustomerVatId, 1340, 450);
  CustomerVatId.Flags = kAlignRight;
  Place(NumberLabel, 0, 950);
  Place(Number, 300, 950);
  Place(CustomerNumberLabel, 1050, 500);
  Place(CustomerNumber, 1340, 500);
  Place(TaxNumberLabel, 1050, 700);
  Place(TaxNumber, 1340, 700);

  ItemTable.SetDefaults();
  InvoiceList.SetDefaults();
  Subtotal.Text = "Zwischensumme:";
  OutputMode = 0;

  // The layout defaults also put back the configuration values the renderer reads with them.
  const ConfigValues start;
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
  for (DunningStage& stage : layout.DunningStages) stage.Reset();
  layout.DunningStages[0].Text = DefaultReminderText();
  layout.DunningStages[0].TextFile = kDefaultReminderFile;
}

}  // namespace kalvo
