#pragma once
// The subject of a job mail: pieces between "//", each tested for its labels.
#include <string>

namespace kalvo {

// Kinds of job: an SMS to pass on, a configuration hand-over; any other value is an order.
constexpr int kJobSms = 4;
constexpr int kJobConfiguration = -1;
// Versions below this get the version reply.
constexpr int kCurrentClientVersion = 100101;

struct MailJobTokens {
  std::string reference;   // "Ref:"
  std::string user;        // "Benutzer:", "User:", "KalventoCFG:" (at most 24 characters)
  std::string phone;       // "sms:"
  std::string senderName;  // "Absender:"
  std::string configFile;  // "CFGFILE:"
  std::string version;     // "Version:"
  bool hasVersion = false;
  int kind = 0;
  bool OutdatedVersion() const;
};

MailJobTokens ParseMailJobSubject(const std::string& subject);

}  // namespace kalvo
