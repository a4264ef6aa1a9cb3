#pragma once
// The online version check: the version page's address and the number read from its body.
#include <optional>
#include <string>

namespace kalvo {

// This program's version as the version page counts it (the title shows "10.01a").
constexpr long kProgramVersionNumber = 100101;

// The version page with the moment of the request, so no cache answers in its place.
std::string VersionCheckAddress(const std::string& versionPage, int date, int time);

// Whether a loaded address is the version page: it holds the page's address from the "/" before
// the host up to "aktversion.html", whatever the scheme and the query.
bool IsVersionPageAddress(const std::string& loaded, const std::string& versionPage);

// What a page body says about the published version.
struct VersionPageReading {
  bool hasVersionText = false;   // the body carries "Aktuelle Version von Kalvento:"
  std::optional<long> published;  // the number after the first "(" past position 10
};
VersionPageReading ReadVersionPage(const std::string& bodyText);

}  // namespace kalvo
