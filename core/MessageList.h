#pragma once
// The texts a logic function hands up with its result, shown by the command at the top in the
// order they arose.
#include <string>
#include <vector>

#include "core/Tell.h"

namespace kalvo {

// Each text as a message of the program, in order.
void ShowMessages(const std::vector<std::string>& texts);

// The hook that tells through the program's message box.
Tell TellByMessageBox();

}  // namespace kalvo
