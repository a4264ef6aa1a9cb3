/*
 * Copies texts between a stored record and the editor's values through tables of member pointers.
 * Each table is walked in both directions, so a pair added to it is loaded and saved alike, and
 * one left out is neither. Members of the target that no table names keep their values; the
 * payment and dispatch conditions are among those.
 */
#include "app/editor/DocumentFields.h"

#include <iterator>
#include <string>

#include "documents/DocumentRecord.h"

namespace kalvo {
namespace {

template <typename Values>
struct TextColumn {
  std::string DocumentRecord::*column;
  std::string Values::*field;
};
using D = DocumentRecord;
using K = ConditionValues;
using R = RecipientValues;
const TextColumn<K> kConditionColumns[] = {
    {&D::UID, &K::vatId},
    {&D::REFERENZ, &K::reference},
    {&D::BEARBEITER, &K::clerk},
};
// The name columns are shifted against the editor's lines: NAME3 holds recipient1, NAME1
// recipient2 and NAME2 recipient3. Pairing them by number would mix up the lines of records
// already stored.
const TextColumn<R> kRecipientColumns[] = {
    {&D::NAME1, &R::recipient2},
    {&D::NAME2, &R::recipient3},
    {&D::NAME3, &R::recipient1},  // "z. Hd."
    {&D::STRASSE, &R::street},
    {&D::PLZ, &R::postcode},
    {&D::ORT, &R::town},
    {&D::EMAIL, &R::email},
    {&D::HANDY, &R::mobile},
    {&D::FAX, &R::fax},
    {&D::TELEFON, &R::phone},
    {&D::TITEL, &R::title},
    {&D::VORNAME, &R::firstName},
    {&D::ZUNAME, &R::surname},
    {&D::PERSANREDE, &R::personalSalutation},
};
// The length of this table also bounds the index into recipient.var, which therefore needs at
// least as many elements.
constexpr std::string DocumentRecord::*kVarColumns[] = {&D::VAR1, &D::VAR2, &D::VAR3, &D::VAR4,
                                                        &D::VAR5};

}  // namespace

void RecipientFromRecord(const DocumentRecord& record, RecipientValues& recipient) {
  for (const auto& t : kRecipientColumns) recipient.*t.field = record.*t.column;
  for (size_t i = 0; i < std::size(kVarColumns); ++i) recipient.var[i] = record.*kVarColumns[i];
}

void RecipientIntoRecord(const RecipientValues& recipient, DocumentRecord& record) {
  for (const auto& t : kRecipientColumns) record.*t.column = recipient.*t.field;
  for (size_t i = 0; i < std::size(kVarColumns); ++i) record.*kVarColumns[i] = recipient.var[i];
}

void ConditionsFromRecord(const DocumentRecord& record, ConditionValues& conditions) {
  for (const auto& t : kConditionColumns) conditions.*t.field = record.*t.column;
}

void ConditionsIntoRecord(const ConditionValues& conditions, DocumentRecord& record) {
  for (const auto& t : kConditionColumns) record.*t.column = conditions.*t.field;
}

}  // namespace kalvo
