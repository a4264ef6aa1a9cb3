/*
 * Shows texts one after another through ShowMessage, directly or as a Tell hook.
 */
#include "core/MessageList.h"

#include "core/MessageBox.h"

namespace kalvo {

void ShowMessages(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) ShowMessage(text);
}

Tell TellByMessageBox() {
  return [](const std::string& text) { ShowMessage(text); };
}

}  // namespace kalvo
