#pragma once
// What a user would see cut off or covered in a window: texts wider than their control, composite
// controls smaller than they ask to be, and controls lying over one another.
#include <string>
#include <vector>

class QWidget;

namespace kalvo::test {

// One line per visible label, button, check box, radio button or group title whose text does not
// fit (labels also in height), and per visible calendar or combo box smaller than its size hint.
std::vector<std::string> ClippedTexts(QWidget* window);
// One line per pair of visible controls (frames and groups left out) that overlap.
std::vector<std::string> OverlappingControls(QWidget* window);

}  // namespace kalvo::test
