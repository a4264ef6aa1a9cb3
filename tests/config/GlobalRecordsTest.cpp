// The program-wide records of the configuration go back to their start state with one reset,
// so every test (and every run) starts clean.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileEditing.h"
#include "core/config/ProfileList.h"
#include "core/config/ServerSettings.h"

using namespace kalvo;

// Puts other values into the configuration records, calls ResetAllGlobals once and compares each
// changed value with its default, given as a literal or as a freshly constructed object. The
// second test does the same for a single PrintElement through its own Reset.
TEST(GlobalRecords, OneResetForAll) {
  Config().FONT = "Times";
  Config().SERVERPORT = 1;
  Config().addressFieldNames = {"X"};
  Layout().title.text = "Angebot";
  Layout().dunningStages[3].days = 9;
  AddressBlock().senderLine.fontSize = 30;
  ServerConfig().MAILPOP3 = "pop";
  Profiles().profilePaths = {"a.cfg"};
  ConfigLines() = {"FONT=x"};

  ResetAllGlobals();

  // The start state is not all empty or zero: the font goes back to Arial and the port to 2000, so
  // clearing the record would fail here.
  EXPECT_EQ(Config().FONT, "Arial");
  EXPECT_EQ(Config().SERVERPORT, 2000);
  EXPECT_TRUE(Config().addressFieldNames.empty());
  EXPECT_EQ(Layout().title, PrintElement());
  EXPECT_EQ(Layout().dunningStages[3], DunningStage());
  EXPECT_EQ(AddressBlock().senderLine, PrintElement());
  EXPECT_EQ(ServerConfig().MAILPOP3, "");
  EXPECT_TRUE(Profiles().profilePaths.empty());
  EXPECT_TRUE(ConfigLines().empty());
}

TEST(GlobalRecords, ElementReset) {
  PrintElement e;
  e.text = "x";
  e.X = 5;
  e.flags = 128;
  e.fontSize = 26;
  e.Reset();
  EXPECT_EQ(e.text, "");
  EXPECT_EQ(e.X, 0);
  // The defaults 32 and 11 must come back, not zero.
  EXPECT_EQ(e.flags, 32);
  EXPECT_EQ(e.fontSize, 11);
}
