#include "output/OutputState.h"

#include "core/Globals.h"

namespace kalvo {
namespace {

int g_selectedDispatch = 0;
OutputCounts g_counts;
const bool g_reset = RegisterGlobalReset([] {
  g_selectedDispatch = 0;
  g_counts = OutputCounts();
});

}  // namespace

int& SelectedDispatch() { return g_selectedDispatch; }
OutputCounts& RunCounts() { return g_counts; }

void NoteOutputOutcome(bool completed) {
  ++g_counts.outcomes.requested;
  if (completed) ++g_counts.outcomes.completed;
}

}  // namespace kalvo
