#include "documents/DocumentRecordParser.h"

#include <climits>
#include <optional>
#include <string>
#include <variant>

#include "documents/HeaderColumns.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The keys an order may carry, matched in this order, so a shortened key finds the first name
// it begins with. ZEILEN, the line count, is handled by the caller.
const char* const kOrderKeys[] = {
    "ID",       "DOCTYPE", "STORNO",   "DOCNR",    "DOCDATUM", "DOCZEIT",    "MAHNUNG",
    "MAHNDAT",  "NAME1",   "NAME2",    "NAME3",    "STRASSE",  "LAND",       "PLZ",
    "ORT",      "HANDY",   "EMAIL",    "FAX",      "UID",      "KUNDENNR",   "RABATT",
    "SKONTO",   "BEZAHLTU", "ZAHLUNGZ", "EBETRAG", "SEBETRAG", "BEZAM",      "VERSAND",
    "REFERENZ", "BEARBEITER", "GUELTIG", "AUSGABE", "AMERKUNG", "ZEILEN",
};

// A number the field cannot hold is refused: cut to the field's limit it would be another
// number, stored and counted on from.
std::optional<int> ReadInt(std::string_view text) {
  const long long v = LeadingInteger(text);
  if (v > INT_MAX || v < INT_MIN) return std::nullopt;
  return int(v);
}

}  // namespace

int ParseDocumentRecordField(DocumentRecord& record, std::string_view key,
                             std::string_view value) {
  for (const char* name : kOrderKeys) {
    if (!StartsWith(name, key)) continue;
    const HeaderColumn* column = FindHeaderColumn(name);
    if (!column) return 0;  // ZEILEN
    int result = 0;
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, int DocumentRecord::*>) {
            const std::optional<int> number = ReadInt(value);
            if (!number) {
              result = 1;
              return;
            }
            record.*member = *number;
            if (member == &DocumentRecord::DOCNR) record.importedDocNr = record.DOCNR;
          } else if constexpr (std::is_same_v<M, double DocumentRecord::*>) {
            record.*member = LeadingDecimal(value);
          } else if constexpr (std::is_same_v<M, std::string DocumentRecord::*>) {
            record.*member = std::string(value);
          }
        },
        column->member);
    return result;
  }
  return 0;
}

}  // namespace kalvo
