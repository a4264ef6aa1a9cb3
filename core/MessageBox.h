#pragma once
// Every message, question and text prompt of the program goes through one prompter: real dialogs
// in the window, a scripted one (answers given in advance, transcript kept) in tests and in the
// unattended automation, where nothing may block.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kalvo {

enum class PromptKind {
  Message,        // CFrageJaNein with one "OK" button
  Question,       // CFrageJaNein with "&Ja" / "&Nein"
  TextInput,      // CFrage: one line of text
  SystemOk,       // a standard system message box with OK
  SystemOkCancel  // a standard system message box with OK and Cancel
};

// Dialog results as the dialogs count them.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

struct PromptRequest {
  PromptKind kind = PromptKind::Message;
  std::string text;     // message or question
  std::string caption;  // system boxes
  std::string preset;   // TextInput: preset answer
};

struct PromptAnswer {
  int result = kIdCancel;  // dialog result: 1 OK, 2 Cancel/Escape/close box, -1 not shown
  std::string text;        // TextInput: the answer
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual PromptAnswer Ask(const PromptRequest& request) = 0;
};

// Answers from a queue; with an empty queue a message is confirmed, a question answered "no"
// and a text prompt cancelled, so an unattended run never waits.
class ScriptedPrompter : public Prompter {
 public:
  PromptAnswer Ask(const PromptRequest& request) override;
  void QueueResult(int dialogResult, std::string text = {});
  std::vector<PromptRequest> Transcript() const;
  void ClearTranscript();
  // Also write every text to standard error and the event log (unattended runs).
  void SetEcho(bool echo) { echo_ = echo; }
  // Also append every text as one line to a file (tests of the whole program read it).
  void SetTranscriptFile(std::string path) { transcriptFile_ = std::move(path); }

 private:
  bool echo_ = false;
  std::string transcriptFile_;
  mutable std::mutex mutex_;
  std::deque<PromptAnswer> answers_;
  std::vector<PromptRequest> transcript_;
};

// The prompter in use; without one installed a scripted prompter answers.
Prompter& CurrentPrompter();
void SetPrompter(std::shared_ptr<Prompter> prompter);

// CFrageJaNein: type 4 asks yes/no (6 yes, 7 otherwise); any other type shows a message and
// returns the dialog result. Line ends are shown as CRLF whatever the caller wrote.
int ShowMessage(const std::string& text, int type = 0);
int ShowMessage(const char* text, int type = 0);

// Normalises "\r\n" and "\n" to "\r\n"; a lone "\r" stays.
std::string NormalizeMessageLineEnds(const std::string& text);

// CFrage: result 1 with the answer, or 2 when cancelled.
PromptAnswer AskForText(const std::string& question, const std::string& preset = {});

// The standard system message box (command-line errors, dBASE failures).
int SystemMessageBox(const std::string& text, bool withCancel = false,
                     const std::string& caption = "Kalvento");

}  // namespace kalvo
