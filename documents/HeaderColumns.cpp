/*
 * Describes the header columns once, tying each name to its kind and to the DocumentRecord member
 * that holds it. A caller finds a column by name and passes it to SetHeaderText, which converts
 * the text according to the member's type. ParseDocumentRecordField uses the same lookup but does
 * its own conversion, so a new column added to the table is known to both.
 */
#include "documents/HeaderColumns.h"

#include "documents/DocumentValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

using R = DocumentRecord;
using K = ColumnKind;

}  // namespace

// Built on the first call and kept for the whole run, so pointers into it, as FindHeaderColumn
// returns them, stay valid. Entries with std::monostate are known columns without a record field.
// The number after the member gives decimals, as AmountDecimals shows, and a closing false marks
// columns that an ordinary save does not write.
const std::vector<HeaderColumn>& HeaderColumns() {
  static const std::vector<HeaderColumn> columns = {
      {"ID", K::Integer, &R::ID, 0, false},  // an insert writes its key last, if at all
      {"DOCTYPE", K::Integer, &R::DOCTYPE},
      {"DOCNR", K::Integer, &R::DOCNR},
      {"DOCDATUM", K::Date, &R::DOCDATUM},
      {"NAME1", K::Text, &R::NAME1},
      {"NAME2", K::Text, &R::NAME2},
      {"NAME3", K::Text, &R::NAME3},
      {"STRASSE", K::Text, &R::STRASSE},
      {"LAND", K::Integer, &R::LAND},
      {"KONFIGNR", K::Integer, std::monostate{}},  // the profile that saved it
      {"PLZ", K::Text, &R::PLZ},
      {"ORT", K::Text, &R::ORT},
      {"UID", K::Text, &R::UID},
      {"KUNDENNR", K::Integer, &R::KUNDENNR},
      {"RABATT", K::Amount, &R::RABATT, 4},
      {"SKONTO", K::Amount, &R::SKONTO, 2},
      {"BEZAHLTU", K::Integer, &R::BEZAHLTU},
      {"ZAHLUNGZ", K::Integer, &R::ZAHLUNGZ},
      {"EBETRAG", K::Amount, &R::EBETRAG, AmountDecimals},
      {"SEBETRAG", K::Amount, &R::SEBETRAG, AmountDecimals},
      {"BEZAM", K::Date, &R::BEZAM},
      {"AMERKUNG", K::Text, &R::AMERKUNG},
      {"VERSAND", K::Integer, &R::VERSAND},
      {"REFERENZ", K::Text, &R::REFERENZ},
      {"BEARBEITER", K::Text, &R::BEARBEITER},
      {"EMAIL", K::Text, &R::EMAIL},
      {"HANDY", K::Text, &R::HANDY},
      {"FAX", K::Text, &R::FAX},
      {"DOCZEIT", K::Integer, &R::DOCZEIT},
      {"GUELTIG", K::Integer, &R::GUELTIG},
      {"TELEFON", K::Text, &R::TELEFON},
      {"TITEL", K::Text, &R::TITEL},
      {"VORNAME", K::Text, &R::VORNAME},
      {"ZUNAME", K::Text, &R::ZUNAME},
      {"PERSANREDE", K::Text, &R::PERSANREDE},
      {"SELDATUM", K::Date, &R::SELDATUM},
      {"VAR1", K::Text, &R::VAR1},
      {"VAR2", K::Text, &R::VAR2},
      {"VAR3", K::Text, &R::VAR3},
      {"VAR4", K::Text, &R::VAR4},
      {"VAR5", K::Text, &R::VAR5},
      {"NUM1", K::Integer, &R::NUM1},
      {"NUM2", K::Integer, &R::NUM2},
      {"ZEICHEN1", K::NumberText, &R::ZEICHEN1},
      {"ADR_TIMESTAMP", K::Text, std::monostate{}, 0, false},
      // Marks set by printing, sending, cancelling and the dunning run, not by a save.
      {"AUSGABE", K::Integer, &R::AUSGABE, 0, false},
      {"STORNO", K::Integer, &R::STORNO, 0, false},
      {"MAHNUNG", K::Integer, &R::MAHNUNG, 0, false},
      {"MAHNDAT", K::Date, &R::MAHNDAT, 0, false},
      {"KOPIEVER", K::Integer, &R::KOPIEVER, 0, false},
  };
  return columns;
}

// Matches the whole name, case included; shortened keys must be resolved beforehand, as the order
// parser does. Callers have to expect nullptr: ZEILEN, for example, is an order key but not a
// column.
const HeaderColumn* FindHeaderColumn(std::string_view name) {
  for (const HeaderColumn& column : HeaderColumns())
    if (name == column.name) return &column;
  return nullptr;
}

// Stores the converted value and nothing more. The rules SetHeaderField applies while loading,
// such as the default for NUM1 or the shared GrossMode, do not run here.
void SetHeaderText(DocumentRecord& record, const HeaderColumn& column, const std::string& text) {
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        // The lambda is compiled once for each alternative of the variant, so the choice must be
        // made with if constexpr: the assignments would not compile for the other member types. A
        // std::monostate column matches no branch and leaves the record unchanged.
        if constexpr (std::is_same_v<M, int R::*>)
          record.*member = int(LeadingInteger(text));
        else if constexpr (std::is_same_v<M, double R::*>)
          record.*member = LeadingDecimal(text);
        else if constexpr (std::is_same_v<M, std::string R::*>)
          record.*member = text;
      },
      column.member);
}

}  // namespace kalvo
