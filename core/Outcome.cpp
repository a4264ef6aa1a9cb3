/*
 * Shows the text of a failed outcome and ignores success.
 */
#include "core/Outcome.h"

#include "core/MessageBox.h"

namespace kalvo {

void ShowFailure(const Outcome& outcome) {
  if (!outcome.Ok()) ShowMessage(outcome.Message());
}

}  // namespace kalvo
