/*
 * Runs the overview's type, search and period filters as real queries on both engines and compares
 * the document IDs they list. The fixture stores five documents and sets a display period; a test
 * turns a menu command and an answer into a filter, and Ids() sends it through the header query.
 * The statement that query leaves in statements_ lets a test check the SQL text next to the rows.
 * The stored display period is shared state that each query reads, so tests change it before they
 * call Ids(). The last test needs no database.
 */
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "core/valuetable/StoredValues.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

// An unknown command number throws, so a test stops there instead of running with another search.
const SearchCommand& Search(int command) {
  for (const SearchCommand& c : SearchCommands())
    if (c.command == command) return c;
  throw std::logic_error("no such search");
}

class OverviewFilters : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before it touches a store.
    if (IsSkipped()) return;
    // The five rows differ in what the tests ask for: 1 is dated before 2026; 2 has an apostrophe
    // in name and note and is the one with a paid date; 3 has "ONeil" without an apostrophe, in
    // NAME2; 3, 4 and 5 share a customer and the town Graz, but 5 has another postcode.
    Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, KUNDENNR, NAME1, NAME2, PLZ, "
         "ORT, EBETRAG, AMERKUNG) VALUES "
         "(1, 1, 12600001, 20251215, 0, 10004711, 'Huber', '', '1010', 'Wien', 10, '')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, KUNDENNR, NAME1, NAME2, PLZ, "
         "ORT, EBETRAG, AMERKUNG) VALUES "
         "(2, 0, 202600001, 20260110, 20260301, 10004711, 'Patrick O''Neil', '', '1010', 'Wien', "
         "12.5, 'Rück''ruf')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, KUNDENNR, NAME1, NAME2, PLZ, "
         "ORT, EBETRAG, AMERKUNG) VALUES "
         "(3, 12, 122600001, 20260201, 0, 10000815, 'Berger', 'z.H. Frau ONeil', '8010', 'Graz', "
         "7.25, '')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, KUNDENNR, NAME1, NAME2, PLZ, "
         "ORT, EBETRAG, AMERKUNG) VALUES "
         "(4, 15, 152600001, 20260202, 0, 10000815, 'Wagner', '', '8010', 'Graz', 0, '')",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, BEZAM, KUNDENNR, NAME1, NAME2, PLZ, "
         "ORT, EBETRAG, AMERKUNG) VALUES "
         "(5, 6, 62600001, 20260203, 0, 10000815, 'Wagner', '', '8020', 'Graz', 99, '')"});
    // The period is the year 2026, which leaves out row 1 until a test moves the start.
    Stored().displayPeriodFrom = 20260101;
    Stored().displayPeriodTo = 20261231;
  }
  // The IDs the overview's query lists with the filter.
  Strings Ids(const HeaderFilter& filter) {
    // The select list is cut down to ID, so column 0 of each row is the document's ID. statements_
    // is emptied after the open, so its first entry is this query. The values are read before the
    // close.
    DocumentStore& store = DocumentStoreDb();
    HeaderQueryInputs in;
    SetOverviewFilter(in, filter);
    EXPECT_TRUE(store.OpenHeaderDb().empty());
    in.headerSelect = {"ID"};
    statements_.clear();
    const int rows = store.QueryHeaders(in, 100).rows;
    Strings out;
    for (int r = 0; r < rows; ++r) out.emplace_back(store.HeaderValue(r, 0));
    store.CloseHeaderDb();
    return out;
  }
  Strings Found(int command, const std::string& answer) {
    return Ids(BuildSearchFilter(Search(command), answer, 2).filter);
  }
  // In PostgreSQL LIKE minds case and ILIKE does not; SQLite's LIKE ignores case for ASCII
  // letters.
  std::string Like() const { return IsPg() ? " ILIKE " : " LIKE "; }
};

// The dunning types are alternatives of one condition: the period limits each of them.
TEST_P(OverviewFilters, TheDunningFilterStaysInsideThePeriod) {
  // The entry is picked by position, so its command number is checked first: a reordered table
  // fails here and not with puzzling IDs.
  const TypeFilterCommand& dunnings = TypeFilterCommands()[7];
  ASSERT_EQ(dunnings.command, 1095);
  EXPECT_EQ(Ids(TypeCondition(dunnings.types)), (Strings{"4", "3"}));
  // The brackets matter, since AND binds tighter than OR: without them the period would limit type
  // 15 alone and row 1, of type 1 and dated 2025, would be listed too.
  EXPECT_EQ(statements_, Strings{"SELECT  ID FROM protadr WHERE (DOCTYPE=1 OR DOCTYPE=2 OR "
                                 "DOCTYPE=12 OR DOCTYPE=15) AND DOCDATUM >= 20260101 AND "
                                 "DOCDATUM <= 20261231 ORDER BY ID DESC LIMIT 100"});
  // With the start on 1 December 2025, row 1 of 15 December falls inside.
  Stored().displayPeriodFrom = 20251201;
  EXPECT_EQ(Ids(TypeCondition(dunnings.types)), (Strings{"4", "3", "1"}));
}

TEST_P(OverviewFilters, ANameIsLookedForAndNeverChangesTheStatement) {
  EXPECT_EQ(Found(40054, "O'Neil"), Strings{"2"});
  ASSERT_EQ(statements_.size(), 1u);
  EXPECT_NE(statements_[0].find("WHERE (NAME1" + Like() + "'%O''Neil%' OR NAME2" + Like() +
                                "'%O''Neil%' OR NAME3" + Like() + "'%O''Neil%') AND DOCDATUM"),
            std::string::npos)
      << statements_[0];
  // Every engine compares without regard to case.
  EXPECT_EQ(Found(40054, "oneil"), Strings{"3"});
  // The quotes in the answer are doubled, so the whole text is looked for as a name and none has
  // it. Taken as SQL it would have listed other rows.
  EXPECT_EQ(Found(40054, "x' OR '1'='1"), Strings{});
  // A percent sign stays a wildcard and matches each name, yet the period still holds: row 1 is
  // not listed.
  EXPECT_EQ(Found(40054, "%"), (Strings{"5", "4", "3", "2"}));
  EXPECT_EQ(Found(40058, "Rück'ruf"), Strings{"2"});
  EXPECT_EQ(Found(40058, "' OR ''='"), Strings{});
  EXPECT_EQ(Found(40055, "8010"), (Strings{"4", "3"}));
  EXPECT_EQ(Found(40056, "graz"), (Strings{"5", "4", "3"}));
  // An engine's complaint about one of the quoted answers would have shown up as a message.
  EXPECT_TRUE(Messages().empty());
}

TEST_P(OverviewFilters, NumbersAndAmounts) {
  // Each case gives the condition as logged and the rows it finds. Of exactly 13 digits the last
  // is dropped: 0002026000017 becomes 000202600001, thus 202600001. With 12 or 14 digits all are
  // kept, less leading zeros. An answer that is no usable number becomes 0, which no stored
  // document has.
  struct Case {
    int command;
    std::string answer;
    std::string condition;
    Strings ids;
  } cases[] = {
      {40052, "202600001", "DOCNR=202600001", {"2"}},
      // An EAN-13 code read by a scanner: 12 digits of the number and a check digit.
      {40052, "0002026000017", "DOCNR=202600001", {"2"}},
      {40052, "202600001000", "DOCNR=202600001000", {}},
      {40052, "00020260000175", "DOCNR=20260000175", {}},
      // Too long for 64 bits: nothing rather than some other number.
      {40052, "99999999999999999999", "DOCNR=0", {}},
      {40052, "abc", "DOCNR=0", {}},
      {40053, "10000815", "KUNDENNR=10000815", {"5", "4", "3"}},
      {40057, "12,5", "EBETRAG=12.50", {"2"}},
      {40057, "7.25", "EBETRAG=7.25", {"3"}},
  };
  for (const Case& c : cases) {
    SearchFilter s = BuildSearchFilter(Search(c.command), c.answer, 2);
    EXPECT_EQ(s.filter.Logged(), c.condition) << c.answer;
    EXPECT_EQ(Ids(s.filter), c.ids) << c.answer;
  }
  // The log shows an amount as it was read, with a point, but a document number as it was typed,
  // zeros and last digit included.
  EXPECT_EQ(BuildSearchFilter(Search(40057), "12,5", 2).logText, "Suche Betrag: '12.5'");
  EXPECT_EQ(BuildSearchFilter(Search(40052), "0002026000017", 2).logText,
            "Suche Dokument Nr.: '0002026000017'");
  EXPECT_TRUE(Messages().empty());
}

// With displayPeriodByDocDate off, the period applies to BEZAM. Row 2 was paid on 20260301 but is
// dated 20260110, before the period; by document date the list would be rows 3, 4 and 5 instead.
TEST_P(OverviewFilters, ThePaidDatePeriodListsWhatWasPaidInIt) {
  Stored().displayPeriodByDocDate = false;
  Stored().displayPeriodFrom = 20260201;
  Stored().displayPeriodTo = 20260331;
  EXPECT_EQ(Ids({}), Strings{"2"});
  // Open documents (paid date 0) come back when 0 lies in the period.
  Stored().displayPeriodFrom = 0;
  // Row 5 is unpaid and row 2 paid within the period. Rows 1, 3 and 4 have paid date 0 as well,
  // but the type condition leaves them out.
  EXPECT_EQ(Ids(TypeCondition({0, 6})), (Strings{"5", "2"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewFilters, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

TEST(OverviewPeriod, FieldsAndStoredDates) {
  PeriodFields f = PeriodToFields(20260101, 20261231);
  EXPECT_EQ(std::vector<int>({f.fromYear, f.fromMonth, f.fromDay, f.toYear, f.toMonth, f.toDay}),
            std::vector<int>({2026, 1, 1, 2026, 12, 31}));
  // One field of each date is changed, and the others must stay: 2026, 3, 1 gives 20260301 and
  // 2026, 12, 5 gives 20261205.
  f.fromMonth = 3;
  f.toDay = 5;
  EXPECT_EQ(PeriodStart(f), 20260301);
  EXPECT_EQ(PeriodEnd(f), 20261205);
}

}  // namespace
}  // namespace kalvo
