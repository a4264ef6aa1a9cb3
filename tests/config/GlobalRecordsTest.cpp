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

TEST(GlobalRecords, OneResetForAll) {
  Config().FONT = "Times";
  Config().SERVERPORT = 1;
  Config().AddressFieldNames = {"X"};
  Layout().Title.Text = "Angebot";
  Layout().DunningStages[3].Days = 9;
  AddressBlock().SenderLine.FontSize = 30;
  ServerConfig().MAILPOP3 = "pop";
  Profiles().ProfilePaths = {"a.cfg"};
  ConfigLines() = {"FONT=x"};

  ResetAllGlobals();

  EXPECT_EQ(Config().FONT, "Arial");
  EXPECT_EQ(Config().SERVERPORT, 2000);
  EXPECT_TRUE(Config().AddressFieldNames.empty());
  EXPECT_EQ(Layout().Title, PrintElement());
  EXPECT_EQ(Layout().DunningStages[3], DunningStage());
  EXPECT_EQ(AddressBlock().SenderLine, PrintElement());
  EXPECT_EQ(ServerConfig().MAILPOP3, "");
  EXPECT_TRUE(Profiles().ProfilePaths.empty());
  EXPECT_TRUE(ConfigLines().empty());
}

TEST(GlobalRecords, ElementReset) {
  PrintElement e;
  e.Text = "x";
  e.X = 5;
  e.Flags = 128;
  e.FontSize = 26;
  e.Reset();
  EXPECT_EQ(e.Text, "");
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Flags, 32);
  EXPECT_EQ(e.FontSize, 11);
}
