/*
 * Reads a job mail's subject into tokens, testing each piece between "//" for labels anywhere in
 * it, with case significant. One piece can fill several tokens, and a later piece overwrites an
 * earlier one, the kind included. With no label that sets it, the kind stays 0.
 */
#include "messaging/mailjob/MailJobSubject.h"

#include <vector>

#include "core/TextHelpers.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr size_t kUserLength = 24;

bool Has(const std::string& piece, const char* label) {
  return piece.find(label) != std::string::npos;
}

std::string Without(const std::string& piece, const char* label) {
  return Trim(ReplaceAll(piece, label, ""));
}

}  // namespace

// Without a "Version:" piece a subject is never outdated; 100100 is, 100101 is not.
bool MailJobTokens::OutdatedVersion() const {
  return hasVersion && LeadingInteger(version) < kCurrentClientVersion;
}

MailJobTokens ParseMailJobSubject(const std::string& subject) {
  MailJobTokens t;
  // "Ref:17//User:abc//sms:0123" gives reference 17, user abc, phone 0123 and kind 4.
  for (const std::string& piece : SplitText(subject, "//", true)) {
    if (Has(piece, "Ref:")) t.reference = Without(piece, "Ref:");
    if (Has(piece, "Benutzer:") || Has(piece, "User:") || Has(piece, "KalventoCFG:")) {
      std::string user = piece;
      for (const char* label : {"Benutzer:", "User:", "KalventoCFG:"})
        user = ReplaceAll(user, label, "");
      t.user = Cp1252Truncate(Trim(user), kUserLength);
      if (Has(piece, "KalventoCFG:")) t.kind = kJobConfiguration;
    }
    if (Has(piece, "sms:")) {
      t.phone = Without(piece, "sms:");
      t.kind = kJobSms;
    }
    if (Has(piece, "Absender:")) t.senderName = Without(piece, "Absender:");
    if (Has(piece, "CFGFILE:")) t.configFile = Without(piece, "CFGFILE:");
    if (Has(piece, "Version:")) {
      t.version = Without(piece, "Version:");
      t.hasVersion = true;
    }
  }
  return t;
}

}  // namespace kalvo
