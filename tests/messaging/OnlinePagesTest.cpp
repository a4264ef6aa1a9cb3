/*
 * Checks the caption of the online window, which must hide the addresses of pages built into the
 * program, and the lookup that serves such a page only for the program's own path and a known page
 * name.
 */
#include <gtest/gtest.h>

#include "messaging/OnlinePages.h"

using namespace kalvo;

TEST(OnlinePages, CaptionNeverShowsAnEmbeddedAddress) {
  struct Case {
    std::string title, address, caption;
  } cases[] = {
      {"Kalvento", "https://www.kalvento.at/", "Online-Fenster 'Kalvento' URL:https://www.kalvento.at/"},
      {"", "https://www.kalvento.at/", "Online-Fenster  URL:https://www.kalvento.at/"},
      {"res:///opt/kalvo/kalvo/VERBINDUNG_AUFBAU", "res:///opt/kalvo/kalvo/VERBINDUNG_AUFBAU",
       "Online-Fenster  URL:"},
      {"Hilfe", "res:///opt/kalvo/kalvo/VERBINDUNG_AUFBAU", "Online-Fenster 'Hilfe' URL:"},
  };
  for (const Case& c : cases) EXPECT_EQ(OnlineCaption(c.title, c.address), c.caption) << c.title;
  // Only the res: address is blanked; a file: address is shown as it is.
  EXPECT_EQ(ShownAddress("res:///opt/kalvo/kalvo/VERBINDUNG_AUFBAU"), "");
  EXPECT_EQ(ShownAddress("file:///home/a/kalvo/hilfe.htm"), "file:///home/a/kalvo/hilfe.htm");
}

TEST(OnlinePages, OnlyTheProgramsOwnPagesAreServed) {
  const std::string program = "/opt/mein programm/kalvo";
  std::string blank = ResourceUrl(program, kBlankStartPage);
  // The program path goes into the address unescaped, blank included, and EmbeddedPage must match
  // it in that form.
  EXPECT_EQ(blank, "res:///opt/mein programm/kalvo/VERBINDUNG_AUFBAU");
  ASSERT_TRUE(EmbeddedPage(blank, program));
  EXPECT_NE(EmbeddedPage(blank, program)->find("<body></body>"), std::string::npos);
  // A path far longer than any fixed buffer is kept whole.
  std::string deep = "/" + std::string(400, 'x') + "/kalvo";
  EXPECT_TRUE(EmbeddedPage(ResourceUrl(deep, kBlankStartPage), deep));
  // Refused in turn: another program's path, an unknown page name, a name that climbs directories,
  // and a valid address with something after it.
  for (const std::string& other :
       {ResourceUrl("/usr/bin/other", kBlankStartPage), ResourceUrl(program, "SONSTWAS"),
        ResourceUrl(program, "../../etc/passwd"), blank + "/x"})
    EXPECT_FALSE(EmbeddedPage(other, program)) << other;
}
