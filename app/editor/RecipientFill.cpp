#include "app/editor/RecipientFill.h"

#include <cstdio>

#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Zero padding only where the postcode is a number: a padded "0000" for an empty or a lettered
// postcode would replace what the address holds.
std::string Padded(const std::string& postcode, int digits) {
  std::string trimmed = Trim(postcode);
  if (!AllDigits(trimmed)) return postcode;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", digits, LeadingInteger(trimmed));
  return buf;
}

}  // namespace

PostcodeChoice PadPostcode(const std::string& postcode, const std::string& land, int countryIndex,
                           int ownCountryCode) {
  PostcodeChoice out{postcode, land};
  if (!land.empty()) {
    if (countryIndex != kGermanyCountryIndex)
      out.postcode = Padded(postcode, 4);
    else if (postcode.size() < 5)
      out.postcode = Padded(postcode, 5);
    return out;
  }
  if (ownCountryCode == 49) {
    if (postcode.size() < 5) out.postcode = Padded(postcode, 5);
    out.countryLookup = "49";
    return out;
  }
  out.countryLookup = std::to_string(ownCountryCode);
  return out;
}

std::string ContactLine(const std::string& phone, const std::string& mobile,
                        const std::string& email, const std::string& fax) {
  const std::pair<const char*, const std::string*> parts[] = {
      {"Telefon: ", &phone}, {"Handy: ", &mobile}, {"E-Mail: ", &email}, {"Fax: ", &fax}};
  std::string line;
  for (const auto& [label, value] : parts)
    if (value->size() > 3) line += label + *value + "   ";
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int AddressDate(const std::string& datum) {
  return int(LeadingInteger(ReplaceAll(datum, "-", "")));
}

int CountryCodeOfEntry(const std::string& entry, int defaultCode) {
  size_t open = entry.find('(');
  if (open == std::string::npos) return defaultCode;
  size_t close = entry.find(')', open);
  std::string code = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  // Brackets without a code in them hold none.
  long long value = LeadingInteger(Trim(code));
  return value > 0 ? int(value) : defaultCode;
}

int CountryCodeOfBoxText(const std::string& text, int ownCountryCode) {
  std::string t = ReplaceAll(ReplaceAll(text, "(", "["), ")", "]");
  size_t open = t.find('[');
  if (open == std::string::npos) return ownCountryCode;
  std::string code = t.substr(open + 1, 4);
  if (code.empty() || code[0] < '0' || code[0] > '9') return 0;
  return int(LeadingInteger(code));
}

std::string CountryNameOfEntry(const std::string& entry, int ownCountryCode, int defaultCode) {
  int code = CountryCodeOfEntry(entry, defaultCode);
  if (code == ownCountryCode) return {};
  size_t open = entry.find('(');
  if (open == std::string::npos) return std::to_string(code);
  return entry.substr(0, open);
}

}  // namespace kalvo
