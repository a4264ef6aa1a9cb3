// The totals of an order the mail-job server imports: the order file carries none (or any it
// likes), and the stored header keeps what its lines give, as the editor's save stores them, on
// SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "documents/store/StoreTestSupport.h"
#include "messaging/mailjob/OrderImport.h"
#include "platform/Cp1252.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

class ImportedTotals : public test::StoreTest {
 protected:
  std::string Order(const std::string& conditions) {
    const std::string path = Dir().File("A0_1.txt");
    const std::string text =
        "ID\tDOCTYPE\tDOCNR\tDOCDATUM\tNAME1\tNAME2\tSTRASSE\tPLZ\tORT\tLAND\tRABATT\tSKONTO\t"
        "EBETRAG\tSEBETRAG\tZEILEN\r\n"
        "0\t0\t0\t20260310\tMüller GmbH\tEinkauf\tHauptplatz 1\t8010\tGraz\t43\t" + conditions +
        "\t2\r\n"
        "x\tx\t4711\tSchreibtisch Eiche\t299.00\t20\t2\r\n"
        "x\tx\t4712\tLeselampe\t49.90\t20\t1\r\n";
    test::WriteBytes(path, Utf8ToCp1252(text));
    return path;
  }
};

TEST_P(ImportedTotals, TheStoredHeaderKeepsTheTotalsOfItsLines) {
  struct Case {
    const char* conditions;  // RABATT, SKONTO, EBETRAG and SEBETRAG as the file says
    double total, afterSkonto, tax;  // EBETRAG, SEBETRAG, ZEICHEN1 as stored
  } cases[] = {
      // 2 x 299.00 + 49.90 = 647.90, 20 % VAT 129.58.
      {"0\t0\t0\t0", 777.48, 0.0, 129.58},
      // Skonto: the total before it and the amount payable with it (777.48 - 15.55).
      {"0\t2\t0\t0", 777.48, 761.93, 129.58},
      // Discount: 647.90 - 64.79 = 583.11, VAT 116.62; and whatever the file claims.
      {"10\t0\t5000\t17", 699.73, 0.0, 116.62},
  };
  for (const Case& c : cases) {
    const int id = ImportOrderFile(0, Order(c.conditions)).lastId;
    ASSERT_GT(id, 0) << ::testing::PrintToString(Messages());
    const auto rows =
        Rows("SELECT EBETRAG, SEBETRAG, ZEICHEN1 FROM protadr WHERE ID=" + std::to_string(id));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(rows[0][0]), c.total) << c.conditions;
    EXPECT_DOUBLE_EQ(std::stod(rows[0][1]), c.afterSkonto) << c.conditions;
    EXPECT_DOUBLE_EQ(std::stod(rows[0][2]), c.tax) << c.conditions;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportedTotals,
                         ::testing::Values(test::Engine::Sqlite, test::Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
