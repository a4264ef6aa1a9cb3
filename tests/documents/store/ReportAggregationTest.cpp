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
    FillCountryTable();
  }
  void Invoice(int date, double amount, int storno = 0, int customer = 1, int paid = 0,
               const std::string& name = "Kunde", int land = 43, const std::string& plz = "1010") {
    Run({"INSERT INTO protadr (DOCTYPE, DOCNR, DOCDATUM, EBETRAG, STORNO, KUNDENNR, BEZAM, "
         "NAME1, LAND, PLZ) VALUES (0, " + std::to_string(202000000 + ++count_) + ", " +
         std::to_string(date) + ", " + std::to_string(amount) + ", " + std::to_string(storno) +
         ", " + std::to_string(customer) + ", " + std::to_string(paid) + ", '" + name + "', " +
         std::to_string(land) + ", '" + plz + "')"});
  }
  // The refill of the overview for a report kind: open, query, aggregate, close.
  int Refill(int kind) {
    DocumentStore& store = DocumentStoreDb();
    EXPECT_TRUE(store.OpenHeaderDb().empty());
    HeaderQueryInputs in;
    if (kind == kReportTopCustomers || kind == kReportTopDebtors) {
      in = TopListInputs(kind, false);
    } else {
      in.m_astrHeaderSelect = OverviewHeaderColumns();
      in.m_strHeaderWhere = "DOCTYPE=0";
      in.m_strHeaderOrder = "ID";
    }
    EXPECT_TRUE(store.QueryHeaders(in, Config().MAXDOKUSANZEIGEN).failure.Ok());
    int n = kind == kReportTurnover           ? store.AddMonthlyTotals(0)
            : kind == kReportTurnoverPrevious ? store.AddMonthlyTotals(1)
                                              : store.FillTopList();
    store.CloseHeaderDb();
    return n;
  }
  int count_ = 0;
};

TEST_P(ReportAggregation, TurnoverTrendByCalendarMonthWithLabelsFromTheStartMonth) {
  Invoice(20240405, 100);
  Invoice(20240430, 50.5);
  Invoice(20240512, 999, 1);  // cancelled
  Invoice(20250310, 20);
  Invoice(20230415, 7);  // the year before
  DocumentStore& store = DocumentStoreDb();
  store.Reset(kReportTurnover);
  store.SetTitle("Umsatzentwicklung");
  Stored().DisplayPeriodFrom = 20240400;
  Stored().DisplayPeriodTo = 20250400;
  EXPECT_EQ(Refill(kReportTurnover), 4);
  Stored().DisplayPeriodFrom = 20230400;
  Stored().DisplayPeriodTo = 20240400;
  store.Reset(kReportTurnoverPrevious);
  EXPECT_EQ(Refill(kReportTurnoverPrevious), 1);

  ASSERT_EQ(store.m_astrMonthLabels.size(), 13u);
  EXPECT_EQ(store.m_astrMonthLabels[0], "");
  EXPECT_EQ(store.m_astrMonthLabels[1], "Apr. 2024");
  EXPECT_EQ(store.m_astrMonthLabels[10], "Jän. 2025");
  EXPECT_EQ(store.m_astrMonthLabels[12], "März 2025");
  EXPECT_DOUBLE_EQ(store.m_dAmounts[4], 150.5);
  EXPECT_DOUBLE_EQ(store.m_dAmounts[5], 0);
  EXPECT_DOUBLE_EQ(store.m_dAmounts[3], 20);
  EXPECT_DOUBLE_EQ(store.m_dPreviousAmounts[4], 7);
  EXPECT_EQ(store.m_strReportTitle, "Umsatzentwicklung");
  store.Reset(kReportNone);
  EXPECT_TRUE(store.m_astrMonthLabels.empty());
  EXPECT_TRUE(store.m_strReportTitle.empty());
  EXPECT_DOUBLE_EQ(store.m_dAmounts[4], 0);
  EXPECT_DOUBLE_EQ(store.m_dPreviousAmounts[4], 0);
}

TEST_P(ReportAggregation, AnInvoiceWithoutADateCountsInEntryZero) {
  DocumentStore& store = DocumentStoreDb();
  Stored().DisplayPeriodFrom = 20260100;
  store.m_apHeaderData.assign(std::size(kOverviewQueryColumns), {});
  store.m_apHeaderData[size_t(OverviewQueryField("DOCDATUM"))] = {"0", "20260105"};
  store.m_apHeaderData[size_t(OverviewQueryField("EBETRAG"))] = {"12.5", "3"};
  store.m_apHeaderData[size_t(OverviewQueryField("STORNO"))] = {"0", "0"};
  store.m_nHeaderRows = 2;
  EXPECT_EQ(store.AddMonthlyTotals(0), 2);
  EXPECT_DOUBLE_EQ(store.m_dAmounts[0], 12.5);
  EXPECT_DOUBLE_EQ(store.m_dAmounts[1], 3);
  EXPECT_EQ(store.m_astrMonthLabels[1], "Jän. 2026");
}

TEST_P(ReportAggregation, TopThirtyCustomersAndDebtors) {
  for (int k = 1; k <= 32; ++k) Invoice(20260110, 10.0 * k, 0, 1000 + k, k % 2 ? 0 : 20260201,
                                        "Kunde " + std::to_string(k));
  Invoice(20260111, 500, 0, 7, 0, "   ", 999, "1010");  // no name, unknown country
  Invoice(20260112, 5000, 1, 8);                        // cancelled
  Stored().DisplayPeriodFrom = 20260100;
  Stored().DisplayPeriodTo = 20270100;
  DocumentStore& store = DocumentStoreDb();
  store.Reset(kReportTopCustomers);
  EXPECT_EQ(Refill(kReportTopCustomers), 30);
  EXPECT_EQ(store.m_nNumbers[0], 7);
  EXPECT_EQ(store.m_astrNames[0], "");
  EXPECT_EQ(store.m_astrPlaces[0], "-1010");
  EXPECT_DOUBLE_EQ(store.m_dAmounts[0], 500);
  EXPECT_EQ(store.m_nNumbers[1], 1032);
  EXPECT_EQ(store.m_astrNames[1], "Kunde 32");
  EXPECT_EQ(store.m_astrPlaces[1], "AT-1010");
  EXPECT_DOUBLE_EQ(store.m_dAmounts[29], 40);  // the 30 largest sums
  store.Reset(kReportNone);

  store.Reset(kReportTopDebtors);
  EXPECT_EQ(Refill(kReportTopDebtors), 17);  // the unpaid ones: odd customers and no. 7
  EXPECT_EQ(store.m_nNumbers[1], 1031);
}

TEST_P(ReportAggregation, TopProductsJoinTheConfiguredTables) {
  Run({"ALTER TABLE protadr RENAME TO belege", "ALTER TABLE protpr RENAME TO zeilen"});
  Config().ODBCPROTADRTABLE = "belege";
  Config().ODBCPROTPRTABLE = "zeilen";
  const std::string long80(80, 'x');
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
  store.Reset(kReportTopProducts);
  EXPECT_TRUE(store.OpenLineDb().empty());
  const LineQueryInputs in = TopProductInputs(20260100, 20270100, false);
  ASSERT_EQ(store.QueryLines(in).rows, 2) << ::testing::PrintToString(Messages());
  EXPECT_EQ(store.FillTopProducts(), 2);
  store.CloseLineDb();
  EXPECT_EQ(store.m_astrNames, (Strings{"T-2", "K-1"}));
  EXPECT_EQ(store.m_astrPlaces, (Strings{"Tee...", std::string(50, 'x') + "..."}));
  EXPECT_DOUBLE_EQ(store.m_dAmounts[1], 50);
  EXPECT_EQ(in.m_strLineWhere.find("zeilen"), std::string::npos) << "the caller's inputs stay";
  EXPECT_EQ(statements_.back(),
            "SELECT  SUM(PREIS*MENGE) AS SUMMEN, KURZBEZ, MAX(BEZEICH) FROM zeilen, belege WHERE "
            "zeilen.ADRID=belege.ID and belege.DOCTYPE=0 and belege.STORNO=0 and zeilen.PREIS > 0 "
            "and belege.DOCDATUM > 20260100 and  belege.DOCDATUM < 20270100 GROUP BY KURZBEZ "
            "ORDER BY  SUMMEN DESC");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportAggregation,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
