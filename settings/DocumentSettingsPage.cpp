/*
 * Describes one settings page as a static table: its controls, what its buttons do, and the keys
 * to write back with the functions that build their values. Edit fields marked C::Page are filled
 * by Init and written by a lambda in the key list, so each such field has a place in both. Font
 * size and colours take another way: the choice goes into the running configuration at once, and
 * the key list reads it from there. Control numbers tie these tables and functions together, so a
 * changed number has to be changed everywhere it occurs.
 */
#include "settings/DocumentSettingsPage.h"

#include <cstdio>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/ConfigKeyRules.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileEditing.h"
#include "settings/FieldChecks.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

using K = ControlKind;
using C = Conversion;
using X = FieldCheck;
using Value = std::optional<std::string>;

// Fills the fields whose key holds more than the visible text and hides the groups that have no
// use on this installation. The VAT and tax values come from the layout in use, which already has
// the text separated from position and alignment.
void Init(PageState& s) {
  const PrintLayout& l = Layout();
  s.Text(1024) = l.ownVatId.text;
  // The word STANDARD is replaced in the running configuration itself, so the field shows a real
  // path and confirming the page writes that path, not the word. No separator is added here: the
  // data folder must already end with one.
  if (Config().PDFSICHERUNGSPFAD == "STANDARD")
    Config().PDFSICHERUNGSPFAD = Paths().dataFolder + "PdfSich/";
  s.Text(1027) = Config().PDFSICHERUNGSPFAD;
  // Without the PDF component the frame, its five lines of explanation, the path and its button
  // disappear together. The field was filled before that, so the path written back is still the
  // configured one.
  if (Options().usePdfComponent == 0)
    for (int id : {1354, 1355, 1356, 1357, 1358, 1359, 1027, 1353}) s.Show(id, false);
  // The fold and OMR mark switches are offered only when the configured picture exists.
  // PageFilePath lets a name with backslashes or different case still count as found.
  if (!FileExists(PageFilePath(Config().MARKEBMP)))
    for (int id : {1393, 1391, 1392}) s.Show(id, false);
  s.Text(1028) = l.taxNumber.text;
  s.Text(1029) = l.taxNumberLabel.text;
}

// Puts position and alignment in front of the text: X 120, Y 45, "right" and "12/345" give
// "120,45,right,12/345". Only the short head goes through the fixed buffer; the typed text is
// appended as a string, so its length does not matter.
std::string TaxElement(const PrintElement& e, const char* alignment, const std::string& text) {
  char head[64];
  std::snprintf(head, sizeof head, "%d,%d,%s,", e.X, e.Y, alignment);
  return head + text;
}

// Speaks only when the box has just been ticked; unticking it leaves the user alone. Nothing is
// stored here, the key list does that.
void ClerkGraphicClicked(PageState& s) {
  if (s.Number(1394) == 0) return;
  s.Tell(
      "Bei der Aktivierung dieser Schaltfläche wird z. B. folgende Grafik ausgegeben:\n\n"
      "Beispiel Bearbeitername = Max Quolmer:\n\nMax Quolmer.BMP\nDie Grafik wird mit einer "
      "Breite von 19 und einer Höhe von 28 mm ausgegeben.\nDas sind bei einer Auflösung von "
      "300DPI 260*330 Pixel.");
}

}  // namespace

// The face waits in field 1261 until the page is written. The size has no field of its own, so the
// running value is the only place where the STANDARDFONTGROESSE entry can find it.
void TakeChosenFont(PageState& state, const std::string& face, int points) {
  state.Text(1261) = face;
  Config().STANDARDFONTGROESSE = points;
}

// A key without a rule is ignored. The colour is stored as a decimal number with red in the lowest
// byte, so pure blue, 0xFF0000, becomes "16711680".
void TakeChosenColour(const char* key, unsigned colorRef) {
  if (const ConfigKey* k = FindConfigKey(key)) StoreByForm(*k, LongToText(colorRef));
}

// The table is built on the first call and shared by reference afterwards. Its lambdas capture
// nothing, so what belongs to an open page must reach them through the PageState argument.
const PageSpec& CDokuPage() {
  static const PageSpec spec = {
      "CDoku",
      162,
      "Dokument",
      {
          {0, K::Group, "Standardschrift"},
          {1261, K::ReadOnly, "", "FONT", C::Plain, X::None, kAtOnce},
          {1260, K::Button, "Selektiere eine Schrift...", "STANDARDFONTGROESSE", C::Page, X::None,
           kSameLine},
          {0, K::Group, "Start - Dokumentennummer"},
          {1140, K::Edit, "", "STARTDOCNUMMER"},
          {0, K::Text, "Max. 5stellige Zahl eingeben"},
          {0, K::Text, "Ergibt z.B. 80300001"},
          {0, K::Text, "'8' ist fix; 03 = akt. Jahr; + LNR"},
          {0, K::Group, "Bearbeiter"},
          {1026, K::Edit, "", "DOCBEARBEITER"},
          {0, K::Group, "Ihre UID-Kennung"},
          {1024, K::Edit, "", "UIDNR", C::Page},
          {0, K::Group, "Ihre Steuernummer"},
          {1029, K::Edit, "", "STEUERNRBEZ", C::Page, X::None, kAtOnce},
          {1028, K::Edit, "", "STEUERNRTEXT", C::Page, X::None, kAtOnce | kSameLine},
          {0, K::Group, "Welche Nummer soll als Barcode auf das Dokument aufgedruckt werden?"},
          {1403, K::DropList, "keine|Kundennummer als EAN13 Code|Dokumentnummer als EAN13 Code",
           "BARCODETYPE"},
          {1354, K::Group, "Sicherungspfad für PDF-Dokumentensicherung"},
          {1355, K::Text, "Beim Speichern eines Dokuments wird auch ein PDF-Dokument im unten"},
          {1356, K::Text, "angegebenen Pfad gespeichert. Dies betrifft folgende Dokumententypen:"},
          {1357, K::Text,
           "Rechnungen, Lieferscheine, Angebote, Auftragsbestätigungen, Kostenvoranschläge,"},
          {1358, K::Text,
           "Mahnungen, Quittungen und Briefe. Bleibt dieser Sicherungspfad leer, so werden"},
          {1359, K::Text, "keine Dokumente in PDF-Form gesichert."},
          {1027, K::Edit, "", "PDFSICHERUNGSPFAD", C::Page, X::Folder, kAtOnce},
          {1353, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "Kundennummer auf Dokument", nullptr, C::Plain, X::None, kRightColumn},
          {1207, K::Check, "Kundennummer aufdrucken", "KUNDENNUMMERAUFDOK"},
          {0, K::Group, "Produktnummer ausgeben"},
          {1255, K::Check, "Produktnummer", "PRODUKTNUMMER", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Standard MWSt. Satz"},
          {1025, K::Edit, "", "STANDARDMWST"},
          {1258, K::Check, "Editierbar", "MWSTEDITIERBAR", C::Plain, X::None, kAtOnce | kSameLine},
          {0, K::Group, "Einzelpreise ausgeben"},
          {1256, K::Check, "Einzelpreise", "EINZELPREISE", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Endbetragsposition"},
          {1385, K::Check, "Fixe Position", "FIXEENDBETRAGSPOSITION", C::Plain, X::None, kAtOnce},
          {0, K::Text, "(Empfohlenes Layout für"},
          {0, K::Text, "Bruttobetragsrechnungen)"},
          {0, K::Group, "Bearbeitergrafik ausgeben"},
          {1394, K::Check, "Bild aufdrucken", "GRAFIKBEARBEITER", C::Plain, X::None, kAtOnce},
          {1393, K::Group, "Markierung aufdrucken"},
          {1391, K::Check, "Faltmarke aufdrucken", "FALTMARKE", C::Plain, X::None, kAtOnce},
          {1392, K::Check, "OMR Marke aufdrucken", "OMRMARKE", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Textfarben - Selektion"},
          {1395, K::ColourSample, "Fällig am - Farbselektion", "FARBEFAELLIGAM", C::Page},
          {1396, K::ColourSample, "Endbetrag - Farbselektion", "FARBEENDBETRAG", C::Page},
      },
      {
          {1260, ButtonAction::PickFont, 1261},
          {1395, ButtonAction::PickColour},
          {1396, ButtonAction::PickColour},
          {1353, ButtonAction::PickFolder, 1027, "Selektiere den Sicherungspfad für PDF-Dateien"},
          {1394, ButtonAction::Page, 0, nullptr, nullptr, -1, ClerkGraphicClicked},
      },
      {},
      {
          {"STARTDOCNUMMER"},
          {"UIDNR",
           [](PageState& s) -> Value {
             // Only the text is replaced; position and alignment already stored in the profile
             // stay as they are.
             return ElementWithText(GetOrSetConfigValue("UIDNR"), Layout().ownVatId, s.Text(1024));
           }},
          {"STANDARDMWST"},
          {"DOCBEARBEITER"},
          {"KUNDENNUMMERAUFDOK"},
          {"PRODUKTNUMMER"},
          {"EINZELPREISE"},
          {"MWSTEDITIERBAR"},
          {"FONT"},
          {"STANDARDFONTGROESSE",
           [](PageState&) -> Value { return LongToText(Config().STANDARDFONTGROESSE); }},
          {"FIXEENDBETRAGSPOSITION"},
          {nullptr,
           [](PageState& s) -> Value {
             // The keys are written all the same: the size is the user's choice.
             if (FontSizeNeedsWarning(Config().STANDARDFONTGROESSE)) s.Tell(kFontSizeWarning);
             // This entry has no key and yields no value; it exists for its message alone. Sizes
             // 10 to 12 pass quietly, 9 or 13 bring the warning.
             return std::nullopt;
           }},
          {"PDFSICHERUNGSPFAD", [](PageState& s) -> Value { return s.Text(1027); }},
          {"FALTMARKE"},
          {"OMRMARKE"},
          {"GRAFIKBEARBEITER"},
          {"FARBEFAELLIGAM",
           [](PageState&) -> Value { return LongToText(Config().FARBEFAELLIGAM); }},
          {"FARBEENDBETRAG",
           [](PageState&) -> Value { return LongToText(Config().FARBEENDBETRAG); }},
          {"BARCODETYPE"},
          {"STEUERNRTEXT",
           [](PageState& s) -> Value {
             // Unlike UIDNR, the stored value is not consulted: the position comes from the layout
             // in use and the alignment is fixed, right for the number and left for its label.
             return TaxElement(Layout().taxNumber, "right", s.Text(1028));
           }},
          {"STEUERNRBEZ",
           [](PageState& s) -> Value {
             return TaxElement(Layout().taxNumberLabel, "left", s.Text(1029));
           }},
      },
      Init,
  };
  return spec;
}

}  // namespace kalvo
