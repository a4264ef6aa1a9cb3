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

// What a message box of the program's own shows: one "OK" button, or "&Ja" / "&Nein".
enum class MessageButtons { Ok, YesNo };

// A dialog's answer, numbered as the dialogs count them (scripted answers are given as these
// numbers); NotShown for a dialog that never came up.
enum class DialogResult { NotShown = -1, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct PromptRequest {
  PromptKind kind = PromptKind::Message;
  std::string text;     // message or question
  std::string caption;  // system boxes
  std::string preset;   // TextInput: preset answer
};

struct PromptAnswer {
  DialogResult result = DialogResult::Cancel;  // Cancel also for Escape and the close box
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
  void QueueResult(DialogResult dialogResult, std::string text = {});
  std::vector<PromptRequest> Transcript() const;
  void ClearTranscript();
  // Also write every text to standard error and the event log (unattended runs).
  void SetEcho(bool echo) { m_echo = echo; }
  // Also append every text as one line to a file (tests of the whole program read it).
  void SetTranscriptFile(std::string path) { m_transcriptFile = std::move(path); }

 private:
  bool m_echo = false;
  std::string m_transcriptFile;
  mutable std::mutex m_mutex;
  std::deque<PromptAnswer> m_answers;
  std::vector<PromptRequest> m_transcript;
};

// The prompter in use; without one installed a scripted prompter answers.
Prompter& CurrentPrompter();
void SetPrompter(std::shared_ptr<Prompter> prompter);

// CFrageJaNein: YesNo asks and answers Yes or No; Ok shows a message and returns the dialog
// result. Line ends are shown as CRLF whatever the caller wrote.
DialogResult ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok);
DialogResult ShowMessage(const char* text, MessageButtons buttons = MessageButtons::Ok);

// Normalises "\r\n" and "\n" to "\r\n"; a lone "\r" stays.
std::string NormalizeMessageLineEnds(const std::string& text);

// CFrage: Ok with the answer, or Cancel.
PromptAnswer AskForText(const std::string& question, const std::string& preset = {});

// The standard system message box (command-line errors, dBASE failures).
DialogResult SystemMessageBox(const std::string& text, bool withCancel = false,
                              const std::string& caption = "Kalvento");

}  // namespace kalvo
