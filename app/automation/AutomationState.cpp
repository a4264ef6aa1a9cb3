#include "app/automation/AutomationState.h"

namespace kalvo {

bool AutomationStepSucceeded(int savedDocumentId, bool outputWanted, bool outputCompleted) {
  return savedDocumentId > 0 && (!outputWanted || outputCompleted);
}

}  // namespace kalvo
