#pragma once
// A question whose "&Ja" throws work away (unsaved lines, a stored document): it comes with
// "&Nein" as its preset answer, which the message box makes its default button, so Enter alone
// or Escape keeps the work.
#include <string>

#include "core/MessageBox.h"

namespace kalvo {

inline constexpr const char* kPresetNo = "&Nein";

// Yes only when the user chose "&Ja".
DialogResult AskBeforeWorkIsLost(const std::string& question);

}  // namespace kalvo
