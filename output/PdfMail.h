#pragma once
// A stored document as PDF by e-mail: to its recipient, as a protected copy to the copy
// address, or to the letter service. The PDF goes as attachment through SendMail.
#include <string>

#include "core/Outcome.h"

namespace kalvo {

struct DocumentRecord;
struct LoadedPrinterSet;
struct OutputRequest;
class OutputPrompts;

enum class MailOutcome {
  NotSent,
  Sent,                // the own mail client delivered it
  HandedToMailProgram  // handed to the desktop's mail program, which reports nothing back
};

// What became of the mail, and why it did not go out (or what went wrong last) for the command
// to show.
struct [[nodiscard]] MailResult {
  MailOutcome outcome = MailOutcome::NotSent;
  Outcome failure;
};

// Writes the PDF of the loaded document doc and mails it, to the copy address when the request
// is a copy; the PDF is written in mode PDF whatever mode the request names. A mail to the
// document's recipient records the output state once it went out (not a copy, and not the
// letter service, whose command records its own). Without the PDF component the PDF printer of
// printers' roles writes it.
MailResult PrintPdfAndMail(const OutputRequest& request, const DocumentRecord& doc,
                           const LoadedPrinterSet& printers, OutputPrompts& prompts);

// The file name of the document's PDF as the mail attaches it.
std::string MailPdfFileName(int type, int number);

// The subject line of a mail to the letter service.
std::string LetterServiceSubject(int number, const std::string& user, int country, int dispatch);

}  // namespace kalvo
