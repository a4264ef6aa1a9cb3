#include "updater/Prompter.h"

#include <cstdio>

namespace kalvoupd {

ScriptedPrompter::ScriptedPrompter(std::string transcriptFile)
    : transcriptFile_(std::move(transcriptFile)) {}

void ScriptedPrompter::ShowMessage(const std::string& text, MessageIcon) {
  std::lock_guard<std::mutex> lock(mutex_);
  transcript_.push_back(text);
  if (transcriptFile_.empty()) return;
  if (std::FILE* f = std::fopen(transcriptFile_.c_str(), "ab")) {
    std::string line = text;
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::vector<std::string> ScriptedPrompter::Transcript() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return transcript_;
}

}  // namespace kalvoupd
