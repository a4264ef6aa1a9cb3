/*
 * Leaves it to the installed services how the program ends.
 */
#include "core/ProgramEnd.h"

#include "core/ProgramServices.h"

namespace kalvo {

void EndProgramAtOnce(int exitCode) { Services().EndProgramAtOnce(exitCode); }

}  // namespace kalvo
