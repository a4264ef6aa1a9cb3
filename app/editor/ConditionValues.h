#pragma once
// The conditions of the document in the editor, under the dialog's member names.
#include <string>

namespace kalvo {

struct ConditionValues {
  int m_nItemRowLines = 1;
  std::string m_strDiscountPercent, m_strSkontoPercent, m_strVatId, m_strReference, m_strValidity;
  int m_nPaymentMethod = 0;
  std::string m_strPaymentTerm;
  int m_nDispatchWay = -1;
  std::string m_strClerk;
};

}  // namespace kalvo
