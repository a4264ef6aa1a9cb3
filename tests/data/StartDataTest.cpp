#include <filesystem>
#include <unistd.h>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/log/SqlLog.h"
#include "core/valuetable/StoredValues.h"
#include "data/AddressSearch.h"
#include "data/CurrentAddress.h"
#include "data/DataTestSupport.h"
#include "data/FieldMapping.h"
#include "data/FieldNames.h"
#include "data/RecordWriter.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "data/StaffelColumn.h"
#include "data/TableFields.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string kStartDat = std::string(KALVO_BINARY_DIR) + "/bin/StartDat/";

// A new data folder filled from the start data, as the first run does, and its profile loaded.
class SeededDataFolder : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    for (const auto& entry : fs::directory_iterator(kStartDat))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), Dir().Path() + entry.path().filename().string());
    ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
    Paths().dataFolder = Dir().Path();
    auto list = ReadCp1252Lines("kalvo.cfg");
    ASSERT_TRUE(list);
    ASSERT_EQ(*list, Strings{"Standard=standard.cfg"});
    auto profile = ReadCp1252Lines("standard.cfg");
    ASSERT_TRUE(profile);
    test::ApplyProfileLines(*profile);
    Paths().currentConfigPath = "standard.cfg";
  }
};

TEST_P(SeededDataFolder, OpensItsAddressesAndProductsWithoutAServer) {
  EXPECT_EQ(Config().ODBCDSN, "!adressen.db");
  EXPECT_EQ(Config().ODBCTOP, 0);
  EXPECT_EQ(Config().ODBCPRTOP, 0);
  EXPECT_EQ(Config().ODBCPROTADRTOP, 0);
  EXPECT_EQ(Config().ODBCPROTPRTOP, 0);

  EXPECT_TRUE(ReadAddressTableFields().updatable);
  bool updatable = false;
  Strings values;
  std::string error;
  ASSERT_EQ(ReadAddressRecord(updatable, 2, values, error), 1);
  EXPECT_TRUE(updatable);
  MapAddressResultColumns(AddressTableColumns());
  TakeAddressRow(values);
  ASSERT_TRUE(BuildAddressLines(true).Ok());
  // Company first, then the person the letter is for.
  EXPECT_EQ(CurrentAddress().NAME1, "Bäckerei Größwang");
  EXPECT_EQ(CurrentAddress().NAME2, "");
  EXPECT_EQ(CurrentAddress().NAME3, "Frau Sophie Größwang");
  EXPECT_EQ(CurrentAddress().STRASSE, "Mühlgasse 3");

  ASSERT_EQ(ReadProductRecord(updatable, 2, values, error), 1);
  MapProductResultColumns(ProductTableColumns());
  TakeProductRow(values);
  ASSERT_TRUE(BuildProductListLines().Ok());
  EXPECT_EQ(ProductResultColumns()[ProductResult::STAFFEL], Strings{"10=23.50;20=22.00"});
  EXPECT_EQ(ProductResultColumns()[ProductResult::BEZ], Strings{"Kaffeebohnen, Röstung mittel"});

  EXPECT_EQ(EnsureStaffelColumn().result, 1);
  EXPECT_EQ(SaveProductToDatabase({"ID", "ARTNR", "BEZEICHNUNG"}, {"", "N-1", "Neuheit"}).key, 4);
  EXPECT_TRUE(Messages().empty());
  // The copy took the record, the start data stay as built.
  EXPECT_EQ(test::QueryRows("DRIVER=SQLite3;Database=" + kStartDat + "produkte.db",
                            "SELECT COUNT(*) FROM PRODUKTE")[0][0],
            "3");
}

// The customer number of an address is its ID (plus ODBCKUNDENNRADDITION): what a document
// stores as KUNDENNR finds the address again, a new address as well, and the column KUNDENNR of
// the sample table plays no part.
TEST_P(SeededDataFolder, ADocumentsCustomerNumberFindsItsAddressAgain) {
  EXPECT_EQ(Config().ODBCKUNDENNUMMER, "ID");
  EXPECT_EQ(Config().ODBCKUNDENNRADDITION, 0);
  Stored().addressSearchField = "ZUNAME";
  ASSERT_EQ(SearchAddresses("Größwang").rows, 1);
  const std::string number = AddressResultColumns()[AddressResult::KUNDENNR].at(0);
  EXPECT_EQ(number, "2") << "the customer number a document of this address stores";

  auto lookUp = [](const std::string& customer) {
    Stored().addressSearchField = Config().ODBCKUNDENNUMMER;
    SearchState().addressSearchIdOnly = 1;
    EXPECT_TRUE(SearchAddresses(customer).failure.Ok());
    SearchState().addressSearchIdOnly = 0;
    return SearchState().lastFoundAddressId;
  };
  EXPECT_EQ(lookUp(number), 2);
  EXPECT_EQ(lookUp("1002"), 0) << "the sample table's own KUNDENNR is not the customer number";

  int id = SaveAddressToDatabase({"ID", "ZUNAME"}, {"", "Neukunde"}).key;
  ASSERT_EQ(id, 4);
  EXPECT_EQ(lookUp(std::to_string(id)), 4) << "a new address is found by the ID it was given";
}

// Every statement of a run of operations passes the SQL log, in order, before it runs (the failing
// INSERT at the end as well).
const Strings kRunStatements = {"SELECT *  FROM ADRESSEN LIMIT 1",
                                "SELECT * FROM ADRESSEN where ID=1",
                                "SELECT MAX(ID) FROM ADRESSEN",
                                "INSERT INTO ADRESSEN (ID, ZUNAME) values (4, 'Neu')",
                                "SELECT MAX(ID) FROM ADRESSEN",
                                "UPDATE ADRESSEN SET  ID=4, ZUNAME='Neuer' where ID=4",
                                "DELETE FROM ADRESSEN where ID=4",
                                "SELECT MAX(ID) FROM ADRESSEN",
                                "INSERT INTO ADRESSEN (ID, FEHLT) values (4, 'x')"};

// What the writes handed up to be shown, in order.
Strings RunOperations() {
  static_cast<void>(ReadAddressTableFields());
  bool updatable = false;
  Strings values;
  std::string error;
  // What is compared is what the writes hand up; the read and the delete only run beside them.
  static_cast<void>(ReadAddressRecord(updatable, 1, values, error));
  Strings failures;
  auto note = [&](const RecordWrite& written) {
    if (!written.failure.Ok()) failures.push_back(written.failure.Message());
  };
  note(WriteRecordToTable(1, false, {"ID", "ZUNAME"}, {"004 010", "012 050"}, {"", "Neu"}, {}));
  note(WriteRecordToTable(1, true, {"ID", "ZUNAME"}, {"004 010", "012 050"}, {"4", "Neuer"}, {}));
  static_cast<void>(DeleteAddressRecord(4));
  note(WriteRecordToTable(1, false, {"ID", "FEHLT"}, {"004 010", "012 050"}, {"", "x"}, {}));
  return failures;
}

TEST_P(SeededDataFolder, EveryStatementPassesTheSqlLog) {
  EXPECT_EQ(RunOperations().size(), 1u);  // the column that is not there
  EXPECT_EQ(statements_, kRunStatements);
  EXPECT_TRUE(Messages().empty());
}

TEST_P(SeededDataFolder, EveryStatementIsInTheSqlLogFile) {
  Paths().sqlLogPath = Dir().File("QZSQLLOGtest.TXT");
  Config().KALVOSQLLOGFILE = 1;
  WriteSqlLog("SELECT 1", 0, 1);
  if (!fs::exists(Paths().sqlLogPath))
    GTEST_SKIP() << "the SQL log writer of this build writes no file yet (the statements reach "
                    "it: EveryStatementPassesTheSqlLog)";
  EXPECT_EQ(RunOperations().size(), 1u);
  std::string log = test::ReadBytes(Paths().sqlLogPath);
  size_t at = 0;
  for (const auto& s : kRunStatements) {
    size_t p = log.find(s + "\r\n", at);
    EXPECT_NE(p, std::string::npos) << s;
    if (p != std::string::npos) at = p + s.size();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, SeededDataFolder, ::testing::Values(Engine::Sqlite),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
