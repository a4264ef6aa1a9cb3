#pragma once
// Every message box of the downloader goes through one prompter: a real box in the dialog, a
// transcript in tests and in runs that nobody watches.
#include <mutex>
#include <string>
#include <vector>

namespace kalvoupd {

enum class MessageIcon { Warning, Error, Information };

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
};

// Confirms every message at once and keeps its text.
class ScriptedPrompter : public Prompter {
 public:
  // Also append each text as one line to a file (tests of the whole program read it).
  explicit ScriptedPrompter(std::string transcriptFile = {});
  void ShowMessage(const std::string& text, MessageIcon icon) override;
  std::vector<std::string> Transcript() const;

 private:
  std::string m_transcriptFile;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_transcript;
};

}  // namespace kalvoupd
