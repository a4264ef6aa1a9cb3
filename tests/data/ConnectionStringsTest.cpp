/*
 * Checks how a data source, user and password become an ODBC connect string, first as a plain
 * function of three texts, then per data area from Config(). A leading "!" selects the SQLite file
 * form, and other names become a DSN. A nonzero serverClientNumber sends both document areas to
 * the account's own file, and UsesTopForm follows the resulting source. The configured cases share
 * the settings made in the fixture's SetUp.
 */
#include "data/ConnectionStrings.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::KalvoTest;

struct StringCase {
  std::string dataSource, user, password, expected;
};

TEST(ConnectionStrings, FollowTheFileRuleAndQuoteSpecialValues) {
  // Only a leading "!" marks a file, so "a!b" stays a DSN. File paths get forward slashes, and an
  // empty user or password drops its attribute. Values with ";" or braces are wrapped in braces
  // with each "}" doubled: a}b{c becomes {a}}b{c}.
  const StringCase cases[] = {
      {"!", "", "", "DRIVER=SQLite3;Database=;NoCreat=1"},
      {"!/daten/adr.db", "", "", "DRIVER=SQLite3;Database=/daten/adr.db;NoCreat=1"},
      {"!C:\\Daten\\adr.mdb", "", "", "DRIVER=SQLite3;Database=C:/Daten/adr.mdb;NoCreat=1"},
      {"a!b", "", "", "DSN=a!b"},
      {"Adressen", "sa", "", "DSN=Adressen;UID=sa"},
      {"Adressen", "", "geheim", "DSN=Adressen;PWD=geheim"},
      {"Adressen", "sa", "ge;heim", "DSN=Adressen;UID=sa;PWD={ge;heim}"},
      {"Adressen", "sa", "a}b{c", "DSN=Adressen;UID=sa;PWD={a}}b{c}"},
      {"!/d/a;b.db", "", "", "DRIVER=SQLite3;Database={/d/a;b.db};NoCreat=1"},
      {"", "", "", "DSN="},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildConnectString(c.dataSource, c.user, c.password), c.expected) << c.dataSource;
}

// Gives each area a different source, so a string built for the wrong area shows up in the
// comparison.
class ConnectionStringsConfigured : public KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    Config().ODBCDSN = "Adressen";
    Config().ODBCUID = "sa";
    Config().ODBCPWD = "pw";
    Config().ODBCPRDSN = "!/daten/produkte.db";
    Config().ODBCPROTADRDSN = "Belege";
    Config().ODBCPROTPRDSN = "Zeilen";
  }
};

TEST_F(ConnectionStringsConfigured, OverrideHoldsForOneCallOnly) {
  EXPECT_EQ(BuildAddressConnectString(), "DSN=Adressen;UID=sa;PWD=pw");
  // An override replaces the user and password too: naming only "Andere" drops the configured "sa"
  // and "pw".
  EXPECT_EQ(BuildAddressConnectString("Andere"), "DSN=Andere");
  EXPECT_EQ(BuildAddressConnectString("Andere", "u"), "DSN=Andere;UID=u");
  EXPECT_EQ(BuildAddressConnectString(), "DSN=Adressen;UID=sa;PWD=pw");
  EXPECT_EQ(Config().ODBCDSN, "Adressen");
  EXPECT_EQ(BuildProductConnectString(), "DRIVER=SQLite3;Database=/daten/produkte.db;NoCreat=1");
}

TEST_F(ConnectionStringsConfigured, AccountUsesItsOwnDocumentFile) {
  Paths().serverClientsFolder = "/daten/Server/Kunden/";
  // The number is padded to eight digits as the folder name, so 7 leads to 00000007/client.mdb.
  State().serverClientNumber = 7;
  // A document store on a database file carries the profile's lock wait (15 s) to the driver.
  const std::string file =
      "DRIVER=SQLite3;Database=/daten/Server/Kunden/00000007/client.mdb;NoCreat=1;Timeout=15000";
  EXPECT_EQ(BuildDocumentHeaderConnectString(), file);
  // While an account is active, even explicit arguments do not move the document store.
  EXPECT_EQ(BuildDocumentHeaderConnectString("Anderes", "u", "p"), file);
  EXPECT_EQ(BuildDocumentLinesConnectString(), file);
  EXPECT_EQ(BuildAddressConnectString(), "DSN=Adressen;UID=sa;PWD=pw");
  EXPECT_EQ(BuildProductConnectString(), "DRIVER=SQLite3;Database=/daten/produkte.db;NoCreat=1");

  // Zero means no account, and the configured document sources apply again.
  State().serverClientNumber = 0;
  EXPECT_EQ(BuildDocumentHeaderConnectString(), "DSN=Belege");
  EXPECT_EQ(BuildDocumentLinesConnectString(), "DSN=Zeilen");
}

TEST_F(ConnectionStringsConfigured, DatabaseFilesAlwaysTakeTheLimitForm) {
  EXPECT_TRUE(UsesTopForm("Adressen", 1));
  EXPECT_FALSE(UsesTopForm("Adressen", 0));
  EXPECT_FALSE(UsesTopForm("!/daten/adr.db", 1));
  Config().ODBCPRTOP = 1;
  // The flag is set, but the product source is a file, which overrules it.
  EXPECT_FALSE(UsesTopForm(DataArea::Product));
  Config().ODBCPROTADRTOP = 1;
  EXPECT_TRUE(UsesTopForm(DataArea::DocumentHeader));
  // The header source "Belege" is a DSN and honours its flag until the account switches the area
  // to a file.
  State().serverClientNumber = 7;
  EXPECT_FALSE(UsesTopForm(DataArea::DocumentHeader));
}

}  // namespace
}  // namespace kalvo
