// What the start-up of the main window puts in place in the data folder.
#include <sys/stat.h>

#include <algorithm>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class StartUp : public test::RunningWindow {};

// A first start copies no program before its window is painted: the mailer is started where
// the program has it.
TEST_F(StartUp, HtmlMailFindsTheProgramsMailer) {
  Start();
  EXPECT_EQ(Paths().postieProgramPath, Paths().programFolder + "kalvopostie");
  EXPECT_EQ(test::ReadBytes(Paths().postieProgramPath),
            test::ReadBytes(test::ProgramPath("kalvopostie")));
  EXPECT_FALSE(FileExists(Dir().File("postie/kalvopostie"))) << "no copy in the data folder";
  struct stat st;
  ASSERT_EQ(::stat(Paths().postieProgramPath.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
}

// An older product table without the price scale: the start adds the column, tells so, and loads
// the profile again once it maps the column. The store is asked once the window is up, not before
// its first paint.
TEST_F(StartUp, AProductTableWithoutPriceScaleIsExtendedToldAndTheProfileLoadedAgain) {
  const std::string products = "DRIVER=SQLite3;Database=" + Dir().File("produkte.db");
  test::RunSql(products, {"ALTER TABLE PRODUKTE DROP COLUMN STAFFEL"});
  const std::string profile = Dir().File("standard.cfg");
  test::WriteBytes(profile, ReplaceAll(test::ReadBytes(profile), "ODBCPRSTAFFEL=STAFFEL\r\n", ""));
  Start();
  const std::string notice =
      "Die Datenbank '!produkte.db' und Tabelle 'PRODUKTE' wird um ein Zeichenfeld mit dem Namen "
      "'STAFFEL' und der Zeichenlänge von 40 Zeichen erweitert!";
  auto told = [&] {
    const std::vector<std::string> messages = Messages();
    return std::find(messages.begin(), messages.end(), notice) != messages.end();
  };
  EXPECT_FALSE(told()) << "nothing asked of the product table before the window's loop runs";
  EXPECT_EQ(Config().ODBCPRSTAFFEL, "");
  ASSERT_TRUE(RunSteps({Until(told)}));
  EXPECT_EQ(test::QueryRows(products, "SELECT COUNT(STAFFEL) FROM PRODUKTE")[0][0], "0")
      << "the column is there, empty";
  EXPECT_NE(test::ReadBytes(profile).find("ODBCPRSTAFFEL=STAFFEL\r\n"), std::string::npos);
  EXPECT_EQ(Config().ODBCPRSTAFFEL, "STAFFEL") << "the profile was loaded again";
}

}  // namespace
}  // namespace kalvo
