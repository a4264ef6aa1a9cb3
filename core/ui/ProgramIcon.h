#pragma once
// Icon 128, the program's icon: the main window and every dialog show it.
#include <QIcon>

class QPainter;

namespace kalvo {

// The drawing itself on a square of size x size, for the window icon and the installed files
// (PNG and SVG) alike.
void DrawProgramIcon(QPainter& p, int size);

// Drawn once, in the sizes window managers ask for, when first shown.
const QIcon& ProgramIcon();

}  // namespace kalvo
