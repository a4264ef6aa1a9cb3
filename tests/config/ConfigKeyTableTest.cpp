// The shape of the key table that the reader, the pages and the name look-up rely on.
#include <gtest/gtest.h>

#include <set>

#include "config/ConfigTestSupport.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigReader.h"
#include "core/config/ProfileHooks.h"
#include "support/StandInServices.h"

using namespace kalvo;

namespace {
// Lives at namespace scope so that the hook in the last test can count without capturing anything.
int g_defaultStepRuns = 0;
}  // namespace

TEST(ConfigKeyTable, NamesAndTheirPrefixes) {
  std::set<std::string_view> names;
  std::vector<std::string> prefixPairs;
  for (const ConfigKey& a : ConfigKeyTable()) {
    EXPECT_TRUE(names.insert(a.name).second) << a.name;
    EXPECT_GE(a.name.size(), 4u) << a.name;
    // Compares each name with every other one, so the pairs come out in table order of the shorter
    // name. The expected list is order-sensitive too: moving one of these keys in the table can
    // fail the test even when the pairs stay the same.
    for (const ConfigKey& b : ConfigKeyTable())
      if (a.name != b.name && b.name.substr(0, a.name.size()) == a.name)
        prefixPairs.push_back(std::string(a.name) + "<" + std::string(b.name));
  }
  EXPECT_EQ(names.size(), 236u);
  // Only these names begin with another; the ladder order and flags decide what such lines do.
  EXPECT_EQ(prefixPairs, (std::vector<std::string>{"SMSABSENDER<SMSABSENDEREMAIL",
                                                    "SEITENNUMMERN<SEITENNUMMERNRECHTS",
                                                    "DATUM<DATUMFORMAT"}));
}

TEST(ConfigKeyTable, LookUpAndMatching) {
  ASSERT_NE(FindConfigKey("FONT"), nullptr);
  EXPECT_EQ(FindConfigKey("FONT")->form, ConfigForm::Text);
  EXPECT_EQ(FindConfigKey("FONTX"), nullptr);
  EXPECT_EQ(StartValueText(*FindConfigKey("SMSTEXTLEN")), "160");
  EXPECT_EQ(StartValueText(*FindConfigKey("ODBCPROTADRAUTO")), "ID");
  auto names = [](std::string_view lineKey) {
    std::string out;
    for (const ConfigKey* k : MatchingKeys(lineKey)) out += std::string(k->name) + " ";
    return out;
  };
  // A name matches a longer line key that starts with it, so FONTGROESSE finds FONT, while FON is
  // too short to find anything. DATUMFORMAT does not also bring up DATUM, although DATUM is a
  // prefix of it.
  EXPECT_EQ(names("SEITENNUMMERNRECHTS"), "SEITENNUMMERN SEITENNUMMERNRECHTS ");
  EXPECT_EQ(names("SMSABSENDEREMAIL"), "SMSABSENDEREMAIL SMSABSENDER ");
  EXPECT_EQ(names("DATUMFORMAT"), "DATUMFORMAT ");
  EXPECT_EQ(names("DATUM"), "DATUM ");
  EXPECT_EQ(names("FONTGROESSE"), "FONT ");
  EXPECT_EQ(names("FON"), "");
}

TEST(ConfigKeyTable, DefaultsRunTheOtherSubjectsSteps) {
  kalvo::test::StandInServices services;
  services.profileDefaults = [] { ++g_defaultStepRuns; };
  // Only the difference counts, so earlier runs in the same process do no harm.
  int before = g_defaultStepRuns;
  SetDefaultSettings();
  EXPECT_EQ(g_defaultStepRuns, before + 1);
}
