/*
 * Turns messages, questions and text prompts into a PromptRequest, passes it to the prompter in
 * use and translates the PromptAnswer for the caller. The scripted prompter records each request
 * and then answers from its queue or, when that is empty, by the kind of prompt.
 */
#include "core/MessageBox.h"

#include <cstdio>

#include "core/LogSink.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

std::mutex g_prompterMutex;
std::shared_ptr<Prompter> g_prompter;

}  // namespace

PromptAnswer ScriptedPrompter::Ask(const PromptRequest& request) {
  // The echo comes before the lock, so the event log is never called with m_mutex held.
  if (m_echo) {
    std::fprintf(stderr, "%s\n", request.text.c_str());
    LogToEventLog(0, request.text);
  }
  // Held to the end, so prompts from several threads are recorded in the order in which they take
  // their answers.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_transcript.push_back(request);
  if (!m_transcriptFile.empty()) {
    std::string line = request.text;
    // CR and LF each become a blank, which keeps one prompt on one line of the file.
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    // The transcript is a record beside the prompt: a file that takes no line stops no prompt.
    static_cast<void>(AppendFileBytes(m_transcriptFile, line + "\n"));
  }
  // A queued answer is returned as it is, whatever the kind of prompt, so answers must be queued
  // in the order the prompts will come.
  if (!m_answers.empty()) {
    PromptAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
  }
  switch (request.kind) {
    case PromptKind::Message:
    case PromptKind::SystemOk:
    case PromptKind::SystemOkCancel:
      return {DialogResult::Ok, {}};
    case PromptKind::Question:
    case PromptKind::TextInput:
      return {DialogResult::Cancel, {}};
  }
  return {DialogResult::Cancel, {}};
}

void ScriptedPrompter::QueueResult(DialogResult dialogResult, std::string text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_answers.push_back({dialogResult, std::move(text)});
}

std::vector<PromptRequest> ScriptedPrompter::Transcript() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_transcript;
}

void ScriptedPrompter::ClearTranscript() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_transcript.clear();
}

Prompter& CurrentPrompter() {
  std::lock_guard<std::mutex> lock(g_prompterMutex);
  if (!g_prompter) g_prompter = std::make_shared<ScriptedPrompter>();
  // The reference outlives the lock and owns nothing: the prompter must not be replaced while a
  // caller still uses it, unless another owner keeps it alive.
  return *g_prompter;
}

void SetPrompter(std::shared_ptr<Prompter> prompter) {
  std::lock_guard<std::mutex> lock(g_prompterMutex);
  // After a null pointer is set, the next CurrentPrompter call makes a new scripted prompter.
  g_prompter = std::move(prompter);
}

std::string NormalizeMessageLineEnds(const std::string& text) {
  std::string lf;
  lf.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Dropping the CR of each CRLF first lets the second loop put a CR before every LF; otherwise
    // "\r\n" would become "\r\r\n".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  std::string out;
  out.reserve(lf.size() + 16);
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

DialogResult ShowMessage(const std::string& text, MessageButtons buttons) {
  const bool question = buttons == MessageButtons::YesNo;
  PromptRequest req;
  req.kind = question ? PromptKind::Question : PromptKind::Message;
  req.text = NormalizeMessageLineEnds(text);
  DialogResult result = CurrentPrompter().Ask(req).result;
  // Prompters report "&Ja" as Ok, so it is translated here.
  if (question) return result == DialogResult::Ok ? DialogResult::Yes : DialogResult::No;
  return result;
}

DialogResult ShowMessage(const char* text, MessageButtons buttons) {
  return ShowMessage(std::string(text ? text : ""), buttons);
}

PromptAnswer AskForText(const std::string& question, const std::string& preset) {
  PromptRequest req;
  req.kind = PromptKind::TextInput;
  req.text = question;
  req.preset = preset;
  PromptAnswer a = CurrentPrompter().Ask(req);
  // Text typed before cancelling must not pass for an answer.
  if (a.result != DialogResult::Ok) a.text.clear();
  return a;
}

DialogResult SystemMessageBox(const std::string& text, bool withCancel,
                              const std::string& caption) {
  PromptRequest req;
  req.kind = withCancel ? PromptKind::SystemOkCancel : PromptKind::SystemOk;
  req.text = text;
  req.caption = caption;
  return CurrentPrompter().Ask(req).result;
}

}  // namespace kalvo
