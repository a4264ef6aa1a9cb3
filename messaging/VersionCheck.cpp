/*
 * Builds the address of the version page, recognises that page once loaded and reads the published
 * version from its text. No page is fetched here, and comparing the numbers is left to the caller.
 */
#include "messaging/VersionCheck.h"

#include <cctype>

namespace kalvo {

std::string VersionCheckAddress(const std::string& versionPage, int date, int time) {
  return versionPage + "?DATUM=" + std::to_string(date) + std::to_string(time);
}

bool IsVersionPageAddress(const std::string& loaded, const std::string& versionPage) {
  size_t hostSlashes = versionPage.find("//");
  // Starts at the second slash, which leaves the scheme out of the comparison.
  size_t from = hostSlashes == std::string::npos ? 0 : hostSlashes + 1;
  static const std::string kPageName = "aktversion.html";
  size_t name = versionPage.find(kPageName, from);
  size_t to = name == std::string::npos ? versionPage.size() : name + kPageName.size();
  std::string part = versionPage.substr(from, to - from);
  // An empty part would be found in every address, so it is ruled out first.
  return !part.empty() && loaded.find(part) != std::string::npos;
}

VersionPageReading ReadVersionPage(const std::string& bodyText) {
  VersionPageReading r;
  if (bodyText.find("Aktuelle Version von Kalvento:") == std::string::npos) return r;
  r.hasVersionText = true;
  size_t open = bodyText.find('(');
  // Only the first "(" counts: if it stands at position 10 or earlier, published stays empty and
  // later ones are not tried.
  if (open == std::string::npos || open <= 10) return r;
  // Read as atol reads: blanks, a sign, then the digits; nothing readable counts as 0.
  size_t p = open + 1;
  while (p < bodyText.size() && std::isspace(static_cast<unsigned char>(bodyText[p]))) ++p;
  bool negative = p < bodyText.size() && bodyText[p] == '-';
  if (p < bodyText.size() && (bodyText[p] == '-' || bodyText[p] == '+')) ++p;
  long value = 0;
  // Once value has 12 digits, further digits are skipped rather than added, so it cannot overflow
  // a 64-bit long.
  for (; p < bodyText.size() && std::isdigit(static_cast<unsigned char>(bodyText[p])); ++p)
    if (value < 100000000000L) value = value * 10 + (bodyText[p] - '0');
  r.published = negative ? -value : value;
  return r;
}

}  // namespace kalvo
