#pragma once
// The one road every mail of the program takes: the own SMTP client, the system mail interface
// (xdg-email) or the desktop mail program by a mailto: address, chosen by MAPIINTERFACE.
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "messaging/MailMessage.h"

namespace kalvo {

// What the user is told to do when the desktop's mail program cannot take a mail.
inline constexpr const char* kMailProgramAdvice =
    "Bitte installieren Sie ein E-Mail-Programm oder tragen Sie unter Datei → "
    "Konfigurationseinstellungen → E-Mail einen SMTP-Server ein.";

// What became of a mail: sent is 1 only when the own client delivered it, 0 otherwise (always
// on the other two ways); failure says why the own client or the mail program did not take
// it, for the caller to show before it goes on.
struct [[nodiscard]] MailSendResult {
  int sent = 0;
  Outcome failure;
};

// recipient and blindCopy may hold several entries separated by ";", each an address or
// name + " <" + address + ">". The own client writes the body in textForm; the other ways hand
// it on as it is.
MailSendResult SendMail(const std::string& server, const std::string& sender,
                        const std::string& recipient, const std::string& blindCopy,
                        const std::string& subject, const std::string& body,
                        const std::string& attachmentPath = {},
                        const std::vector<std::string>& attachments = {},
                        const MailTextForm& textForm = {});

// The system mail interface or the mailto: hand-off (the mail goes to the main window through the
// program's services). When xdg-email cannot be started or ends with an error, what failed and
// what to do, for the caller to show.
[[nodiscard]] Outcome BuildMapiOrMailtoMail(const std::string& sender,
                                            const std::string& recipient,
                                            const std::string& blindCopy,
                                            const std::string& subject, const std::string& body,
                                            const std::string& attachmentPath = {},
                                            const std::vector<std::string>& attachments = {});

// Whether a mail went on its way after SendMail returned result: the own client's delivery, or
// the last hand-off to the mail program, when it took the mail (the mailto: way is posted and
// counts as taken).
bool MailHandedOn(int sendMailResult);

}  // namespace kalvo
