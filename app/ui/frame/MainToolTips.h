#pragma once
// The main dialog's German help texts, one table of control ids and lines.
#include <string>

#include "app/ui/frame/CMFECToolTip.h"

namespace kalvo {

// Registers the main dialog's German help texts.
void SetupMainToolTips(CMFECToolTip& tips);
// A control's help text in one line (empty when it has none).
std::string MainTipText(int id);

}  // namespace kalvo
