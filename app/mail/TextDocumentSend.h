#pragma once
// Sending an e-mail or SMS document, for the window's commands and an unattended run alike: the
// e-mail by kalvopostie or the program's mail client, the SMS by the configured service, the
// outcome counted and told on the status line (which logs it), and the dispatch recorded once it
// went out.
#include <optional>
#include <string>

namespace kalvo {

class MailStore;
class OutputPrompts;
struct DocumentRecord;

// The e-mail document as the print command hands it over: its text and its subject, both with
// the placeholders expanded.
struct EmailDocumentTexts {
  std::string messageText;
  std::string expandedSubject;
};

// What a text document's sending did: whether it went on its way, to whom, and what the status
// line says of it either way.
struct TextDocumentSent {
  bool handedOn = false;
  std::string recipient;
  std::string status;
};

// Where a sent text document is counted, told and recorded: the stored document, the number the
// status line logs it under, the store that records its dispatch and the output run's side.
struct TextDocumentRun {
  int id = 0;
  long docNr = 0;
  MailStore& store;
  OutputPrompts& prompts;
};

// Why no SMS can be sent now; nothing when a service is configured (the mail-job server is one).
std::optional<std::string> SmsServiceMissing();

// The texts to recipient by kalvopostie (HTML, when it is there) or the program's mail client.
TextDocumentSent SendEmailDocument(const std::string& recipient, const EmailDocumentTexts& texts);
// The text to the mobile number by the configured service; handed on only when every mail of it
// went. doc: the stored document, whose type and number the letter service is told.
TextDocumentSent SendSmsDocument(const std::string& mobile, const std::string& text,
                                 const DocumentRecord& doc);
// The sending counted as an output of the print command and told on the status line; the
// dispatch recorded only when it went on its way.
void ConcludeTextDocument(const TextDocumentSent& sent, const TextDocumentRun& run);
// After a text document went out: its dispatch recorded and, when that happened, the document
// reloaded. Nothing for a recipient of three characters or less.
void RecordTextDocumentDispatch(const std::string& recipient, const TextDocumentRun& run);

}  // namespace kalvo
