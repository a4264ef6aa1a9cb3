/*
 * Checks the reading side of the document store on both engines: the header query with its filter,
 * period, order and cap, the item row query, and the small readers built for single purposes. Most
 * tests go through the Query helper, which opens the header connection, runs one query, copies the
 * cells out and closes it again. The store is one shared object, so its row counts and open
 * connections carry over from call to call and a test has to close what it opened. Expected SQL is
 * compared as exact text, spaces included.
 */
#include "core/valuetable/StoredValues.h"
#include "documents/OverviewColumns.h"
#include "documents/store/DocumentLookups.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/QueryInputs.h"
#include "documents/store/StoreTestSupport.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

// Seeds five documents and sets the display period to 2026. Row 1 lies outside the period by its
// DOCDATUM, and row 4 lies inside by DOCDATUM but outside by BEZAM, so a query on the wrong date
// column shows up in the result.
class DocumentQueries : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to stop by itself before
    // it touches a database that is not there.
    if (IsSkipped()) return;
    // Three offers and delivery notes of 2026, one of 2025, one invoice; two of them paid.
    Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, NAME1) VALUES "
         "(1, 6, 82500009, 20251230, 0, 'alt')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, NAME1) VALUES "
         "(2, 6, 82600001, 20260105, 20260401, 'a')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, NAME1) VALUES "
         "(3, 7, 82600002, 20260210, 0, 'b')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, NAME1) VALUES "
         "(4, 0, 202600001, 20260211, 20251231, 'c')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, NAME1) VALUES "
         "(5, 6, 82600003, 20260301, 0, 'd')"});
    Stored().displayPeriodFrom = 20260101;
    Stored().displayPeriodTo = 20261231;
  }
  // Runs one header query capped at 100 rows and returns its cells row by row. The full outcome,
  // failure included, stays in last_, and the statement in statements_, for checks after the call.
  std::vector<Strings> Query(const Strings& select, const std::string& where,
                             const std::string& order, int ascending = 0) {
    DocumentStore& store = DocumentStoreDb();
    EXPECT_TRUE(store.OpenHeaderDb().empty());
    HeaderQueryInputs in;
    in.headerSelect = select;
    in.headerWhere = where;
    in.headerOrder = order;
    in.ascending = ascending;
    // Cleared after the open, so that statements_[0] is the query itself and not something sent
    // while connecting.
    statements_.clear();
    last_ = store.QueryHeaders(in, 100);
    const int rows = last_.rows;
    std::vector<Strings> out(static_cast<size_t>(rows));
    // An empty select list has no size to go by; the first three columns of the table are enough
    // to recognise the row.
    for (int r = 0; r < rows; ++r)
      for (size_t c = 0; c < (select.empty() ? 3 : select.size()); ++c)
        out[static_cast<size_t>(r)].emplace_back(store.HeaderValue(r, static_cast<int>(c)));
    EXPECT_EQ(store.m_headerRows, rows);
    store.CloseHeaderDb();
    return out;
  }
  QueriedRows last_;  // the last Query's outcome
};

// A filter of alternatives used to get the period on its last alternative only.
TEST_P(DocumentQueries, AFilterOfAlternativesStaysInsideThePeriod) {
  // AND binds tighter than OR, so without the brackets DOCTYPE=6 would stand outside the period
  // and bring in offer 1 from 2025. With them rows 5, 3 and 2 remain.
  EXPECT_EQ(Query({"ID"}, "DOCTYPE=6 OR DOCTYPE=7", "ID"),
            (std::vector<Strings>{{"5"}, {"3"}, {"2"}}));
  EXPECT_EQ(statements_, Strings{"SELECT  ID FROM protadr WHERE (DOCTYPE=6 OR DOCTYPE=7) AND "
                                 "DOCDATUM >= 20260101 AND DOCDATUM <= 20261231 ORDER BY ID DESC "
                                 "LIMIT 100"});
}

TEST_P(DocumentQueries, ThePeriodMayApplyToThePaidDate) {
  Stored().displayPeriodByDocDate = false;
  // By BEZAM only row 2 (20260401) falls into 2026: row 4 was paid on 20251231, and the unpaid
  // rows hold 0, which lies below the period.
  EXPECT_EQ(Query({"ID"}, "", "ID"), (std::vector<Strings>{{"2"}}));
}

TEST_P(DocumentQueries, SortOrders) {
  // "ID" alone is always newest first; the placeholders follow the flag.
  EXPECT_EQ(Query({"ID"}, "", "ID", 1), (std::vector<Strings>{{"5"}, {"4"}, {"3"}, {"2"}}));
  // The placeholder occurs twice and both have to be replaced, or the statement would not run.
  EXPECT_EQ(Query({"DOCNR", "ID"}, "DOCTYPE<>0", "DOCNR XXSORTIERUNGXX, ID XXSORTIERUNGXX", 1),
            (std::vector<Strings>{{"82600001", "2"}, {"82600002", "3"}, {"82600003", "5"}}));
  EXPECT_EQ(statements_[0].substr(statements_[0].find("ORDER BY")),
            "ORDER BY DOCNR ASC, ID ASC LIMIT 100");
  EXPECT_EQ(Query({"NAME1"}, "", "NAME1 XXSORTIERUNGXX", 0),
            (std::vector<Strings>{{"d"}, {"c"}, {"b"}, {"a"}}));
}

TEST_P(DocumentQueries, AnEmptySelectListGivesTheTableInItsOwnOrder) {
  auto rows = Query({}, "ID=4", "ID");
  EXPECT_EQ(rows, (std::vector<Strings>{{"4", "0", "202600001"}}));
  // The first value is still there after Query has closed the connection.
  EXPECT_EQ(DocumentStoreDb().m_firstValue, "4");
}

TEST_P(DocumentQueries, ADocumentOutsideThePeriodIsNotFoundEvenByItsId) {
  // The ID is an ordinary filter to which the period is added, so row 1 of 20251230 drops out.
  EXPECT_TRUE(Query({"ID"}, "ID=1", "ID").empty());
}

TEST_P(DocumentQueries, TheStatementForms) {
  HeaderQueryInputs in;
  in.headerSelect = {"ID", "NAME1"};
  in.headerOrder = "ID";
  EXPECT_EQ(HeaderQueryText(in, "protadr", true, 20000),
            "SELECT TOP 20000 ID, NAME1 FROM protadr WHERE DOCDATUM >= 20260101 AND "
            "DOCDATUM <= 20261231 ORDER BY ID DESC");
  // The same inputs object goes on with a grouped query; GROUP BY must stand after the period and
  // before the order.
  in.headerSelect = {"KUNDENNR", "SUM(EBETRAG)"};
  in.headerWhere = "DOCTYPE=0 and STORNO=0";
  in.headerGroup = "GROUP BY KUNDENNR";
  in.headerOrder = "SUM(EBETRAG)";
  EXPECT_EQ(HeaderQueryText(in, "protadr", true, 30),
            "SELECT TOP 30 KUNDENNR, SUM(EBETRAG) FROM protadr WHERE (DOCTYPE=0 and STORNO=0) AND "
            "DOCDATUM >= 20260101 AND DOCDATUM <= 20261231 GROUP BY KUNDENNR ORDER BY SUM(EBETRAG) DESC");
  // The LIMIT form orders by the name SUMMEN where the TOP form repeats the SUM expression, so a
  // change to the one is not covered by checking the other.
  const std::string limitForm = HeaderQueryText(in, "protadr", false, 30);
  EXPECT_EQ(limitForm.substr(limitForm.find(" GROUP")),
            " GROUP BY KUNDENNR ORDER BY SUMMEN DESC LIMIT 30");
}

// The count and sums read beside the overview's rows are the ones the rows give, as the list
// adds them: missing numbers as 0, cancelled invoices and other types left out, paid ones by
// their paid date, receipts apart; within the same filter, order and cap.
TEST_P(DocumentQueries, TheSumsQueryCountsAndSumsAsTheRowsDo) {
  // Each row stands for one way the two calculations could part: a cancelled invoice (3), a
  // receipt (4), an offer (5), a missing type that reads as 0 and so counts as an invoice (6), and
  // a missing amount on a paid invoice (7).
  Run({"DELETE FROM protadr",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(1, 0, 202600001, 20260102, 0, 100.10, 0, 'offen')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(2, 0, 202600002, 20260103, 20260110, 250.55, 0, 'bezahlt')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(3, 0, 202600003, 20260104, 20260110, 999, 1, 'storniert')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(4, 13, 82600001, 20260105, 20260105, 40.40, 0, 'Quittung')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(5, 6, 82600002, 20260106, 0, 70, 0, 'Angebot')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(6, NULL, 202600004, 20260107, NULL, 12.34, 0, 'ohne Typ')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(7, 0, 202600005, 20260108, 20260111, NULL, 0, 'ohne Betrag')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, EBETRAG, STORNO, NAME1) VALUES "
       "(8, 0, 202600006, 20260109, 0, 0.07, 0, 'Cent')"});
  struct Case {
    const char* name;
    std::string where, order;
    int cap;
  };
  // The caps cut within the eight rows: newest first with cap 3 leaves IDs 8, 7 and 6. In the
  // order by EBETRAG, engines may place the missing amount differently, but rows and sums have to
  // agree on either; the ID behind it settles ties.
  const Case cases[] = {{"every row", "", "ID", 100},
                        {"cut by the cap, newest first", "", "ID", 3},
                        {"cut by the cap in another order", "", "EBETRAG XXSORTIERUNGXX, ID XXSORTIERUNGXX", 4},
                        {"a filter", "DOCTYPE=0", "ID", 100},
                        {"nothing", "DOCTYPE=99", "ID", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentStore& store = DocumentStoreDb();
    ASSERT_TRUE(store.OpenHeaderDb().empty());
    HeaderQueryInputs in;
    in.headerSelect = OverviewHeaderColumns();
    in.headerWhere = c.where;
    in.headerOrder = c.order;
    const int rows = store.QueryHeaders(in, c.cap).rows;
    // These sums are the reference, added in the program from the rows just read, column by column
    // name.
    OverviewSums byRows;
    for (int r = 0; r < rows; ++r) {
      auto value = [&](const char* name) { return store.HeaderValue(r, OverviewQueryField(name)); };
      byRows.Add(int(LeadingInteger(value("DOCTYPE"))), int(LeadingInteger(value("STORNO"))),
                 int(LeadingInteger(value("BEZAM"))), LeadingDecimal(value("EBETRAG")));
    }
    // The sums query gets the same inputs and cap on the still open connection, so both
    // calculations see the same rows.
    auto stmt = store.m_dbHeader.Query(
        HeaderSumsQuery(in, store.m_headerTable, c.cap, store.m_dbHeader.LikeOperator()));
    ASSERT_TRUE(stmt) << store.m_dbHeader.LastError();
    FetchedColumns counted(4);
    FetchRows(*stmt, counted, -1, {});
    // The statement is released before the connection it belongs to is closed.
    stmt.reset();
    store.CloseHeaderDb();
    OverviewSums sums;
    EXPECT_EQ(ReadHeaderSums(counted, sums), rows);
    EXPECT_EQ(OverviewSummaryText(rows, sums, 1280, kOverviewViewReceipts),
              OverviewSummaryText(rows, byRows, 1280, kOverviewViewReceipts));
    // The database may add the amounts in another order than the loop does, so the doubles are
    // compared with a tolerance.
    EXPECT_NEAR(sums.invoiceTotal, byRows.invoiceTotal, 1e-9);
    EXPECT_NEAR(sums.paidTotal, byRows.paidTotal, 1e-9);
    EXPECT_NEAR(sums.receiptTotal, byRows.receiptTotal, 1e-9);
  }
}

// A document load used to stop at 1001 item rows, so a reprint was cut and a change lost the rest.
TEST_P(DocumentQueries, EveryItemRowOfADocumentIsRead) {
  // The recursive query counts from 1 to 1500 and gives document 4 item rows named L1 to L1500,
  // without 1500 separate inserts.
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
       "INSERT INTO protpr (ADRID, KURZBEZ) SELECT 4, 'L' || i FROM n"});
  DocumentStore& store = DocumentStoreDb();
  EXPECT_TRUE(store.OpenLineDb().empty());
  statements_.clear();
  EXPECT_EQ(store.QueryLines({LoadLineColumns(), "ADRID=4"}).rows, 1500);
  EXPECT_EQ(store.m_lineRows, 1500);
  // Row and column count from 0: row 1499 is the last, and column 2 is KURZBEZ.
  EXPECT_EQ(store.LineValue(1499, 2), "L1500");
  EXPECT_EQ(statements_, Strings{"SELECT  ID, ADRID, KURZBEZ, BEZEICH, PREIS, MWST, MENGE, "
                                 "MEINHEIT, STAFFEL FROM protpr WHERE ADRID=4 ORDER BY ID"});
  // Closing the line connection leaves the header side alone.
  EXPECT_TRUE(store.OpenHeaderDb().empty());
  HeaderQueryInputs ids;
  ids.headerSelect = {"ID"};
  ids.headerOrder = "ID";
  // Four of the five documents lie in the period, so the cap of 10 does not cut.
  EXPECT_EQ(store.QueryHeaders(ids, 10).rows, 4);
  store.CloseLineDb();
  EXPECT_EQ(store.m_headerRows, 4);
  EXPECT_EQ(store.HeaderValue(0, 0), "5");
  store.CloseHeaderDb();
}

TEST_P(DocumentQueries, FailedQueriesAreLoggedAndReturnedForTheCommandToShow) {
  EXPECT_TRUE(Query({"GIBTSNICHT"}, "", "ID").empty());
  // A failed header query leaves two log entries, while the failed line query below adds a single
  // one, which makes three.
  ASSERT_EQ(eventLog_.size(), 2u);  // the error text, then the statement
  EXPECT_EQ(eventLog_[1], statements_[0]);
  EXPECT_EQ(last_.failure.Kind(), FailureKind::Statement);
  ASSERT_EQ(last_.Messages(), Strings{eventLog_[0]});
  EXPECT_EQ(last_.Messages()[0].find("SQL-Anweisung"), std::string::npos);
  DocumentStore& store = DocumentStoreDb();
  EXPECT_TRUE(store.OpenLineDb().empty());
  const QueriedRows lines = store.QueryLines({{"GIBTSNICHT"}, ""});
  EXPECT_EQ(lines.rows, 0);
  ASSERT_EQ(eventLog_.size(), 3u);
  EXPECT_EQ(lines.Messages(), Strings{eventLog_[2]});
  EXPECT_TRUE(Messages().empty()) << "nothing is shown from below the command";
  store.CloseLineDb();
}

// Readers other than the overview take their columns and condition as arguments.
TEST_P(DocumentQueries, SmallReadersTakeTheirOwnColumnsAndCondition) {
  // The result is ordered by column, not by row: first the IDs of both documents, then their
  // numbers.
  const ReadValues<TextColumns> rows = ReadHeaderRows({"ID", "DOCNR"}, "DOCTYPE=7 OR DOCTYPE=0", 10);
  EXPECT_TRUE(rows.messages.empty());
  EXPECT_EQ(rows.values, (TextColumns{{"4", "3"}, {"202600001", "82600002"}}));
  // The second text starts with a number but is no plain number; it has to come back uncut.
  Run({"INSERT INTO protpr (ADRID, KURZBEZ) VALUES (5, '202600001')",
       "INSERT INTO protpr (ADRID, KURZBEZ) VALUES (5, '202500077 alt')"});
  EXPECT_EQ(ReadItemShortDesignations(5).values, (Strings{"202600001", "202500077 alt"}));
  // The invoice of a number is found whatever the period says.
  Stored().displayPeriodFrom = 20270101;
  EXPECT_EQ(FindInvoiceIdByNumber(202600001).values, 4);
  // 82600001 exists but belongs to an offer, and a number without an invoice gives 0.
  EXPECT_EQ(FindInvoiceIdByNumber(82600001).values, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentQueries, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
