/*
 * Supplies the descriptions of two settings pages as static data: rows with control ids and
 * configuration keys, the list of values to save, and a function that fills the special fields.
 * Rows marked C::Page are filled by that function and turned back into a configuration value by a
 * lambda in the save list. The ids in the rows, the fill function and the lambdas therefore have
 * to agree.
 */
#include "settings/SlipPages.h"

#include "core/config/ConfigValues.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

using K = ControlKind;
using C = Conversion;
using X = FieldCheck;
using Value = std::optional<std::string>;

// Spreads two stored texts over two edit fields apiece, the reverse of the SlipTextValue lambdas
// in the save list. It reads entries 0 and 1 without a size check, so it relies on SlipTextLines
// giving at least two entries.
void InitSlip(PageState& s) {
  const auto bank = SlipTextLines(Config().ERLAGBANKTXT);
  const auto recipient = SlipTextLines(Config().ERLAGEMPFTXT);
  s.Text(1155) = bank[0];
  s.Text(1156) = bank[1];
  s.Text(1159) = recipient[0];
  s.Text(1160) = recipient[1];
}

}  // namespace

// The specification is built on the first call and lives until the program ends, so callers may
// keep the reference. Fields 1155 and 1156 share the key ERLAGBANKTXT, and 1159 and 1160 share
// ERLAGEMPFTXT; the save list names each of these keys once and joins its pair.
const PageSpec& CErlagscheinPage() {
  static const PageSpec spec = {
      "CErlagschein", 164, "Zahlschein",
      {
          {0, K::Group, "Kundennummer oder Rechnungsnummer ins Zahlschein-Kundendatenfeld"},
          {1008, K::Check, "Kundennummer ins Kundendatenfeld des Zahlscheins", "ERLAGKUNDENDATEN"},
          {0, K::Group, "Höhenposition (Zahlscheinbeginn) Angaben in 1/10 mm"},
          {1153, K::Edit, "A4 Höhenposition", "A4ERLAGSCHEINPOS"},
          {1154, K::Edit, "A3 Höhenposition", "A3ERLAGSCHEINPOS", C::Plain, X::None, kSameLine},
          {0, K::Group, "'004' Aufdruck über der Kodierzeile"},
          {1009, K::Check, "004 Aufdrucken", "ERLAG004AUFDRUCK"},
          {0, K::Group, "Banktext (maximal 22 Zeichen pro Zeile)", nullptr, C::Plain, X::None,
           kRightColumn},
          {1155, K::Edit, "", "ERLAGBANKTXT", C::Page},
          {1156, K::Edit, "", "ERLAGBANKTXT", C::Page},
          {0, K::Group, "Bankleitzahl / Kontonummer"},
          {1157, K::Edit, "Bankleitzahl", "ERLAGBLZ"},
          {1158, K::Edit, "Kontonummer", "ERLAGKONTONR", C::Plain, X::None, kSameLine},
          {0, K::Group, "Empfängertext (maximal 22 Zeichen pro Zeile)"},
          {1159, K::Edit, "", "ERLAGEMPFTXT", C::Page},
          {1160, K::Edit, "", "ERLAGEMPFTXT", C::Page},
      },
      {},
      {},
      {
          {"ERLAGKUNDENDATEN"},
          {"ERLAG004AUFDRUCK"},
          {"A4ERLAGSCHEINPOS"},
          {"A3ERLAGSCHEINPOS"},
          {"ERLAGBANKTXT",
           [](PageState& s) -> Value { return SlipTextValue(s.Text(1155), s.Text(1156)); }},
          {"ERLAGEMPFTXT",
           [](PageState& s) -> Value { return SlipTextValue(s.Text(1159), s.Text(1160)); }},
          {"ERLAGBLZ"},
          {"ERLAGKONTONR"},
          {"ERLAGKUNDENDATEN"},
      },
      InitSlip,
  };
  return spec;
}

// The one field is loaded as stored, but on saving its text goes through ReceiptTemplateValue,
// which decides what is written.
const PageSpec& QuittungPage() {
  static const PageSpec spec = {
      "Quittung", 213, "Quittung",
      {
          {0, K::Group, "Quittungstext Vorlage"},
          {1365, K::MultiLine, "", "QUITTUNGVORLAGE", C::Page},
      },
      {},
      {},
      {
          {"QUITTUNGVORLAGE",
           [](PageState& s) -> Value { return ReceiptTemplateValue(s.Text(1365)); }},
      },
      [](PageState& s) { s.Text(1365) = Config().QUITTUNGVORLAGE; },
  };
  return spec;
}

}  // namespace kalvo
