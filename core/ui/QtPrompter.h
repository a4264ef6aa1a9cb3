#pragma once
// The prompter of the running window: the program's own dialogs for messages and prompts, the
// standard message box for the few system boxes.
#include "core/MessageBox.h"

namespace kalvo {

class QtPrompter : public Prompter {
 public:
  PromptAnswer Ask(const PromptRequest& request) override;
};

}  // namespace kalvo
