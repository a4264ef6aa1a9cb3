/*
 * Turns one SMS text into mails and hands them to SendMail one after another. Both ways of sending
 * run the same path: SMSTEXTLEN is checked, the text is cut into bodies, and SendEach mails them
 * and counts in the shared SmsSendResult. They differ in the addresses, the subject and the form
 * of the body.
 */
#include "messaging/SmsSender.h"

#include <vector>

#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "messaging/SendMail.h"
#include "messaging/SmsMails.h"

namespace kalvo {
namespace {

// True means the caller must return result at once. The length is tested without looking at the
// text, so even a short text that needs no cutting is refused.
bool Refused(int smsTextLength, SmsSendResult& result) {
  if (SmsTextLengthUsable(smsTextLength)) return false;
  result.refusal = Outcome::Failed(FailureKind::Refused, SmsTextLengthMessage(smsTextLength));
  return true;
}

// A failed part does not stop the ones after it: with three bodies and the second refused, mails
// ends at 3 and mailsHandedOn at 2, so AllHandedOn() is false. tell must hold a function, since
// calling an empty std::function throws.
void SendEach(const std::vector<std::string>& bodies, const std::string& sender,
              const std::string& recipient, const std::string& blindCopy,
              const std::string& subject, const MailTextForm& form, SmsSendResult& result,
              const SmsFailureTeller& tell) {
  for (const std::string& body : bodies) {
    ++result.mails;
    const MailSendResult mailed =
        SendMail(Config().SMTPSERVER, sender, recipient, blindCopy, subject, body, {}, {}, form);
    if (!mailed.failure.Ok()) tell(mailed.failure);
    if (MailHandedOn(mailed.sent)) ++result.mailsHandedOn;
  }
}

}  // namespace

std::string LetterServiceUserName() {
  return ReplaceAll(Config().POSVARRAUSER, Config().BRIEFDIENSTPARTNER, "");
}

// All parts share one subject; only the prefix in the body tells them apart.
SmsSendResult SendSmsViaLetterService(const std::string& phone, const std::string& text,
                                      int documentType, int documentNumber,
                                      const SmsFailureTeller& tell) {
  const ConfigValues& c = Config();
  SmsSendResult result;
  if (Refused(c.SMSTEXTLEN, result)) return result;
  result.partCount = SmsPartCount(SmsCharacterCount(text), c.SMSTEXTLEN);
  const std::string subject = LetterServiceSmsSubject(documentType, documentNumber,
                                                      LetterServiceUserName(), phone,
                                                      c.SMSABSENDER);
  SendEach(LetterServiceSmsBodies(text, c.SMSTEXTLEN), c.ABSENDEREMAIL, c.POSVARRAEMAIL,
           c.BCCEMAIL, subject, {}, result, tell);
  return result;
}

SmsSendResult SendSmsViaMailApi(const std::string& phone, const std::string& text,
                                const std::string& senderName, const SmsFailureTeller& tell) {
  const ConfigValues& c = Config();
  SmsSendResult result;
  if (Refused(c.SMSTEXTLEN, result)) return result;
  // The mode switches only the account and the two addresses. SMSTEXTLEN and MAPIINTERFACE come
  // from the profile in both modes.
  const bool server = Options().mailJobServerMode != 0;
  const ServerSettings& s = ServerConfig();
  const SmsGatewayAccount account = server ? SmsGatewayAccount{s.SMSAPIID, s.SMSUSER, s.SMSPASSWORD}
                                           : SmsGatewayAccount{c.SMSAPIID, c.SMSUSER, c.SMSPASSWORD};
  const std::string& sender = server ? s.SMSABSENDEREMAIL : c.SMSABSENDEREMAIL;
  const std::string& gateway = server ? s.SMSZIELEMAIL : c.SMSZIELEMAIL;

  const std::vector<std::string> bodies =
      GatewaySmsBodies(account, phone, text, senderName, c.SMSTEXTLEN, c.MAPIINTERFACE == 1);
  // Counted from the bodies, because the gateway text loses its trailing blanks before it is cut:
  // at SMSTEXTLEN 160, 160 characters and 3 blanks make one mail and a partCount of 0.
  result.partCount = bodies.size() > 1 ? int(bodies.size()) : 0;
  // The text line of a gateway mail must not be wrapped.
  SendEach(bodies, sender, gateway, {}, " ", {.lineLength = c.SMSTEXTLEN + 20}, result, tell);
  return result;
}

}  // namespace kalvo
