#include "app/automation/AutomationState.h"

#include "core/Globals.h"

namespace kalvo {
namespace {

AutomationRecord g_record;
const bool g_reset = [] {
  RegisterGlobalReset([] { g_record = AutomationRecord(); });
  return true;
}();

}  // namespace

AutomationRecord& AutomationState() { return g_record; }

bool AutomationStepSucceeded(int savedDocumentId, bool outputWanted, bool outputCompleted) {
  return savedDocumentId > 0 && (!outputWanted || outputCompleted);
}

}  // namespace kalvo
