#include "documents/DocumentRecordParser.h"

#include <climits>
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

int ReadInt(std::string_view text) {
  long long v = LeadingInteger(text);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return int(v);
}

}  // namespace

int ParseDocumentRecordField(DocumentRecord& record, std::string_view key,
                             std::string_view value) {
  for (const char* name : kOrderKeys) {
    if (!StartsWith(name, key)) continue;
    const HeaderColumn* column = FindHeaderColumn(name);
    if (!column) return 0;  // ZEILEN
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, int DocumentRecord::*>) {
            record.*member = ReadInt(value);
            if (member == &DocumentRecord::DOCNR) record.ImportedDocNr = record.DOCNR;
          } else if constexpr (std::is_same_v<M, double DocumentRecord::*>) {
            record.*member = LeadingDecimal(value);
          } else if constexpr (std::is_same_v<M, std::string DocumentRecord::*>) {
            record.*member = std::string(value);
          }
        },
        column->member);
    return 0;
  }
  return 0;
}

}  // namespace kalvo
