#pragma once
// The downloader's messages as message boxes, titled with the application's title.
#include "updater/Prompter.h"

namespace kalvoupd {

class MessageBoxPrompter : public Prompter {
 public:
  void ShowMessage(const std::string& text, MessageIcon icon) override;
};

}  // namespace kalvoupd
