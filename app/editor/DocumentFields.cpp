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
    {&D::UID, &K::m_strVatId},
    {&D::REFERENZ, &K::m_strReference},
    {&D::BEARBEITER, &K::m_strClerk},
};
const TextColumn<R> kRecipientColumns[] = {
    {&D::NAME1, &R::m_strRecipient2},     {&D::NAME2, &R::m_strRecipient3},
    {&D::NAME3, &R::m_strRecipient1},  // "z. Hd."
    {&D::STRASSE, &R::m_strStreet},       {&D::PLZ, &R::m_strPostcode},
    {&D::ORT, &R::m_strTown},             {&D::EMAIL, &R::m_strEmail},
    {&D::HANDY, &R::m_strMobile},         {&D::FAX, &R::m_strFax},
    {&D::TELEFON, &R::m_strPhone},        {&D::TITEL, &R::m_strTitle},
    {&D::VORNAME, &R::m_strFirstName},    {&D::ZUNAME, &R::m_strSurname},
    {&D::PERSANREDE, &R::m_strPersonalSalutation},
};
constexpr std::string DocumentRecord::*kVarColumns[] = {&D::VAR1, &D::VAR2, &D::VAR3, &D::VAR4,
                                                        &D::VAR5};

}  // namespace

void RecipientFromRecord(const DocumentRecord& record, RecipientValues& recipient) {
  for (const auto& t : kRecipientColumns) recipient.*t.field = record.*t.column;
  for (size_t i = 0; i < std::size(kVarColumns); ++i)
    recipient.m_astrVar[i] = record.*kVarColumns[i];
}

void RecipientIntoRecord(const RecipientValues& recipient, DocumentRecord& record) {
  for (const auto& t : kRecipientColumns) record.*t.column = recipient.*t.field;
  for (size_t i = 0; i < std::size(kVarColumns); ++i)
    record.*kVarColumns[i] = recipient.m_astrVar[i];
}

void ConditionsFromRecord(const DocumentRecord& record, ConditionValues& conditions) {
  for (const auto& t : kConditionColumns) conditions.*t.field = record.*t.column;
}

void ConditionsIntoRecord(const ConditionValues& conditions, DocumentRecord& record) {
  for (const auto& t : kConditionColumns) record.*t.column = conditions.*t.field;
}

}  // namespace kalvo
