// Sending an e-mail or SMS document and recording its dispatch.
#include "app/mail/TextDocumentSend.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "app/mail/MailStore.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/PhoneNumbers.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "messaging/PostieCommand.h"
#include "messaging/SendMail.h"
#include "messaging/SmsSender.h"
#include "output/OutputDocument.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace kalvo {
namespace {

constexpr int kServiceLetter = 1;
constexpr int kServiceGateway = 2;

std::string Format(const char* format, const std::string& a, const std::string& b) {
  std::vector<char> buf(a.size() + b.size() + 256);
  std::snprintf(buf.data(), buf.size(), format, a.c_str(), b.c_str());
  return buf.data();
}

bool IsHtml(const std::string& text) {
  return text.find("<html>") != std::string::npos || text.find("<HTML>") != std::string::npos;
}

// Deletes the file; says so when it stays. False when it is still there after a second try:
// appending to the old text would send both.
bool RemoveOldHtmlFile(const std::string& path) {
  ::unlink(path.c_str());
  if (!FileExists(path)) return true;
  ShowMessage("Temporäre Datei konnte nicht gelöscht werden!");
  ::unlink(path.c_str());
  if (!FileExists(path)) return true;
  ShowMessage("Temporäre Datei konnte nicht gelöscht werden2!");
  return false;
}

// The HTML text goes to kalvopostie in a file; the program is started and not waited for.
bool SendThroughPostie(const std::string& recipient, const std::string& subject,
                       const std::string& text) {
  std::string file = PostieHtmlFilePath();
  if (!RemoveOldHtmlFile(file)) return false;
  if (!AppendToFile(file, Utf8ToCp1252(text))) return false;
  const ConfigValues& c = Config();
  PostieRequest request;
  request.host = c.SMTPSERVER;
  request.port = Paths().smtpPort;
  request.from = c.ABSENDEREMAIL;
  request.to = recipient;
  request.bcc = c.BCCEMAIL;
  request.subject = subject;
  request.html = true;
  request.file = file;
  return StartProcessDetached(Paths().postieProgramPath, BuildPostieArguments(request));
}

}  // namespace

std::optional<std::string> SmsServiceMissing() {
  if (Config().SMSSERVICE != 0 || Options().mailJobServerMode != 0) return std::nullopt;
  return "Sie haben keinen SMS-Serviceanbieter konfiguriert!";
}

TextDocumentSent SendEmailDocument(const std::string& recipient, const EmailDocumentTexts& texts) {
  const std::string& subject = texts.expandedSubject;
  TextDocumentSent sent;
  sent.recipient = recipient;
  if (!Paths().postieProgramPath.empty() && IsHtml(texts.messageText)) {
    sent.handedOn = SendThroughPostie(recipient, subject, texts.messageText);
  } else {
    const ConfigValues& c = Config();
    const MailSendResult mailed =
        SendMail(c.SMTPSERVER, c.ABSENDEREMAIL, recipient, c.BCCEMAIL, subject, texts.messageText,
                 {}, {}, {.html = IsHtml(texts.messageText)});
    ShowFailure(mailed.failure);
    sent.handedOn = MailHandedOn(mailed.sent);
  }
  sent.status =
      sent.handedOn
          ? Format("E-Mail wurde an: '%s' mit dem Betreff '%s' abgeschickt", recipient, subject)
          : Format("E-Mail an: '%s' mit dem Betreff '%s' wurde nicht abgeschickt", recipient,
                   subject);
  return sent;
}

TextDocumentSent SendSmsDocument(const std::string& mobile, const std::string& text,
                                 const DocumentRecord& doc) {
  ConfigValues& c = Config();
  // The server is the letter service itself.
  if (Options().mailJobServerMode) c.SMSSERVICE = kServiceLetter;
  const std::string phone = NormalizePhoneNumber(mobile, 1);
  SmsSendResult result;
  const SmsFailureTeller show = [](const Outcome& failure) { ShowFailure(failure); };
  if (c.SMSSERVICE == kServiceGateway) {
    const std::string oneLine = ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " ");
    result = SendSmsViaMailApi(phone, oneLine, c.SMSABSENDER, show);
  } else if (c.SMSSERVICE == kServiceLetter) {
    result = SendSmsViaLetterService(phone, text, doc.DOCTYPE, doc.DOCNR, show);
  }
  ShowFailure(result.refusal);
  TextDocumentSent sent;
  sent.recipient = mobile;
  sent.handedOn = result.AllHandedOn();
  sent.status = sent.handedOn ? "SMS wurde an '" + phone + "' abgeschickt"
                              : "SMS an '" + phone + "' wurde nicht abgeschickt";
  return sent;
}

void ConcludeTextDocument(const TextDocumentSent& sent, const TextDocumentRun& run) {
  // An SMS counts as an output of the print command like an e-mail document: an unattended run
  // must learn whether it went out.
  run.prompts.NoteOutcome(sent.handedOn);
  run.prompts.ShowStatus(sent.status, run.docNr);
  // What did not go out is neither reported as sent nor recorded as dispatched.
  if (sent.handedOn) RecordTextDocumentDispatch(sent.recipient, run);
}

void RecordTextDocumentDispatch(const std::string& recipient, const TextDocumentRun& run) {
  if (recipient.size() > 3 && run.store.RecordDispatch(run.id))
    run.store.ReloadSelected(run.id, run.prompts);
}

}  // namespace kalvo
