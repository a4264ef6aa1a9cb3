#pragma once
// The mails an SMS travels in: to the letter service, which forwards it, or to an e-mail-to-SMS
// gateway that reads its credentials and the message from the body. A text longer than one SMS
// goes in parts of SMSTEXTLEN - 10 characters, each in a mail of its own. Characters are those
// of the Windows-1252 text the mail carries.
#include <string>
#include <vector>

namespace kalvo {

// Room a part keeps for its "SMS i von n " prefix.
constexpr int kSmsPartPrefixRoom = 10;
// The version the letter service reads from the subject.
constexpr int kSmsLetterServiceVersion = 100101;

// An SMS length the parts can be cut by: above the prefix room.
bool SmsTextLengthUsable(int smsTextLength);
// "Die SMS-Länge ..." for a length that is not usable.
std::string SmsTextLengthMessage(int smsTextLength);

// Characters of the text as the mail carries it.
int SmsCharacterCount(const std::string& text);
// 0 when the text goes whole (at most smsTextLength characters), else the number of parts.
// -1 when it would have to be cut but the length is not usable.
int SmsPartCount(int characters, int smsTextLength);
// The parts, in order; the whole text alone when it is not cut.
std::vector<std::string> SplitSmsText(const std::string& text, int smsTextLength);

// "//Ref:<type><number> //Benutzer:<user> //sms:<phone> //Absender:<sender> //Version:100101".
std::string LetterServiceSmsSubject(int documentType, int documentNumber, const std::string& user,
                                    const std::string& phone, const std::string& senderName);
// "text:[[...]]" per mail, a cut text with "SMS i von n " before each part.
std::vector<std::string> LetterServiceSmsBodies(const std::string& text, int smsTextLength);

struct SmsGatewayAccount {
  std::string apiId;
  std::string user;
  std::string password;
};

// Head lines api_id, user, password, from, to, then "text:" lines. Trailing blanks, tabs and
// line breaks of the text are dropped first. For the system mail interface (mapi) every line
// holds at most 61 characters of the text, the first line of a part 51 after its prefix.
std::vector<std::string> GatewaySmsBodies(const SmsGatewayAccount& account,
                                          const std::string& phone, const std::string& text,
                                          const std::string& senderName, int smsTextLength,
                                          bool mapi);

// The counter under the message editor: "%d Zeichen", and " werden auf von %d SMS aufgeteilt"
// when the text is cut.
std::string SmsCounterText(int characters, int smsTextLength);

}  // namespace kalvo
