// The recipient block filled from an address: the part takes the address, the dialog the VAT id,
// the reference and the contact line that come with it.
#include "app/editor/RecipientFill.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "core/TextHelpers.h"

namespace kalvo {

void CKentoDlg::TakeAddress(int row) {
  UpdateData(true);
  const AddressValues a = m_recipient->TakeAddress(row);
  SetRecipientCaption(m_recipient->Values().m_strCustomerNumber);
  Conditions().Set(&ConditionValues::m_strVatId, a.UID);
  Conditions().Set(&ConditionValues::m_strReference, a.OPTIONAL);
  std::string contact = ContactLine(a.TELEFON, a.HANDY, a.EMAIL, a.FAX);
  StatusLine()->SetBkColor(long(NextListRowColour()));
  StatusLine()->setText(QString::fromStdString(contact));
  UpdateData(false);
  // The VAT id and reference of this address, not the previous one's.
  UpdateConditionsLine();
}

}  // namespace kalvo
