/*
 * Checks the figures behind the reports: turnover by month, the customers and debtors with the
 * largest sums, and the products that sold best. Most tests insert documents, set the display
 * period and let a report query open the store, read and add up; Read() then makes sure that no
 * message came and nothing was stopped. Two go below that: one fills the store's header rows by
 * hand, the other opens the line query itself and compares its result with that of the finished
 * report. Period bounds are written with day 00, so that they fall between two months.
 */
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/CountryTable.h"
#include "documents/OverviewColumns.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/ReportAggregation.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

class ReportAggregation : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    // The places of the top lists need it: country 43 is shown as "AT", while 999, which is
    // unknown, leaves the part before the dash empty.
    FillCountryTable();
  }
  // Inserts a document of type 0 under the next free number, from 202000001 on. The name goes into
  // the SQL as it is, so it must not contain an apostrophe.
  void Invoice(int date, double amount, int storno = 0, int customer = 1, int paid = 0,
               const std::string& name = "Kunde", int land = 43, const std::string& plz = "1010") {
    Run({"INSERT INTO protadr (DOCTYPE, DOCNR, DOCDATUM, EBETRAG, STORNO, KUNDENNR, BEZAM, "
         "NAME1, LAND, PLZ) VALUES (0, " + std::to_string(202000000 + ++count_) + ", " +
         std::to_string(date) + ", " + std::to_string(amount) + ", " + std::to_string(storno) +
         ", " + std::to_string(customer) + ", " + std::to_string(paid) + ", '" + name + "', " +
         std::to_string(land) + ", '" + plz + "')"});
  }
  // The figures of a report query whose open and query went through.
  template <class Figures>
  Figures Read(ReportRead<Figures> read) {
    // The checks do not end the test: the figures are handed on even after a failure, which then
    // shows with its messages.
    EXPECT_TRUE(read.messages.empty()) << ::testing::PrintToString(read.messages);
    EXPECT_FALSE(read.stopped);
    return std::move(read.figures);
  }
  // GoogleTest builds a new fixture for each test, so the numbers start again with each.
  int count_ = 0;
};

TEST_P(ReportAggregation, TurnoverTrendByCalendarMonthWithLabelsFromTheStartMonth) {
  Invoice(20240405, 100);
  Invoice(20240430, 50.5);
  Invoice(20240512, 999, 1);  // cancelled
  Invoice(20250310, 20);
  Invoice(20230415, 7);  // the year before
  DocumentStore& store = DocumentStoreDb();
  // No document has day 00, so the bounds enclose whole months: 20240401 lies above 20240400 and
  // 20250331 below 20250400.
  Stored().displayPeriodFrom = 20240400;
  Stored().displayPeriodTo = 20250400;
  const MonthlyTotals current = Read(QueryMonthlyTotals(store));
  // The cancelled invoice is among the four rows read, though its amount is not added.
  EXPECT_EQ(current.rows, 4);
  Stored().displayPeriodFrom = 20230400;
  Stored().displayPeriodTo = 20240400;
  const MonthlyTotals previous = Read(QueryMonthlyTotals(store));
  EXPECT_EQ(previous.rows, 1);

  // Labels run by position from the start month, amounts by calendar month. With an April start,
  // label 1 is April 2024 and label 12 March 2025, while their amounts are in entries 4 and 3.
  // Entry 0 has no label.
  const std::vector<std::string> labels = MonthLabels(20240400);
  ASSERT_EQ(labels.size(), 13u);
  EXPECT_EQ(labels[0], "");
  EXPECT_EQ(labels[1], "Apr. 2024");
  EXPECT_EQ(labels[10], "Jän. 2025");
  EXPECT_EQ(labels[12], "März 2025");
  // April adds up to 100 + 50.5. May has nothing but the cancelled 999 and stays 0.
  EXPECT_DOUBLE_EQ(current.amounts[4], 150.5);
  EXPECT_DOUBLE_EQ(current.amounts[5], 0);
  EXPECT_DOUBLE_EQ(current.amounts[3], 20);
  EXPECT_DOUBLE_EQ(previous.amounts[4], 7);
  EXPECT_DOUBLE_EQ(previous.amounts[3], 0);
  // Nothing of a report stays behind for the next: read again, the year counts once.
  Stored().displayPeriodFrom = 20240400;
  Stored().displayPeriodTo = 20250400;
  EXPECT_EQ(Read(QueryMonthlyTotals(store)).amounts, current.amounts);
}

TEST_P(ReportAggregation, AnInvoiceWithoutADateCountsInEntryZero) {
  DocumentStore& store = DocumentStoreDb();
  Stored().displayPeriodFrom = 20260100;
  // The store keeps its rows by column: one list of texts for each query column, with m_headerRows
  // as their common length. The adding up can thus be tested without a query, and just the three
  // columns set here are filled.
  store.m_apHeaderData.assign(std::size(kOverviewQueryColumns), {});
  store.m_apHeaderData[size_t(OverviewQueryField("DOCDATUM"))] = {"0", "20260105"};
  store.m_apHeaderData[size_t(OverviewQueryField("EBETRAG"))] = {"12.5", "3"};
  store.m_apHeaderData[size_t(OverviewQueryField("STORNO"))] = {"0", "0"};
  store.m_headerRows = 2;
  const MonthlyTotals totals = AddMonthlyTotals(store);
  EXPECT_EQ(totals.rows, 2);
  // A date of 0 has month 0, so its amount goes to the entry without a label and does not swell
  // January.
  EXPECT_DOUBLE_EQ(totals.amounts[0], 12.5);
  EXPECT_DOUBLE_EQ(totals.amounts[1], 3);
  EXPECT_EQ(MonthLabels(Stored().displayPeriodFrom)[1], "Jän. 2026");
}

TEST_P(ReportAggregation, TopThirtyCustomersAndDebtors) {
  // Customers 1001 to 1032 get 10 to 320, and those with an even number have paid. With customer 7
  // and without the cancelled one, 33 customers compete for 30 places.
  for (int k = 1; k <= 32; ++k) Invoice(20260110, 10.0 * k, 0, 1000 + k, k % 2 ? 0 : 20260201,
                                        "Kunde " + std::to_string(k));
  Invoice(20260111, 500, 0, 7, 0, "   ", 999, "1010");  // no name, unknown country
  Invoice(20260112, 5000, 1, 8);                        // cancelled
  Stored().displayPeriodFrom = 20260100;
  Stored().displayPeriodTo = 20270100;
  DocumentStore& store = DocumentStoreDb();
  const TopList customers = Read(QueryTopList(store, kReportTopCustomers));
  ASSERT_EQ(customers.names.size(), 30u);
  EXPECT_EQ(customers.places.size(), 30u);
  // Customer 7 leads with 500. The name of blanks comes back empty, and the unknown country leaves
  // "-1010".
  EXPECT_EQ(customers.numbers[0], 7);
  EXPECT_EQ(customers.names[0], "");
  EXPECT_EQ(customers.places[0], "-1010");
  EXPECT_DOUBLE_EQ(customers.amounts[0], 500);
  EXPECT_EQ(customers.numbers[1], 1032);
  EXPECT_EQ(customers.names[1], "Kunde 32");
  EXPECT_EQ(customers.places[1], "AT-1010");
  // After the 500 the sums fall by 10 from 320, so entry 29 is 330 - 290 = 40; the customers with
  // 30, 20 and 10 drop out.
  EXPECT_DOUBLE_EQ(customers.amounts[29], 40);  // the 30 largest sums

  const TopList debtors = Read(QueryTopList(store, kReportTopDebtors));
  // Sixteen odd customers and customer 7 make 17.
  EXPECT_EQ(debtors.names.size(), 17u);  // the unpaid ones: odd customers and no. 7
  EXPECT_EQ(debtors.numbers[1], 1031);
  // The amounts reach further than the names, and what lies past the list is 0.
  EXPECT_DOUBLE_EQ(debtors.amounts[17], 0) << "past the list";
}

TEST_P(ReportAggregation, TopProductsJoinTheConfiguredTables) {
  // With both tables renamed, a query that had the usual names built in would fail, so the
  // configured names have to reach every part of the statement.
  Run({"ALTER TABLE protadr RENAME TO belege", "ALTER TABLE protpr RENAME TO zeilen"});
  Config().ODBCPROTADRTABLE = "belege";
  Config().ODBCPROTPRTABLE = "zeilen";
  const std::string long80(80, 'x');
  // Two products remain: K-1 with 10 x 3 + 10 x 2 = 50 from two lines, and T-2 with 100. S-9
  // belongs to a cancelled document, A-7 to one of type 6, and G-0 has price 0.
  Run({"INSERT INTO belege (ID, DOCTYPE, DOCNR, DOCDATUM, STORNO) VALUES (1, 0, 202600001, 20260110, 0)",
       "INSERT INTO belege (ID, DOCTYPE, DOCNR, DOCDATUM, STORNO) VALUES (2, 0, 202600002, 20260111, 1)",
       "INSERT INTO belege (ID, DOCTYPE, DOCNR, DOCDATUM, STORNO) VALUES (3, 6, 82600001, 20260111, 0)",
       "INSERT INTO zeilen (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) VALUES (1, 'K-1', '" + long80 +
           "', 10, 3)",
       "INSERT INTO zeilen (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) VALUES (1, 'T-2', 'Tee\\nfein', 100, 1)",
       "INSERT INTO zeilen (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) VALUES (1, 'K-1', '" + long80 +
           "', 10, 2)",
       "INSERT INTO zeilen (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) VALUES (2, 'S-9', 'storniert', 999, 1)",
       "INSERT INTO zeilen (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) VALUES (3, 'A-7', 'Angebot', 999, 1)",
       "INSERT INTO zeilen (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) VALUES (1, 'G-0', 'gratis', 0, 9)"});
  DocumentStore& store = DocumentStoreDb();
  EXPECT_TRUE(store.OpenLineDb().empty());
  const LineQueryInputs in = TopProductInputs(20260100, 20270100, false);
  ASSERT_EQ(store.QueryLines(in).rows, 2) << ::testing::PrintToString(Messages());
  // The list is filled from the rows of the open line query, so this comes before CloseLineDb().
  const TopList products = FillTopProducts(store);
  EXPECT_EQ(products.names.size(), 2u);
  store.CloseLineDb();
  EXPECT_EQ(products.names, (Strings{"T-2", "K-1"}));
  // The stored designation holds a backslash and an n, two characters, and is cut there; a long
  // one is cut after 50 characters. Both get "..." at the end.
  EXPECT_EQ(products.places, (Strings{"Tee...", std::string(50, 'x') + "..."}));
  EXPECT_DOUBLE_EQ(products.amounts[1], 50);
  // Products have no customer number, so the entry stays 0.
  EXPECT_EQ(products.numbers[0], 0);
  EXPECT_EQ(in.lineWhere.find("zeilen"), std::string::npos) << "the caller's inputs stay";
  const std::string statement =
      "SELECT  SUM(PREIS*MENGE) AS SUMMEN, KURZBEZ, MAX(BEZEICH) FROM zeilen, belege WHERE "
      "zeilen.ADRID=belege.ID and belege.DOCTYPE=0 and belege.STORNO=0 and zeilen.PREIS > 0 "
      "and belege.DOCDATUM > 20260100 and  belege.DOCDATUM < 20270100 GROUP BY KURZBEZ "
      "ORDER BY  SUMMEN DESC";
  EXPECT_EQ(statements_.back(), statement);
  // The report's own query reads the same.
  const TopList read = Read(QueryTopProducts(store, 20260100, 20270100));
  EXPECT_EQ(read.names, products.names);
  EXPECT_EQ(read.places, products.places);
  EXPECT_EQ(read.amounts, products.amounts);
  EXPECT_EQ(statements_.back(), statement);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportAggregation,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
