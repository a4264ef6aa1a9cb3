#pragma once
// Sending an SMS: through the letter service or through the e-mail-to-SMS gateway, every mail by
// SendMail, so the configured mail way applies. In the mail-job server mode the gateway is the
// server's own (its settings file), not the profile's.
#include <functional>
#include <string>

#include "core/Outcome.h"

namespace kalvo {

struct [[nodiscard]] SmsSendResult {
  int partCount = 0;      // 0 when the text went whole
  int mails = 0;          // mails handed to SendMail
  int mailsHandedOn = 0;  // of those, the ones that went on their way
  // SMSTEXTLEN cannot cut parts: nothing was sent, and this says why, for the caller to show.
  Outcome refusal;
  bool AllHandedOn() const { return refusal.Ok() && mails > 0 && mailsHandedOn == mails; }
};

// The name this installation has at the letter service: POSVARRAUSER without the partner
// prefix (BRIEFDIENSTPARTNER), as the letter service's subjects carry it.
std::string LetterServiceUserName();

// Why a part's mail was not taken, told as it fails, before the next part goes.
using SmsFailureTeller = std::function<void(const Outcome&)>;

// To POSVARRAEMAIL, one mail per part, the reference made of the document's type and number.
SmsSendResult SendSmsViaLetterService(const std::string& phone, const std::string& text,
                                      int documentType, int documentNumber,
                                      const SmsFailureTeller& tell);

// To the gateway (SMSZIELEMAIL), one mail per part. The mail carries the gateway password, so it
// goes to the gateway alone: no blind copy.
SmsSendResult SendSmsViaMailApi(const std::string& phone, const std::string& text,
                                const std::string& senderName, const SmsFailureTeller& tell);

}  // namespace kalvo
