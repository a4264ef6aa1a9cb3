/*
 * Declares the sender page as data: rows of controls, the buttons that act on them and the order
 * in which OK writes the keys. Most rows are carried by the shared page code; the country code and
 * the two bitmap sizes are handled by hooks here, and the sender line is reshaped on its way out.
 * The bitmaps are read when the page opens, after a file is picked and again on OK before the
 * first key is written, so the sizes written are those left by that last reading.
 */
#include "settings/SenderPage.h"

#include <cstdio>

#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "settings/BitmapFacts.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

using K = ControlKind;
using C = Conversion;
using X = FieldCheck;

// The ids stand in the order file name, width, height, colour depth, resolution, matching the rows
// of the page below; a swapped id would put a fact into the wrong field.
constexpr BitmapFields kLogo = {1089, 1131, 1132, 1137, 1140};
constexpr BitmapFields kSignature = {1090, 1135, 1136, 1141, 1142};

// Hooked to both file buttons and to OK, so picking one bitmap reads the other again as well, and
// a notice can concern the file that was not touched.
void ReadBothInfos(PageState& s) {
  ReadLogoInfo(s);
  ReadSignatureInfo(s);
}

// Two rows share one key here, each with half of the value, so neither row's text could be written
// alone. Members "800" and "300" give "800,300"; a control without a member counts as 0. The
// buffer is ample: two ints of at most 11 characters, the comma and the final null need 24 bytes.
std::string WidthAndHeight(PageState& s, int width, int height) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d", s.Number(width), s.Number(height));
  return text;
}

// InitPage leaves rows with C::Page empty, so the country and the sizes get their values here. The
// entries must be filled before the country is set, because the entry to show is looked up among
// them by its code.
void Init(PageState& s) {
  s.entries[1126] = SenderCountryEntries();
  s.Text(1126) = CountryEntryForCode(s.entries[1126], Config().EIGENERLAENDERCODE);
  s.SetNumber(1131, Layout().logo.width);
  s.SetNumber(1132, Layout().logo.height);
  s.SetNumber(1135, Layout().signature.width);
  s.SetNumber(1136, Layout().signature.height);
  ReadBothInfos(s);
}

// Pairs of a name and a pattern, separated by "|" and closed by "||"; the logo may also come from
// a text file, hence its own filter.
const char* const kBitmapOrText = "Bitmap Dateien|*.bmp|Text Dateien|*.txt||";
const char* const kBitmapOrAll = "Bitmap Dateien|*.bmp|Alle Dateien|*.*||";

}  // namespace

// The result passes through Tell, which adds a notice just when the reading failed; a good bitmap
// leaves the notices as they were.
void ReadLogoInfo(PageState& state) {
  state.Tell(ReadBitmapFacts(
      state, kLogo,
      {"Briefkopfdatei kann nicht geöffnet werden!", "Briefkopfdatei kann nicht gelesen werden!",
       "Briefkopfdatei muss vom Typ Bitmap .bmp sein!",
       "Briefkopfdatei muss vom Typ Bitmap .bmp sein! Fehler 2.", true}));
}

void ReadSignatureInfo(PageState& state) {
  state.Tell(ReadBitmapFacts(
      state, kSignature,
      {"Unterschrift Grafikdatei kann nicht geöffnet werden!",
       "Unterschrift Grafikdatei kann nicht gelesen werden!",
       "Unterschrift Grafikdatei muss vom Typ Bitmap .bmp sein!",
       "Unterschrift Grafikdatei muss vom Typ Bitmap .bmp sein! Fehler 2.", false}));
}

// The spec is built on the first call and lives until the program ends. That matters because
// PageState and the list of pages keep its address.
const PageSpec& CAbsenderPage() {
  static const PageSpec spec = {
      "CAbsender", 159, "Absender",
      {
          {0, K::Group, "Ländercode des Absenders"},
          {1126, K::CountryCombo, "", "EIGENERLAENDERCODE", C::Page, X::None, kAtOnce},
          {0, K::Group, "Währung"},
          {1259, K::Radio, "Euro", "WAEHRUNGIST", C::Plain, X::None, kAtOnce},
          {1260, K::RadioNext, "Schweizer Franken (CHF)"},
          {0, K::Group, "Absenderzeile für Fensterkuvert"},
          {1088, K::Edit, "", "ABSTEXTZEILE", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Optional: Posvarra"},
          {0, K::Text, "Onlinedruck und Postversand"},
          {1264, K::Button, "Bestellformular ...", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "Updateprüfung"},
          {1205, K::Check,
           "Automatische Updateprüfung bei Programmstart und bestehender Internetverbindung",
           "AUTOUPDATECHECK", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Konditionen und Optionen im Hauptdialog anzeigen"},
          {1206, K::Check, "   Konditionen anzeigen", "KONDITIONENANZ", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Briefkopf - Grafik - Firmenlogo (.bmp Datei)", nullptr, C::Plain, X::None,
           kRightColumn},
          {0, K::Text, " oder Firmenkopf von einer Text-Datei"},
          {1089, K::Edit, "", "LOGODATEI", C::Plain, X::File, kAtOnce},
          {1133, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1138, K::Button, "Anzeigen - Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {1131, K::Edit, "Breite in 1/10 mm", "LOGOFORMAT", C::Page, X::None, kAtOnce},
          {1132, K::ReadOnly, "Hoehe in 1/10 mm", "LOGOFORMAT", C::Page, X::None,
           kAtOnce | kSameLine},
          {1137, K::ReadOnly, "Farbtiefe"},
          {1140, K::ReadOnly, "Auflösung", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "Unterschrift - Grafik (.bmp Datei)"},
          {1090, K::Edit, "", "UNTERSCHRIFTDATEI", C::Plain, X::FileOrEmpty, kAtOnce},
          {1134, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1139, K::Button, "Anzeigen - Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {1135, K::Edit, "Breite in 1/10 mm", "UNTERSCHRIFTFORMAT", C::Page, X::None, kAtOnce},
          {1136, K::ReadOnly, "Hoehe in 1/10 mm", "UNTERSCHRIFTFORMAT", C::Page, X::None,
           kAtOnce | kSameLine},
          {1141, K::ReadOnly, "Farbtiefe"},
          {1142, K::ReadOnly, "Auflösung", nullptr, C::Plain, X::None, kSameLine},
      },
      {
          {1133, ButtonAction::PickFile, 1089, kBitmapOrText, "*.bmp", -1, ReadBothInfos},
          {1134, ButtonAction::PickFile, 1090, kBitmapOrAll, "*.bmp", -1, ReadBothInfos},
          {1138, ButtonAction::ShowFile, 1089},
          {1139, ButtonAction::ShowFile, 1090},
          {1264, ButtonAction::OrderForm},
      },
      {},
      {
          {"EIGENERLAENDERCODE",
           [](PageState& s) -> std::optional<std::string> {
             // The combo's member is the entry's text while the key holds a number, so the code is
             // taken out of the text: an entry without "(" is stored as "43".
             return LongToText(CountryCodeOfEntry(s.Text(1126)));
           }},
          {"WAEHRUNGIST"},
          {"ABSTEXTZEILE",
           [](PageState& s) -> std::optional<std::string> {
             // The changed line goes back into the member too, so that the field, the profile line
             // and the running value agree after OK.
             s.Text(1088) = SenderLineWithBlank(s.Text(1088));
             return s.Text(1088);
           }},
          {"LOGODATEI"},
          {"LOGOFORMAT",
           [](PageState& s) -> std::optional<std::string> { return WidthAndHeight(s, 1131, 1132); }},
          {"UNTERSCHRIFTDATEI"},
          {"UNTERSCHRIFTFORMAT",
           [](PageState& s) -> std::optional<std::string> { return WidthAndHeight(s, 1135, 1136); }},
          {"AUTOUPDATECHECK"},
          {"KONDITIONENANZ"},
      },
      Init,
      ReadBothInfos,
  };
  return spec;
}

}  // namespace kalvo
