/*
 * Takes a phone number apart from the left and puts it together again in international form.
 * GetPhoneCountryCode reads the prefix and reports in charsUsed how much it consumed.
 * CleanPhoneNumber goes on from that offset, so its start and both flags must come from the same
 * call. The configured country and area codes fill in what the number leaves out.
 */
#include "core/PhoneNumbers.h"

#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {
constexpr std::string_view kSeparators = ",. -/:();_~#'*+";
}

int GetPhoneCountryCode(std::string_view number, int& charsUsed, bool& national,
                        bool& international) {
  charsUsed = 0;
  national = international = false;
  if (StartsWith(number, "+")) {
    international = true;
    charsUsed = 1;
  } else if (StartsWith(number, "00")) {
    // "00" must be tested before the single "0", which would otherwise take it for a national
    // number.
    international = true;
    charsUsed = 2;
  } else if (StartsWith(number, "0")) {
    national = true;
    charsUsed = 1;
  }
  if (!international) return Config().EIGENERLAENDERCODE;
  std::string_view rest = number.substr(size_t(charsUsed));
  size_t sep = rest.find_first_of(kSeparators);
  std::string code;
  // A separator after two or three characters ends the code: "+43 1 234" gives 43 with charsUsed
  // 3.
  if (sep == 2 || sep == 3) {
    code = std::string(rest.substr(0, sep));
    charsUsed += int(sep);
  } else {
    // Without such a separator the code is taken as two characters, so "+431234567" also gives 43.
    code = std::string(rest.substr(0, 2));
    charsUsed += int(code.size());
  }
  return int(LeadingInteger(code));
}

int CleanPhoneNumber(std::string_view number, int start, std::string& area,
                     std::string& subscriber, bool trunkPrefix, bool international) {
  area.clear();
  subscriber.clear();
  // substr throws for a start past the end, so such a start yields an empty view instead.
  auto from = [&](int s) { return size_t(s) < number.size() ? number.substr(size_t(s)) : std::string_view(); };
  std::string_view rest = from(start);
  // A number without any prefix is all subscriber number; only the area comes from the
  // configuration.
  if (!trunkPrefix && !international) {
    area = KeepDigits(Config().EIGENETELEFONVORWAHL);
  } else {
    if (!rest.empty() && kSeparators.find(rest[0]) != std::string_view::npos) {
      ++start;
      rest = from(start);
    }
    // A separator in the first place was skipped above; one within the next five ends the area.
    size_t c = 1;
    while (c <= 5 && c < rest.size() && kSeparators.find(rest[c]) == std::string_view::npos) ++c;
    // For " 1 234" the space was skipped, the area is "1" and the subscriber "234".
    if (c <= 5 && c < rest.size()) {
      area = std::string(rest.substr(0, c));
      start += int(c);
    } else {
      // With no separator near the front the first four characters serve as the area: "1234567"
      // splits into 1234 and 567.
      size_t n = rest.size() < 4 ? rest.size() : 4;
      area = std::string(rest.substr(0, n));
      start += int(n);
      if (StartsWith(area, "0")) area.erase(0, 1);
      area = KeepDigits(area);
    }
  }
  subscriber = KeepDigits(from(start));
  return 0;
}

std::string NormalizePhoneNumber(std::string_view number, int form) {
  std::string n = std::string(number);
  while (n.find("++") != std::string::npos) n = ReplaceAll(n, "++", "+");
  int used;
  bool national, international;
  int code = GetPhoneCountryCode(n, used, national, international);
  std::string area, subscriber;
  CleanPhoneNumber(n, used, area, subscriber, national, international);
  std::string c = std::to_string(code);
  if (form == 1) return "+" + c + area + subscriber;
  return "+" + c + "(" + area + ")" + subscriber;
}

}  // namespace kalvo
