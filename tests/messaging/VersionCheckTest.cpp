/*
 * Checks how the published version number is read from a downloaded page, how the address of that
 * page is built, and how a loaded address is recognised as that page. Everything works on strings,
 * without a network. The marker text and the number are reported separately, so a page can have
 * the one without the other.
 */
#include <gtest/gtest.h>

#include "messaging/VersionCheck.h"

using namespace kalvo;

// No bracket past position 10 gives no number, but a bracket without digits, "(neu)", gives 0.
// Blanks after the bracket are skipped, as in "( 100102)". Without the marker the number is not
// reported even if a bracket holds one.
TEST(VersionCheck, TheNumberAfterTheFirstBracketPastPositionTen) {
  const std::string marker = "Aktuelle Version von Kalvento:";
  struct Case {
    std::string body;
    bool hasText;
    std::optional<long> published;
  } cases[] = {
      {marker + " 10.01a (100101)", true, 100101},
      {marker + " 10.02 (100102) seit Mai", true, 100102},
      {"Kalvento\n" + marker + " 10.02 ( 100102)", true, 100102},
      {"0123456789(100102) " + marker, true, std::nullopt},   // "(" at position 10
      {"0123456789a(100102) " + marker, true, 100102},        // at 11
      {marker + " ohne Klammer", true, std::nullopt},
      {marker + " (neu)", true, 0},
      {"Aktuelle Version: 10.02 (100102)", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    VersionPageReading r = ReadVersionPage(c.body);
    EXPECT_EQ(r.hasVersionText, c.hasText) << c.body;
    EXPECT_EQ(r.published, c.published) << c.body;
  }
}

// The time 93005 becomes 093005 in the query. Recognition ignores the scheme and the query, but
// the path must match in full.
TEST(VersionCheck, VersionPageAddressAndItsRecognition) {
  EXPECT_EQ(VersionCheckAddress("https://www.kalvento.at/aktversion.html", 20240301, 93005),
            "https://www.kalvento.at/aktversion.html?DATUM=2024030193005");
  const std::string page = "https://www.kalvento.at/v/aktversion.html";
  struct Case {
    std::string loaded;
    bool isVersionPage;
  } cases[] = {
      {"https://www.kalvento.at/v/aktversion.html?DATUM=2024030193005", true},
      {"http://www.kalvento.at/v/aktversion.html", true},  // the scheme does not count
      {"https://www.kalvento.at/v/index.html", false},
      {"https://www.kalvento.at/aktversion.html", false},
      {"res:///opt/kalvo/kalvo/VERBINDUNG_AUFBAU", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsVersionPageAddress(c.loaded, page), c.isVersionPage) << c.loaded;
  EXPECT_TRUE(IsVersionPageAddress("http://127.0.0.1:8080/aktversion.html?DATUM=1",
                                   "http://127.0.0.1:8080/aktversion.html"));
  // With no page address set, nothing counts as the version page.
  EXPECT_FALSE(IsVersionPageAddress("http://127.0.0.1:8080/x", ""));
}
