#include "messaging/SendMail.h"

#include "core/CustomerFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MailParameters.h"
#include "core/LogSink.h"
#include "core/ProgramServices.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "messaging/MapiSender.h"
#include "messaging/SmtpDelivery.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// Whether the last mail handed to the mail program was taken by it.
bool g_handedOver = false;
const bool g_registered = RegisterGlobalReset([] { g_handedOver = false; });

constexpr int kMailClientWay = 2;

// The attachment under the name it has on disk (the lookup ignores case, as the old system's
// file system did).
std::string PathOnDisk(const std::string& path) {
  return FolderPart(path) + FindFileName(path);
}

}  // namespace

bool MailHandedOn(int sendMailResult) {
  return sendMailResult == 1 || (Config().MAPIINTERFACE > 0 && g_handedOver);
}

MailSendResult SendMail(const std::string& server, const std::string& sender,
                        const std::string& recipient, const std::string& blindCopy,
                        const std::string& subject, const std::string& body,
                        const std::string& attachmentPath,
                        const std::vector<std::string>& attachments, const MailTextForm& textForm) {
  g_handedOver = false;
  if (Config().MAPIINTERFACE > 0 && Options().mailJobServerMode) {
    // A server has no desktop mail program, and what it sends (the SMS gateway's password)
    // must not stand on one's command line; its start has said what to set.
    LogToEventLog(0, "E-Mail an '" + recipient + "' nicht versendet: MAPIINTERFACE ist nicht 0");
    return {};
  }
  if (Config().MAPIINTERFACE > 0)
    return {0, BuildMapiOrMailtoMail(Config().ABSENDEREMAIL, recipient, blindCopy, subject, body,
                                     attachmentPath, attachments)};
  if (recipient.empty() || body.empty() || server.empty()) return {};

  SmtpMail mail;
  mail.server = server;
  mail.port = Paths().smtpPort;
  mail.sender = sender;
  mail.recipient = recipient;
  mail.blindCopy = blindCopy;
  mail.subject = subject.empty() ? " " : subject;
  mail.body = body;
  mail.attachmentPath = attachmentPath;
  mail.attachments = attachments;
  mail.text = textForm;
  SmtpOutcome outcome = DeliverBySmtp(mail);
  if (outcome.sent) return {1, {}};
  return {0, Outcome::Failed(FailureKind::Device, outcome.ShownText())};
}

Outcome BuildMapiOrMailtoMail(const std::string& sender, const std::string& recipient,
                              const std::string& blindCopy, const std::string& subject,
                              const std::string& body, const std::string& attachmentPath,
                              const std::vector<std::string>& attachments) {
  g_handedOver = false;
  if (Config().MAPIINTERFACE == kMailClientWay) {
    // The attachment list cannot travel in a mailto: address.
    Services().MailViaClient({sender, recipient, blindCopy, subject, body, attachmentPath});
    g_handedOver = true;
    return {};
  }

  MailParameters parameters;
  if (!recipient.empty()) parameters.recipients.push_back(recipient);
  if (!blindCopy.empty()) parameters.thirdRecipients.push_back(blindCopy);
  parameters.firstText = subject;
  parameters.secondText = body;
  auto attach = [&](const std::string& path) {
    std::string onDisk = PathOnDisk(path);
    parameters.attachmentPaths.push_back(onDisk);
    parameters.attachmentNames.push_back(FileNamePart(onDisk));
  };
  if (!attachmentPath.empty()) {
    attach(attachmentPath);
  } else {
    for (const std::string& path : attachments)
      if (!path.empty()) attach(path);
  }

  MapiMailer mailer;
  std::string failure;
  if (!mailer.IsLoaded())
    failure = "Es ist kein E-Mail-Programm eingerichtet (xdg-email fehlt).";
  else if (!mailer.Logon({}, {}))
    failure = "Die Anmeldung am E-Mail-Programm ist fehlgeschlagen.";
  else if (mailer.Send(parameters))
    g_handedOver = true;
  else
    failure = mailer.FailureText();
  // The mail program may have moved the current folder.
  ChangeToDataFolder();
  mailer.Close();
  if (g_handedOver) return {};
  // Otherwise the user would wait for a composer that never opens.
  return Outcome::Failed(FailureKind::Device, "Die E-Mail an '" + recipient +
                                                  "' wurde nicht versendet: " + failure + "\n" +
                                                  kMailProgramAdvice);
}

}  // namespace kalvo
