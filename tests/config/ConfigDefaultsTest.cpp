// The start values after loading a profile that sets nothing, against golden files written
// from the key tables and the layout records' start values.
#include <gtest/gtest.h>

#include "config/ConfigTestSupport.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileLoading.h"

using namespace kalvo;
using namespace kalvo::test;

class ConfigDefaults : public ConfigTest {};

TEST_F(ConfigDefaults, EmptyProfileGivesEveryStartValue) {
  // An unknown key alone would make it no profile at all: one key gives its start value.
  std::string path = WriteProfile("leer.cfg", "# nichts\r\nUNBEKANNT=1\r\nFONT=Arial\r\n");
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  EXPECT_EQ(DiffLines(ReadGolden("config-defaults.txt"), DumpConfig()), "");
  EXPECT_EQ(DiffLines(ReadGolden("layout-defaults.txt"), DumpLayout()), "");
  EXPECT_TRUE(Messages().empty());
}

// A second load starts from the start values again: nothing of the first profile survives but
// the values that keep their program-start value.
TEST_F(ConfigDefaults, SecondLoadForgetsTheFirstProfile) {
  std::string full = WriteProfile(
      "voll.cfg",
      "FONT=Times\r\nSKONTOTAGE=9\r\nODBCNAME1=FIRMA,ABT\r\nODBCAUTO=A\r\nODBCPROTADRAUTO=NR\r\n"
      "ODBCPROTADRAUSWAHLPOS=1\r\nTITEL=1,2,right,9,Angebot\r\nRECHPRODUKTLAENGEN=1,2,3,4\r\n"
      "MAHNUNG2TAGEUEBERZAHLZIEL=5,1.5,x.txt\r\nRECHTABELLE=5,a,1,b,2,c,3,d,4,e,5,f,6\r\n"
      "ABSTEXTZEILE=Absender\r\nLOGODATEI=l.bmp\r\nEIGENERLAENDERCODE=49\r\nPDFVERZEICHNIS=/tmp/p\r\n"
      "ODBCPRINKLMWST=1\r\nSERVERPORT=3000\r\nSERVERPROTOKOLL=1\r\nBRIEFTEXTZEILEN=10,20\r\n"
      "PRODUKTNREINDEUTIG=1\r\n");
  ASSERT_EQ(LoadConfiguration(full, TellByMessageBox()), 1);
  ASSERT_EQ(Config().SERVERPORT, 3000);
  std::string empty = WriteProfile("leer.cfg", "UNBEKANNT=1\r\nFONT=Arial\r\n");
  ASSERT_EQ(LoadConfiguration(empty, TellByMessageBox()), 1);

  std::vector<std::string> expected = ReadGolden("config-defaults.txt");
  for (auto& line : expected) {
    if (line == "ODBCPRINKLMWST=0") line = "ODBCPRINKLMWST=1";
    if (line == "SERVERPORT=2000") line = "SERVERPORT=3000";
    if (line == "SERVERPROTOKOLL=0") line = "SERVERPROTOKOLL=1";
    if (line == "BRIEFTEXTZEILEN=38,58") line = "BRIEFTEXTZEILEN=10,20";
    if (line == "PRODUKTNREINDEUTIG=1") line = "PRODUKTNREINDEUTIG=0";
  }
  EXPECT_EQ(DiffLines(expected, DumpConfig()), "");
  EXPECT_EQ(DiffLines(ReadGolden("layout-defaults.txt"), DumpLayout()), "");
}

// The values the program starts with are the start values too (the golden file minus what only
// a load sets).
TEST_F(ConfigDefaults, ProgramStartEqualsDefaults) {
  ResetAllGlobals();
  SetDefaultSettings();
  std::vector<std::string> expected = ReadGolden("config-defaults.txt");
  for (auto& line : expected)
    if (line == "PDFVERZEICHNIS=<DATA>/autopdf/") line = "PDFVERZEICHNIS=";
  EXPECT_EQ(DiffLines(expected, DumpConfig()), "");
}
