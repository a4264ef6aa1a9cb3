/*
 * Forwards three steps of a profile load to the installed ProgramServices, handing arguments and
 * the loader's result through unchanged.
 */
#include "core/config/ProfileHooks.h"

#include "core/ProgramServices.h"

namespace kalvo {

int RunValueTableLoader(const Tell& tell) { return Services().LoadValueTable(tell); }
void RunDefaultSettingsSteps() { Services().PutBackProfileDefaults(); }
void SendMainWindowTitle(const std::string& title) { Services().ShowMainWindowTitle(title); }

}  // namespace kalvo
