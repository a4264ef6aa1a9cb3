/*
 * Keeps the main dialog's German help texts in one table keyed by control id and gives them out in
 * two shapes. SetupMainToolTips walks the table and hands each entry's lines to the tooltip object
 * as a list, while MainTipText looks up one id in the same table and folds its lines into a single
 * string. Both reach the texts through MainTips(), which builds the table at its first call and
 * returns that same object from then on, so a text edited there changes in both shapes. Neither
 * function alters the table, and they may be called in either order.
 */
#include "app/ui/frame/MainToolTips.h"

#include "app/ui/controls/MainDialogIds.h"

namespace kalvo {
namespace {

// One control and its help text. The text stays split into lines because the two users need it
// differently: the tooltip receives the list with its hand-placed line breaks, and MainTipText
// joins the lines with spaces.
struct Tip {
  // One of the idc values, matched by plain equality. An id should stand in the table once: the
  // lookup does not stop at its first match, so the texts of two entries with one id would run
  // together.
  int id;
  // An empty string marks a blank line between paragraphs. It goes to the tooltip as it stands but
  // is dropped from the one-line form, so it must carry no meaning beyond spacing.
  std::vector<std::string> lines;
};

// The help texts of the main dialog, in the order they are registered.
const std::vector<Tip>& MainTips() {
  // A function-local static is built when the function is first called and lives until the program
  // ends, so the returned reference stays valid for callers. The shortcuts named in the texts,
  // such as F2 or STRG-F11, are plain words here: a changed key binding needs its text changed by
  // hand. A new control needs one more entry and no further code in either user of the table.
  static const std::vector<Tip> tips = {
      {idc::SearchFieldButton, {"Mit einem Klick auf diesen Knopf wählen Sie ein Abfragefeld",
                                "aus, in dem die Adresssuche suchen soll."}},
      {idc::Search, {"Texteingabefeld 'Suche nach ...'", "",
                     "In dieses Feld tippen Sie die zu suchenden Zeichen ein.",
                     "Wählen Sie zuvor über den Knopf 'Im Feld:' das",
                     "entsprechende Feld in der Datenbank aus, in dem gesucht werden soll.",
                     "Z.B.: Die ersten Buchstaben eines Nachnamens und drücken auf den Knopf 'Suche!(F6)'.",
                     "In der Folge werden in der Liste rechts die Ergebniseinträge angezeigt.",
                     "Durch einen Klick auf eine Adresse wird die Adresse ins Adressfenster",
                     "übernommen. Mit einem Doppelklick auf die Adresse können Sie diese",
                     "auch bearbeiten, löschen oder eine neue Adresse anlegen.", "",
                     "Für eine exakte Suche geben Sie im Eingabefeld zwei Rufzeichen gefolgt",
                     "von einem Apostroph ' den Suchzeichen und noch ein Apostroph ein.",
                     "Beispiel: !!'Huber'",
                     "Bei einer Suche in einem numerischen Feld lassen Sie die Apostrophe weg.",
                     "Beispiel: !!1010"}},
      {idc::SearchButton, {"Mit einem Klick auf diesen 'Suche!' Knopf wird die Adresssuche gestartet."}},
      {idc::SaveNewButton, {"Mit einem Klick auf diesen Knopf wird ein neues Dokument entsprechend",
                            "der gewählten Dokumenttype gespeichert (Taste F2).", "",
                            "Vorlagen: STRG-F11 öffnet eine Vorlage, STRG-ALT-F11 eine aus einer",
                            "Sicherung (auf einem Linux-Desktop STRG-ALT-SHIFT-F11)."}},
      {idc::SaveChangesButton, {"Durch einen Klick auf diesen Knopf wird ein bestehendes Dokument entsprechend",
                                "den Änderungen gespeichert (Taste F4)."}},
      {idc::InvoiceBitmap, {"Der Dokumenttyp 'Rechnung' wird selektiert."}},
      {idc::ProformaBitmap, {"Der Dokumenttyp 'Proforma-Rechnung' wird selektiert."}},
      {idc::ReceiptBitmap, {"Der Dokumenttyp 'Quittung' wird selektiert."}},
      {idc::OfferBitmap, {"Der Dokumenttyp 'Angebot' wird selektiert."}},
      {idc::OrderConfirmationBitmap, {"Die Dokumenttype 'Auftragsbestätigung' wird selektiert."}},
      {idc::DeliveryNoteBitmap, {"Die Dokumenttype 'Lieferschein' wird selektiert."}},
      {idc::EstimateBitmap, {"Die Dokumenttype 'Kostenvoranschlag' wird selektiert."}},
      {idc::LetterBitmap, {"Die Dokumenttype 'Brief' wird selektiert."}},
      {idc::EmailBitmap, {"Die Dokumenttype 'E-Mail' wird selektiert."}},
      {idc::SmsBitmap, {"Die Dokumenttype 'SMS' wird selektiert."}},
      {idc::Dunning1Bitmap, {"Die Dokumenttype '1. Mahnung' wird selektiert."}},
      {idc::Dunning2Bitmap, {"Die Dokumenttype '2. Mahnung' wird selektiert."}},
      {idc::CustomerNumber, {"Die Kundennummer wird automatisch von Kalvento",
                             "aus der Adressdatenbank übernommen."}},
      {idc::SelectionList, {"In deiser Liste werden je nach vorangegangener Suche entweder",
                            "Adressen, Produkte, Vorlagen oder gespeicherte Abfragen angezeigt."}},
      {idc::ConditionsButton, {"Über diesen Knopf oder der Tastenkombination ALT-O",
                               "stellen Sie Rabatt, Skonto, Zahlungsziel und Versandart ein."}},
      {idc::ConditionsLine, {"In dieser Statuszeile werden die Konditionen angezeigt.",
                             "Z.B.: Rabatt, Skonto, Bezahlt über, Zahlungsziel in Tagen,",
                             "die UID Kennung des Kunden, ein Referenztext, die Versandart und",
                             "bei Angeboten und Kostenvoranschlägen die Gültigkeitsdauer in Tagen."}},
      {idc::TipsCheck, {"Über diese Optionsbox können Sie diese Hilfe-Tipps deaktivieren.", "",
                        "So schreiben Sie eine Rechnung:",
                        "1. Empfänger suchen (Name eintippen und Enter drücken),",
                        "2. Produkte in der Tabelle eingeben,",
                        "3. mit F2 speichern und mit F7 drucken."}},
      {idc::Recipient1, {"In diese Empfängerzeile schreiben Sie bitte die Ansprechperson. Z.B,:",
                         "Herrn Ing. Franz Huber", "",
                         "!Achtung. Mit Enter wird in der Adressdatenbank gesucht."}},
      {idc::Recipient2, {"In diese Empfängerzeile schreiben Sie bitte die Firma Z.B,:", "Huber GmbH"}},
      {idc::Recipient3, {"Für längere Firmenbezeichnungen steht diese Zeile zur Verfügung."}},
      {idc::Street, {"In dieses Feld schreiben Sie bitte die Straßenbezeichnung und die",
                     "Hausnummer des Empfängers."}},
      {idc::Postcode, {"In dieses Feld schreiben Sie bitte die PLZ des Empfängers."}},
      {idc::Town, {"In dieses Feld schreiben Sie bitte den ORT oder die Stadt des Empfängers."}},
      {idc::CountryCombo, {"In dieses Feld wählen Sie bitte das Land des Empfängers aus."}},
      {idc::ResetRecipientButton, {"Mit einem Klick auf dieses Feld oder mit der Tastenkombination STRG-1,",
                                   "werden die Empfängerfelder gelöscht."}},
      {idc::ClearGridButton, {"Mit einem Klick auf dieses Feld oder mit der Tastenkombination STRG-2,",
                              "werden alle Produktzeilen gelöscht."}},
      {idc::DocumentTitle, {"Diese Schaltfläche zeigt den aktuellen Dokumenttypen.",
                            "Ein Klick öffnet die Auswahl der Dokumenttypen."}},
      {idc::EditAddressButton, {"Mit einem Klick auf diese Schaltfläche oder der Tastenkombination ALT-F5 öffnet",
                                "sich die Adresse zum Bearbeiten."}},
      {idc::SearchAddressBlockButton, {"Durch einen Klick oder der Taste STRG-Y wird nach",
                                       "allen Dokumenten dieses Kunden gesucht."}},
      {idc::EditProductButton, {"Mit einem Klick auf diese Schaltfläche öffnet sich der Eingabedialog zum",
                                "Bearbeiten des Produktes."}},
      {idc::PreviewButton, {"Mit einem Klick auf diese Schaltfläche wird die Druckvorschau geöffnet."}},
      {idc::ShowAllAddressesButton, {"Mit einem Klick auf diese Schaltfläche oder der Tastenkombination STRG-F6",
                                     "wird die gesamte Adressliste angezeigt."}},
      {idc::WholeProductListButton, {"Mit einem Klick auf diese Schaltfläche oder der Tastenkombination STRG-F3",
                                     "wird die gesamte Produktliste angezeigt."}},
      {idc::PrintButton, {"Bei den Dokumententypen: RECHNUNG, LIEFERSCHEIN, ANGEBOT, KOSTENVORANSCHLAG,",
                          "wird das Dokument gedruckt, bei E-Mail und SMS versendet (Taste F7).", "",
                          "Eine Rechnung mit Zahlschein druckt STRG-ALT-F7, auf einem Linux-Desktop",
                          "STRG-ALT-SHIFT-F7 (dort wechselt STRG-ALT-F7 die Konsole)."}},
      {idc::Date, {"Mit einem Klick auf diese Schaltfläche öffnet sich der Eingabedialog zum",
                   "Wählen des Dokumentdatums."}},
      {idc::Email, {"In dieses Feld tippen Sie bitte die E-Mail Adresse des Empfängers."}},
      {idc::Subject, {"In dieses Feld tippen Sie bitte den Betreff."}},
      {idc::Mobile, {"Bitte die Handy-Nummer des Empfängers eintippen."}},
      {idc::MessageEditor, {"Bitte tippen Sie die Nachricht oder den Brieftext ein."}},
      {idc::SearchProductButton, {"Über diesen Suchknopf wird in der Produktdatenbank nach eingegebenen",
                                  "Produktnummern oder Bezeichnungen gesucht."}},
      {idc::SampleAddressesButton, {"Musteradresse(n)"}},
      {idc::ShowAllBitmap, {"Durch einen Klick mit der linken Maustaste oder der Tastenkombination STRG-ALT-A",
                            "wird die Adresse in die Zwischenablage kopiert."}},
      {idc::ItemGrid, {"Hier werden die bereits eingegebenen Produkte aufgelistet."}},
      {idc::Subtotal1, {"Zeigt die Zwischensumme an. Diese wird autmatisch berechnet."}},
      {idc::DiscountAmount, {"Zeigt den Rabattbetrag an. Dieser wird autmatisch berechnet."}},
      {idc::Subtotal2, {"Zeigt die 2. Zwischensumme an. Der Rabatt ist bereits abgerechnet."}},
      {idc::VatAmount, {"Zeigt die MWSt. Summe an."}},
      {idc::SkontoAmount, {"Zeigt den eventuell gewährten Skontobetrag an. Dieser wird automatisch berechnet."}},
      {idc::FinalAmount, {"Zeigt den Endbetrag ohne Skonto an. Dieser wird normalerweise automatisch berechnet.",
                          "",
                          "Durch einen Klick in dieses Feld werden die Zwischen- und Endbeträge aktualisiert."}},
      {idc::OverviewList, {"Hier sehen Sie die Dokumentenübersicht.",
                           "Mit einem Doppelklick öffnen Sie ein gespeichertes Dokument."}},
      {idc::StatusLine, {"In dieser Statusanzeigezeile werden Information zur aktuell durchgeführten Aktion ausgegeben."}},
      {idc::SaveAddressButton, {"Durch einen Klick auf diesen Knopf oder Taste STRG-I wird die hier eingegebene",
                                "Adresse in der Adressdatenbank gespeichert."}},
      {idc::SaveProductButton, {"Durch einen Klick auf diesen Knopf oder Taste STRG-O wird das hier eingegebene",
                                "Produkt in der Produktdatenbank gespeichert."}},
      {idc::DunningManualBitmap, {"Die Dokumenttype 'Mahnung' wird selektiert."}},
      {idc::PdfButton, {"PDF-Dokument wird generiert und angezeigt."}},
  };
  // Returned by reference, which is sound because the table is static; a plain local would be gone
  // once the function returned.
  return tips;
}

}  // namespace

// The start-up calls this whether or not the tips are switched on, so that setting does not decide
// what is registered. Nothing here remembers an earlier call: calling it again on the same object
// would hand over the whole table a second time.
void SetupMainToolTips(CMFECToolTip& tips) {
  // The last two arguments are the same for each entry, so the tips differ in nothing but control
  // and text. A control that needs other values would need its own fields in Tip.
  for (const auto& t : MainTips()) tips.AddControlInfo(t.id, t.lines, 0xDCFFFF, 0);
}

// Scans the table for the id and joins the lines of the matching entry with single spaces. For
// idc::Town, whose text is one line, that line comes back unchanged; for idc::CustomerNumber the
// two lines become "... automatisch von Kalvento aus der Adressdatenbank übernommen." An id
// without an entry leaves the string empty, which is no error.
std::string MainTipText(int id) {
  std::string text;
  // A linear search over the whole table on each call, with no early end after a match. That is
  // cheap for a table of this size; a caller that needs many texts in a tight loop should keep the
  // results.
  for (const auto& t : MainTips()) {
    if (t.id != id) continue;
    for (const std::string& line : t.lines) {
      // Without this skip a paragraph break would leave two spaces in a row. In idc::FinalAmount
      // the lines "... automatisch berechnet.", "" and "Durch einen Klick ..." thus join as
      // "berechnet. Durch" with one space.
      if (line.empty()) continue;
      // The separator goes in front of a line and depends on what has been gathered so far, so the
      // result has no space at its start or end from joining. The parentheses are needed because +
      // binds tighter than ?:. Without them the first line would add just "", the text would still
      // be empty at the next line, and the result would stay empty to the end.
      text += (text.empty() ? "" : " ") + line;
    }
  }
  return text;
}

}  // namespace kalvo
