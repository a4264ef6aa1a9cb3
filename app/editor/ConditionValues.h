#pragma once
// The conditions of the document in the editor, under the dialog's member names.
#include <string>

namespace kalvo {

struct ConditionValues {
  int itemRowLines = 1;
  std::string discountPercent, skontoPercent, vatId, reference, validity;
  int paymentMethod = 0;
  std::string paymentTerm;
  int dispatchWay = -1;
  std::string clerk;
};

}  // namespace kalvo
