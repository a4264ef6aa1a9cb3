/*
 * Holds three flags for the page renderer and hands them out as references, so callers read and
 * set the same value.
 */
#include "printing/render/RenderState.h"

#include "core/Globals.h"

namespace kalvo {
namespace {
int g_creditNotePrinting = 0;
int g_letterServiceOutput = 0;
int g_pageDrawn = 0;
// Initialising this constant registers the reset, which puts the flags back to 0.
const bool g_registered = RegisterGlobalReset([] {
  g_creditNotePrinting = 0;
  g_letterServiceOutput = 0;
  g_pageDrawn = 0;
});
}  // namespace

int& CreditNotePrinting() { return g_creditNotePrinting; }
int& LetterServiceOutput() { return g_letterServiceOutput; }
int& PageDrawn() { return g_pageDrawn; }

double ApplyCreditNoteSign(double value) { return g_creditNotePrinting ? -value : value; }

}  // namespace kalvo
