#pragma once
// The main window's edit outside the document, under the dialog's member name.
#include <string>

namespace kalvo {

struct WindowTexts {
  std::string search;
};

}  // namespace kalvo
