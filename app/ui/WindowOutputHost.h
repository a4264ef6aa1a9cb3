#pragma once
// The output and print commands' host answered by the main window's fields and controls.
#include <memory>

#include "app/ui/OutputHost.h"

namespace kalvo {

class CKentoDlg;

std::unique_ptr<OutputHost> MakeOutputHost(CKentoDlg& dlg);

}  // namespace kalvo
