// The program's services as stand-ins stack: each takes what it overrides, the rest goes on to
// the one below, and removing one (in any order) leaves the others in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/ProgramServices.h"
#include "core/config/ProfileHooks.h"
#include "support/StandInServices.h"

using namespace kalvo;
using kalvo::test::StandInServices;

TEST(ProgramServices, AStandInTakesWhatItOverridesAndPassesTheRestOn) {
  EXPECT_TRUE(Services().RowsRead(1000)) << "quiet: a long read goes on";
  EXPECT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(Services().CountryName("43"), "");
  std::vector<std::string> log;
  StandInServices lower;
  lower.eventLog = [&](long, const std::string& t) { log.push_back("unten " + t); };
  lower.countryName = [](const std::string&) { return std::string("Österreich"); };
  {
    StandInServices upper;
    upper.eventLog = [&](long, const std::string& t) { log.push_back("oben " + t); };
    LogToEventLog(0, "a");
    EXPECT_EQ(Services().CountryName("43"), "Österreich") << "passed on";
    EXPECT_EQ(RunValueTableLoader(TellByMessageBox()), 1) << "to the quiet default at the bottom";
  }
  LogToEventLog(0, "b");
  EXPECT_EQ(log, (std::vector<std::string>{"oben a", "unten b"}));
}

TEST(ProgramServices, OneRemovedBeforeALaterOneLeavesTheLaterOneInPlace) {
  std::vector<int> posted;
  auto first = std::make_unique<StandInServices>();
  first->postMainCommand = [&](int id) { posted.push_back(id); };
  auto second = std::make_unique<StandInServices>();
  second->valueTable = [](const Tell&) { return 0; };
  PostMainCommand(5);
  first.reset();  // the first window closes before the second
  PostMainCommand(7);
  EXPECT_EQ(posted, std::vector<int>{5}) << "gone with its owner";
  EXPECT_EQ(RunValueTableLoader(TellByMessageBox()), 0);
  second.reset();
  EXPECT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
}
