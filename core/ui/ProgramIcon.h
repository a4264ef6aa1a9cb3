#pragma once
// Icon 128, the program's icon: the main window and every dialog show it.
#include <QIcon>

namespace kalvo {

// Drawn once, in the sizes window managers ask for.
const QIcon& ProgramIcon();

}  // namespace kalvo
