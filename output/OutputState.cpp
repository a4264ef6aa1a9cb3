/*
 * Keeps one shared set of counters, raised per noted outcome.
 */
#include "output/OutputState.h"

#include "core/Globals.h"

namespace kalvo {
namespace {

OutputCounts g_counts;
// The variable exists for its initializer, which registers the reset during static initialization.
const bool g_reset = RegisterGlobalReset([] { g_counts = OutputCounts(); });

}  // namespace

OutputCounts& RunCounts() { return g_counts; }

void NoteOutputOutcome(bool completed) {
  ++g_counts.outcomes.requested;
  if (completed) ++g_counts.outcomes.completed;
}

}  // namespace kalvo
