#pragma once
// The one-line summary of the conditions of the document in the editor.
#include <string>

namespace kalvo {

struct EditorConditionValues {
  int documentType = 0;
  int itemRowLines = 3;
  std::string discount, skonto;  // percent texts
  int paymentMethod = 0;
  std::string paymentTerm;
  std::string vatId;
  std::string reference;
  std::string validity;
  int dispatchWay = 0;
};

// "Kond.:" followed by the parts the document type shows; empty for types without conditions
// (3, 4, 5, 10, 13).
std::string BuildConditionsLine(const EditorConditionValues& c);

}  // namespace kalvo
