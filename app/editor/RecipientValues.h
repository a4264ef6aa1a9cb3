#pragma once
// The recipient of the document in the editor, under the dialog's member names.
#include <array>
#include <string>

namespace kalvo {

struct RecipientValues {
  std::string m_strCustomerNumber, m_strRecipient1, m_strRecipient2, m_strRecipient3, m_strStreet,
      m_strPostcode, m_strTown, m_strPhone, m_strMobile, m_strEmail, m_strFax, m_strTitle,
      m_strFirstName, m_strSurname, m_strPersonalSalutation;
  std::array<std::string, 5> m_astrVar;
  int m_nAddressDate = 0;
  // The address taken into the current document: its customer number minus
  // ODBCKUNDENNRADDITION.
  int CurrentAddressId = 0;
  // What the address itself brings as the document's reference (its OPTIONAL column): a
  // document that is not a receipt's or a reminder's starts from it.
  std::string addressReference;
};

}  // namespace kalvo
