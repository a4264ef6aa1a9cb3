/*
 * Splits SMS texts into numbered parts and wraps them into mail bodies for two kinds of service.
 * Lengths are counted in Windows-1252 characters throughout, while the strings passed in and out
 * are UTF-8. SmsPartCount decides whether a text is split; both body builders ask it first, then
 * take the parts from SplitSmsText and put their own numbering in front of each.
 */
#include "messaging/SmsMails.h"

#include <cstdio>

#include "platform/Cp1252.h"

namespace kalvo {
namespace {

constexpr const char* kLineEnd = "\r\n";
// Lines of the system mail interface carry at most this much of the text.
constexpr size_t kMapiTextLine = 61;
// Ten less than kMapiTextLine, which is the length of a prefix such as "SMS1 von2:".
constexpr size_t kMapiFirstPartLine = 51;

std::string Format(const char* format, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

// Pieces of at most size characters; cut in the Windows-1252 form so a piece never splits a
// character and counts what the mail carries.
std::vector<std::string> Pieces(const std::string& text, size_t size) {
  const std::string bytes = Utf8ToCp1252(text);
  std::vector<std::string> pieces;
  // size must be above 0, or at would never advance. 130 characters at size 61 give pieces of 61,
  // 61 and 8; an empty text gives none.
  for (size_t at = 0; at < bytes.size(); at += size)
    pieces.push_back(Cp1252ToUtf8(bytes.substr(at, size)));
  return pieces;
}

std::string WithoutTrailingWhite(std::string text) {
  size_t end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

bool SmsTextLengthUsable(int smsTextLength) { return smsTextLength > kSmsPartPrefixRoom; }

std::string SmsTextLengthMessage(int smsTextLength) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "Die SMS-Länge SMSTEXTLEN=%d in der Konfiguration ist zu klein: eine SMS muss "
                "mehr als %d Zeichen haben.\nDie SMS wurde nicht versendet.",
                smsTextLength, kSmsPartPrefixRoom);
  return buf;
}

int SmsCharacterCount(const std::string& text) { return int(Cp1252Length(text)); }

int SmsPartCount(int characters, int smsTextLength) {
  // Tested before the configured length is judged, so a text that fits needs no prefix room and
  // yields 0 even where a longer one would yield -1.
  if (characters <= smsTextLength) return 0;
  if (!SmsTextLengthUsable(smsTextLength)) return -1;
  const int part = smsTextLength - kSmsPartPrefixRoom;
  // Rounds up: with 150 characters a part, 301 give (301 + 149) / 150 = 3. The check above keeps
  // the divisor at 1 or more.
  return (characters + part - 1) / part;
}

std::vector<std::string> SplitSmsText(const std::string& text, int smsTextLength) {
  // Covers 0 and -1 alike, so Pieces never gets a size below 1. An overlong text with an unusable
  // length also comes back whole; the result alone does not show that case.
  if (SmsPartCount(SmsCharacterCount(text), smsTextLength) <= 0) return {text};
  return Pieces(text, size_t(smsTextLength - kSmsPartPrefixRoom));
}

std::string LetterServiceSmsSubject(int documentType, int documentNumber, const std::string& user,
                                    const std::string& phone, const std::string& senderName) {
  return "//Ref:" + std::to_string(documentType) + std::to_string(documentNumber) +
         " //Benutzer:" + user + " //sms:" + phone + " //Absender:" + senderName +
         " //Version:" + std::to_string(kSmsLetterServiceVersion);
}

std::vector<std::string> LetterServiceSmsBodies(const std::string& text, int smsTextLength) {
  if (SmsPartCount(SmsCharacterCount(text), smsTextLength) <= 0) return {"text:[[" + text + "]]"};
  const std::vector<std::string> parts = SplitSmsText(text, smsTextLength);
  std::vector<std::string> bodies;
  const int n = int(parts.size());
  // The numbering is added after the split, inside the brackets, and uses up the room SplitSmsText
  // held back from each part.
  for (int i = 1; i <= n; ++i)
    bodies.push_back("text:[[" + Format("SMS %d von %d ", i, n) + parts[size_t(i - 1)] + "]]");
  return bodies;
}

std::vector<std::string> GatewaySmsBodies(const SmsGatewayAccount& account,
                                          const std::string& phone, const std::string& text,
                                          const std::string& senderName, int smsTextLength,
                                          bool mapi) {
  const std::string head = "api_id:" + account.apiId + kLineEnd + "user:" + account.user +
                           kLineEnd + "password:" + account.password + kLineEnd +
                           "from:" + senderName + kLineEnd + "to:" + phone + kLineEnd;
  // Trimmed before counting, so a line break at the end cannot push a text that just fits into a
  // second SMS.
  const std::string message = WithoutTrailingWhite(text);
  auto line = [](const std::string& piece) { return "text:" + piece + kLineEnd; };

  std::vector<std::string> bodies;
  if (SmsPartCount(SmsCharacterCount(message), smsTextLength) <= 0) {
    std::string body = head;
    if (mapi) {
      for (const std::string& piece : Pieces(message, kMapiTextLine)) body += line(piece);
    } else {
      body += line(message);
    }
    bodies.push_back(body);
    return bodies;
  }
  const std::vector<std::string> parts = SplitSmsText(message, smsTextLength);
  const int n = int(parts.size());
  for (int i = 1; i <= n; ++i) {
    const std::string prefix = Format("SMS%d von%d:", i, n);
    const std::string& part = parts[size_t(i - 1)];
    std::string body = head;
    if (mapi) {
      const std::string bytes = Utf8ToCp1252(part);
      // The cut is made on the Windows-1252 bytes, where one byte is one character. A part of 150
      // becomes lines of 51 (after the prefix), 61 and 38.
      body += line(prefix + Cp1252ToUtf8(bytes.substr(0, kMapiFirstPartLine)));
      if (bytes.size() > kMapiFirstPartLine)
        for (const std::string& piece :
             Pieces(Cp1252ToUtf8(bytes.substr(kMapiFirstPartLine)), kMapiTextLine))
          body += line(piece);
    } else {
      body += line(prefix + part);
    }
    bodies.push_back(body);
  }
  return bodies;
}

std::string SmsCounterText(int characters, int smsTextLength) {
  std::string text = std::to_string(characters) + " Zeichen";
  const int parts = SmsPartCount(characters, smsTextLength);
  // This format has a single %d; the 0 only fills the second parameter and is ignored.
  if (parts > 0) text += Format(" werden auf von %d SMS aufgeteilt", parts, 0);
  return text;
}

}  // namespace kalvo
