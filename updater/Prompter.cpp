/*
 * Records each message in memory and, when a file is named, appends it there too, closing the file
 * each time so that the line is written out at once.
 */
#include "updater/Prompter.h"

#include <cstdio>

namespace kalvoupd {

ScriptedPrompter::ScriptedPrompter(std::string transcriptFile)
    : m_transcriptFile(std::move(transcriptFile)) {}

void ScriptedPrompter::ShowMessage(const std::string& text, MessageIcon) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_transcript.push_back(text);
  if (m_transcriptFile.empty()) return;
  if (std::FILE* f = std::fopen(m_transcriptFile.c_str(), "ab")) {
    std::string line = text;
    // A message of several lines must stay one line in the file.
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::vector<std::string> ScriptedPrompter::Transcript() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_transcript;
}

}  // namespace kalvoupd
