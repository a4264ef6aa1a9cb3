#include "documents/DocumentRecordParser.h"

#include <climits>
#include <string>
#include <variant>

#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

struct NoField {};
using FieldRef = std::variant<NoField, int DocumentRecord::*, double DocumentRecord::*,
                              std::string DocumentRecord::*>;

struct FieldRow {
  const char* name;
  FieldRef field;
};

// Matched in this order, so a shortened key finds the first name it begins with.
const FieldRow kFields[] = {
    {"ID", &DocumentRecord::ID},
    {"DOCTYPE", &DocumentRecord::DOCTYPE},
    {"STORNO", &DocumentRecord::STORNO},
    {"DOCNR", &DocumentRecord::DOCNR},  // also ImportedDocNr
    {"DOCDATUM", &DocumentRecord::DOCDATUM},
    {"DOCZEIT", &DocumentRecord::DOCZEIT},
    {"MAHNUNG", &DocumentRecord::MAHNUNG},
    {"MAHNDAT", &DocumentRecord::MAHNDAT},
    {"NAME1", &DocumentRecord::NAME1},
    {"NAME2", &DocumentRecord::NAME2},
    {"NAME3", &DocumentRecord::NAME3},
    {"STRASSE", &DocumentRecord::STRASSE},
    {"LAND", &DocumentRecord::LAND},
    {"PLZ", &DocumentRecord::PLZ},
    {"ORT", &DocumentRecord::ORT},
    {"HANDY", &DocumentRecord::HANDY},
    {"EMAIL", &DocumentRecord::EMAIL},
    {"FAX", &DocumentRecord::FAX},
    {"UID", &DocumentRecord::UID},
    {"KUNDENNR", &DocumentRecord::KUNDENNR},
    {"RABATT", &DocumentRecord::RABATT},
    {"SKONTO", &DocumentRecord::SKONTO},
    {"BEZAHLTU", &DocumentRecord::BEZAHLTU},
    {"ZAHLUNGZ", &DocumentRecord::ZAHLUNGZ},
    {"EBETRAG", &DocumentRecord::EBETRAG},
    {"SEBETRAG", &DocumentRecord::SEBETRAG},
    {"BEZAM", &DocumentRecord::BEZAM},
    {"VERSAND", &DocumentRecord::VERSAND},
    {"REFERENZ", &DocumentRecord::REFERENZ},
    {"BEARBEITER", &DocumentRecord::BEARBEITER},
    {"GUELTIG", &DocumentRecord::GUELTIG},
    {"AUSGABE", &DocumentRecord::AUSGABE},
    {"AMERKUNG", &DocumentRecord::AMERKUNG},
    {"ZEILEN", NoField{}},  // the line count, handled by the caller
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
  for (const FieldRow& row : kFields) {
    if (!StartsWith(row.name, key)) continue;
    std::visit(
        [&](auto field) {
          using F = decltype(field);
          if constexpr (std::is_same_v<F, int DocumentRecord::*>) {
            record.*field = ReadInt(value);
            if (field == &DocumentRecord::DOCNR) record.ImportedDocNr = record.DOCNR;
          } else if constexpr (std::is_same_v<F, double DocumentRecord::*>) {
            record.*field = LeadingDecimal(value);
          } else if constexpr (std::is_same_v<F, std::string DocumentRecord::*>) {
            record.*field = std::string(value);
          }
        },
        row.field);
    return 0;
  }
  return 0;
}

int ParseDocumentRecordField(std::string_view key, std::string_view value) {
  return ParseDocumentRecordField(ImportDocument(), key, value);
}

}  // namespace kalvo
