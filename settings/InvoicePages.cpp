/*
 * Describes the invoice and dunning pages as static tables, each with a function that fills the
 * fields the table cannot fill itself. The layout in use supplies the separated parts of a value,
 * and the lambdas in the key list join them again for the profile. Control numbers repeat between
 * the two pages with different meanings: 1156 is a payment text on one and a file name on the
 * other. A number is therefore valid only with the PageState of its own page.
 */
#include "settings/InvoicePages.h"

#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileEditing.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

using K = ControlKind;
using C = Conversion;
using X = FieldCheck;
using Value = std::optional<std::string>;

// Pairs of label and pattern separated by "|" and closed by "||", the filter form of the Windows
// file dialog.
const char* const kTextFiles = "Text Dateien|*.txt|Alle Dateien|*.*||";

// The two file fields get the bare name; the alignment and number that follow it in the profile
// are added again when the page is written.
void InitInvoice(PageState& s) {
  const PrintLayout& l = Layout();
  s.Text(1141) = l.invoiceIsDeliveryNote.text;
  // The running value is a number, and only 2 ticks the box. The key list writes a word instead,
  // "A3" for a ticked box and "A4" otherwise.
  s.SetNumber(1142, Config().ERLAGSCHEINTYPE == 2 ? 1 : 0);
  s.Text(1143) = l.endTextFile.text;
  s.Text(1144) = l.closingTextFile.text;
}

// Days, fee and text file of the stages 1 to 3 (stage 3 prints with the text of stage 2).
struct StageFields {
  // The stage is an index into the dunning stages of the layout; the others are control numbers,
  // with 0 where the page has no such field.
  int stage, days, fee, file;
};
// Stage 0 is absent because its only field is the file, which InitDunning fills separately. Stage
// 3 has a field for the days alone.
constexpr StageFields kStages[] = {{1, 1154, 1155, 1156}, {2, 1159, 1160, 1161}, {3, 1164, 0, 0}};

// Spreads the stages over the fields, the reverse of what the DunningStageValue entries do on
// writing. It must fill every field they read: one left out would be written back empty.
void InitDunning(PageState& s) {
  const auto& stages = Layout().dunningStages;
  for (const StageFields& f : kStages) {
    const DunningStage& stage = stages[size_t(f.stage)];
    s.SetNumber(f.days, stage.days);
    // Shown with two decimals. The user may type a decimal comma, which DunningStageValue turns
    // into a point.
    if (f.fee) s.Text(f.fee) = FormatFixed(stage.fee, 2);
    if (f.file) s.Text(f.file) = stage.textFile;
  }
  // The reminder has no days or fee on the page, so its entry writes the fixed values "0" and
  // "0.0" in front of this name.
  s.Text(1165) = stages[0].textFile;
}

}  // namespace

// The file keys get a fixed tail when written: "bank.txt" in field 1143 becomes
// "bank.txt,center,9", while field 1144 ends with ",center,11". Mind that captions and keys run
// crosswise: the field under "Endetext" belongs to SCHLUSSDATEI and the one under "Schlußzeile" to
// ENDEDATEI. The picker of the latter offers bitmaps as well, since that line may be a picture.
const PageSpec& CRechnungPage() {
  static const PageSpec spec = {
      "CRechnung",
      163,
      "Rechnung",
      {
          {0, K::Group, "Alle Rechnungsangaben werden zu Honorarnotenangaben"},
          {1256, K::Check, "Rechnung = Honorarnote", "HONORARNOTE", C::Plain, X::None, kAtOnce},
          {0, K::Group, "Start - Rechnungsnummer"},
          {1152, K::Digits, "", "STARTRECHNUNGSNUMMER", C::Plain, X::None, kAtOnce},
          {0, K::Text, "Max. 5stellige Zahl eingeben"},
          {0, K::Text, "Ergibt z.B. 200300001"},
          {0, K::Text, "2003 = akt. Jahr; + LNR"},
          {0, K::Group, "Rechnung ist zugleich auch Lieferschein - Text"},
          {1141, K::Edit, "", "RECHISTLIEFERSCHEIN", C::Page},
          {0, K::Group, "Zahlschein-Rechnung auf A3 Formular (Allonge)"},
          {1142, K::Check, "A3-Zahlscheinformular ", "ERLAGSCHEINTYPE", C::Page},
          {0, K::Group, "Zahlung: [nach Rechnungserhalt innerhalb] x Tagen [netto]"},
          {1157, K::Edit, "", "ZAHLUNGTXT", C::Plain, X::None, kAtOnce},
          {1156, K::Edit, "", "NETTOTEXT", C::Plain, X::None, kAtOnce | kSameLine},
          {0, K::Group, "Endetext - Datei z.B. Eigentumsvorbehalt"},
          {1144, K::Edit, "", "SCHLUSSDATEI", C::Page, X::File},
          {1147, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1150, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "Schlußzeile - Datei z.B. Bankverbindung"},
          {1143, K::Edit, "", "ENDEDATEI", C::Page, X::File},
          {1146, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1149, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Text,
           "oder .bmp Grafik. Dabei werden die selben Breiten- und Höhenangaben verwendet wie"},
          {0, K::Text,
           "bei der Firmenlogo-Einstellung. Der oberhalb konfig. Endetext wird nicht mehr "
           "angezeigt."},
      },
      {
          {1146, ButtonAction::PickFile, 1143, "Bitmap Dateien|*.bmp|Text Dateien|*.txt||",
           "*.txt"},
          {1147, ButtonAction::PickFile, 1144, kTextFiles, "*.txt"},
          {1149, ButtonAction::ShowFile, 1143},
          {1150, ButtonAction::ShowFile, 1144},
      },
      {},
      {
          {"STARTRECHNUNGSNUMMER"},
          {"RECHISTLIEFERSCHEIN",
           [](PageState& s) -> Value {
             // Keeps the stored position and alignment and exchanges only the text, falling back
             // on the layout in use for parts the profile lacks.
             return ElementWithText(GetOrSetConfigValue("RECHISTLIEFERSCHEIN"),
                                    Layout().invoiceIsDeliveryNote, s.Text(1141));
           }},
          {"ERLAGSCHEINTYPE",
           [](PageState& s) -> Value { return std::string(s.Number(1142) ? "A3" : "A4"); }},
          {"ENDEDATEI", [](PageState& s) -> Value { return s.Text(1143) + ",center,9"; }},
          {"SCHLUSSDATEI", [](PageState& s) -> Value { return s.Text(1144) + ",center,11"; }},
          {"HONORARNOTE"},
          {"NETTOTEXT"},
          {"ZAHLUNGTXT"},
      },
      InitInvoice,
  };
  return spec;
}

// Several controls name the same key here, because days, fee and file of a stage form one profile
// value. The key list therefore has one entry for each stage, not for each control; separate
// entries would overwrite one another. The reminder's file field has no file check, unlike those
// of stages 1 and 2.
const PageSpec& CMahnungPage() {
  static const PageSpec spec = {
      "CMahnung", 165, "Mahnung",
      {
          {0, K::Group, "ERINNERUNG"},
          {0, K::Text, "Erinnerungstext - Datei"},
          {1165, K::Edit, "", "MAHNUNG0TAGEUEBERZAHLZIEL", C::Page},
          {1166, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1167, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "1. Mahnung"},
          {1154, K::Edit, "Tage nach dem Ablauf der gewährten Zahlungsfrist",
           "MAHNUNG1TAGEUEBERZAHLZIEL", C::Page},
          {1155, K::Edit, "Mahngebühr (für autom. generierte Mahnungen)",
           "MAHNUNG1TAGEUEBERZAHLZIEL", C::Page},
          {0, K::Text, "Mahnungstext - Datei"},
          {1156, K::Edit, "", "MAHNUNG1TAGEUEBERZAHLZIEL", C::Page, X::File},
          {1157, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1158, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "2. Mahnung"},
          {1159, K::Edit, "Tage nach dem Ablauf der gewährten Zahlungsfrist",
           "MAHNUNG2TAGEUEBERZAHLZIEL", C::Page},
          {1160, K::Edit, "Mahngebühr (für autom. generierte Mahnungen)",
           "MAHNUNG2TAGEUEBERZAHLZIEL", C::Page},
          {0, K::Text, "Mahnungstext - Datei"},
          {1161, K::Edit, "", "MAHNUNG2TAGEUEBERZAHLZIEL", C::Page, X::File},
          {1162, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1163, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group,
           "3. Mahnstufe nur für Weiterleitung an Inkassonbüro (Siehe auch E-Mail Einstellungen)"},
          {1164, K::Edit, "Tage nach dem Ablauf der gewährten Zahlungsfrist",
           "MAHNUNG3TAGEUEBERZAHLZIEL", C::Page},
      },
      {
          {1157, ButtonAction::PickFile, 1156, kTextFiles, "*.txt"},
          {1162, ButtonAction::PickFile, 1161, kTextFiles, "*.txt"},
          {1166, ButtonAction::PickFile, 1165, kTextFiles, "*.txt"},
          {1158, ButtonAction::ShowFile, 1156},
          {1163, ButtonAction::ShowFile, 1161},
          {1167, ButtonAction::ShowFile, 1165},
      },
      {},
      {
          {"MAHNUNG0TAGEUEBERZAHLZIEL",
           [](PageState& s) -> Value { return DunningStageValue("0", "0.0", s.Text(1165)); }},
          {"MAHNUNG1TAGEUEBERZAHLZIEL",
           [](PageState& s) -> Value {
             // Days "14", fee "5,50" and file "mahn1.txt" are written as "14,5.50,mahn1.txt".
             return DunningStageValue(s.Text(1154), s.Text(1155), s.Text(1156));
           }},
          {"MAHNUNG2TAGEUEBERZAHLZIEL",
           [](PageState& s) -> Value {
             // Field 1161 is read once more by the entry for stage 3, so another file chosen here
             // changes two keys.
             return DunningStageValue(s.Text(1159), s.Text(1160), s.Text(1161));
           }},
          {"MAHNUNG3TAGEUEBERZAHLZIEL",
           [](PageState& s) -> Value { return DunningStageValue(s.Text(1164), "0", s.Text(1161)); }},
      },
      InitDunning,
  };
  return spec;
}

}  // namespace kalvo
