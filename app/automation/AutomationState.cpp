/*
 * Judges whether an automation step succeeded and keeps a run's first failure.
 */
#include "app/automation/AutomationState.h"

namespace kalvo {

bool AutomationStepSucceeded(int savedDocumentId, bool outputWanted, bool outputCompleted) {
  return savedDocumentId > 0 && (!outputWanted || outputCompleted);
}

void NoteRunOutcome(AutomationRecord& record, RunOutcome outcome) {
  // Done doubles as "no failure yet", so only the first other outcome sticks.
  if (record.outcome == RunOutcome::Done) record.outcome = outcome;
}

}  // namespace kalvo
