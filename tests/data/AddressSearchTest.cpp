/*
 * Runs SearchAddresses against real tables on SQLite and PostgreSQL. A search takes its field from
 * the stored values, checks it against the table's columns, builds a condition from the term and
 * spreads the rows over parallel result lists, or, depending on SearchState, hands on only an ID
 * or fills the current address. Failures come back in the outcome and are not shown or acted on
 * here, so many tests expect no message. The observer's statements_ and the event log show what
 * was really run.
 */
#include <algorithm>

#include "core/ProgramEnd.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/AddressSearch.h"
#include "data/CurrentAddress.h"
#include "data/DataTestSupport.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "data/TableFields.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

class AddressSearch : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this test the rest
    // would run with no database.
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    // A profile whose customer number is a column of its own, a number column beside the ID.
    test::ApplyProfileLine("ODBCKUNDENNUMMER=KUNDENNR");
    // A fourth address with an apostrophe in the name, beside the three of the start tables; the
    // counts of 4 below rely on it.
    Run({"INSERT INTO ADRESSEN (ID, KUNDENNR, ZUNAME, VORNAME, PLZ, ORT) VALUES "
         "(4, 1004, 'O''Neil', 'Sean', '1010', 'Wien')"});
    // Counts requests to end the program instead of ending the test run.
    services_.programEnd = [this](int) { ++ended_; };
  }
  // Runs a search with the field and term; the statement it ran, from the observer.
  AddressSearchOutcome Search(const std::string& field, const std::string& term,
                              const ProgramCondition& condition = {}) {
    // The field is not an argument of the search but is read from here. Clearing statements_ next
    // limits the observer's list to this one search.
    Stored().addressSearchField = field;
    statements_.clear();
    return SearchAddresses(term, condition);
  }
  Strings Column(AddressResult r) { return AddressResultColumns()[r]; }
  // SQLite's LIKE ignores the case of ASCII letters, while PostgreSQL needs ILIKE for that.
  std::string Like() const { return IsPg() ? "ILIKE" : "LIKE"; }
  std::string Select(const std::string& where) {
    return "SELECT * FROM ADRESSEN where " + where + " ORDER BY ZUNAME";
  }
  int ended_ = 0;
};

struct TermCase {
  const char* name;
  std::string field, term;
  std::string where;  // %LIKE% stands for the engine's operator
  Strings ids;        // found, in ZUNAME order
};

TEST_P(AddressSearch, TermFormsBindTheirValuesAndFindTheRows) {
  // Without !! a term is searched as a part of the text. With !! anywhere in it the marks and
  // enclosing quotes go and the rest must match exactly: Mü!!ller becomes ZUNAME='Müller'. Number
  // columns are compared without quotes, and the customer number column is matched exactly even
  // without the marks.
  const TermCase cases[] = {
      {"contains, letter case aside", "FIRMA", "gmbh", "FIRMA %LIKE% '%gmbh%'", {"3"}},
      {"an umlaut in lower case", "ZUNAME", "öz", "ZUNAME %LIKE% '%öz%'", {"3"}},
      {"umlauts in upper case", "FIRMA", "BÄCKEREI GRÖ", "FIRMA %LIKE% '%BÄCKEREI GRÖ%'", {"2"}},
      {"_ is one letter, an umlaut too", "ZUNAME", "m_ller", "ZUNAME %LIKE% '%m_ller%'", {"1"}},
      {"exact, quoted name", "ZUNAME", "!!'Müller'", "ZUNAME='Müller'", {"1"}},
      {"!! in the middle", "ZUNAME", "Mü!!ller", "ZUNAME='Müller'", {"1"}},
      {"exact number on a text column", "PLZ", "!!1010", "PLZ='1010'", {"1", "4"}},
      {"exact number on a number column", "KUNDENNR", "!!1002", "KUNDENNR=1002", {"2"}},
      {"customer number needs no !!", "KUNDENNR", "1003", "KUNDENNR=1003", {"3"}},
      {"apostrophe in the term", "ZUNAME", "O'N", "ZUNAME %LIKE% '%O''N%'", {"4"}},
      {"own wildcards keep their meaning", "ORT", "W_en", "ORT %LIKE% '%W_en%'", {"1", "4"}},
      {"nothing found", "ORT", "Linz", "ORT %LIKE% '%Linz%'", {}},
      {"injection finds nothing", "ZUNAME", "x' OR '1'='1",
       "ZUNAME %LIKE% '%x'' OR ''1''=''1%'", {}},
      {"injection in the exact form", "ZUNAME", "!!x' OR '1'='1", "ZUNAME='x'' OR ''1''=''1'", {}},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddressSearchOutcome out = Search(c.field, c.term);
    std::string where = c.where;
    // Only the contains forms have the placeholder, so the exact ones pass unchanged.
    if (size_t p = where.find("%LIKE%"); p != std::string::npos) where.replace(p, 6, Like());
    EXPECT_TRUE(out.ran);
    EXPECT_EQ(out.statement, Select(where));
    ASSERT_FALSE(statements_.empty());
    EXPECT_EQ(statements_.back(), Select(where));
    Strings ids = Column(AddressResult::ID);
    // Both sides are compared in ascending ID order, so the expected lists do not depend on how an
    // engine sorts ZUNAME.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(Column(AddressResult::NAME3).size(), c.ids.size()) << "lists stay parallel";
    EXPECT_EQ(SearchState().selectionListMode, kListAddressResults);
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADRESSEN")[0][0], "4") << "no term changed the table";
  EXPECT_TRUE(Messages().empty());
  ASSERT_FALSE(eventLog_.empty());
  // The log shows the statement with its values filled in; this is the one of the last case.
  EXPECT_EQ(eventLog_.back(), "Suche nach(SQL): " + Select("ZUNAME='x'' OR ''1''=''1'"));
}

// A column of a number type contains the term as its text on both engines alike (PostgreSQL has
// no LIKE for integers and failed the statement); the type comes from the table's catalog, and
// the term stays a bound value.
TEST_P(AddressSearch, ANumberColumnContainsTheTermAsItsText) {
  // With ID as the customer number, KUNDENNR is an ordinary number column. Otherwise its terms
  // would be matched exactly and never reach the cast.
  test::ApplyProfileLine("ODBCKUNDENNUMMER=ID");
  // All four numbers, 1001 to 1004, contain 100, but only 1004 contains 004. PLZ is a text column
  // and gets no cast.
  const TermCase cases[] = {
      {"a part of the number", "KUNDENNR", "004", "CAST(KUNDENNR AS TEXT) %LIKE% '%004%'", {"4"}},
      {"every number holding it", "KUNDENNR", "100", "CAST(KUNDENNR AS TEXT) %LIKE% '%100%'",
       {"1", "2", "3", "4"}},
      {"own wildcards", "KUNDENNR", "10_2", "CAST(KUNDENNR AS TEXT) %LIKE% '%10_2%'", {"2"}},
      {"a term that is no number", "KUNDENNR", "abc", "CAST(KUNDENNR AS TEXT) %LIKE% '%abc%'", {}},
      {"injection finds nothing", "KUNDENNR", "1' OR '1'='1",
       "CAST(KUNDENNR AS TEXT) %LIKE% '%1'' OR ''1''=''1%'", {}},
      {"a text column as it stands", "PLZ", "01", "PLZ %LIKE% '%01%'", {"1", "2", "4"}},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddressSearchOutcome out = Search(c.field, c.term);
    // Every case here has the placeholder; a case without it would make replace throw
    // std::out_of_range.
    std::string where = c.where;
    where.replace(where.find("%LIKE%"), 6, Like());
    EXPECT_TRUE(out.ran) << out.error;
    EXPECT_TRUE(out.failure.Ok()) << out.failure.Message();
    EXPECT_EQ(out.statement, Select(where));
    Strings ids = Column(AddressResult::ID);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids);
  }
  // The catalog the search read names the column a number.
  const auto& names = AddressTableColumns();
  // The column names and their types are parallel lists, so the position found here also picks the
  // type. Folded gives the name in the engine's own letter case.
  const auto at = std::find_if(names.begin(), names.end(),
                               [&](const std::string& n) { return n == Folded("KUNDENNR"); });
  ASSERT_NE(at, names.end());
  EXPECT_EQ(SqlTypeNeedsQuotes(TypeFromTypeText(AddressTableColumnTypes()[size_t(at - names.begin())])), 0);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADRESSEN")[0][0], "4") << "no term changed the table";
  EXPECT_TRUE(Messages().empty());
}

TEST_P(AddressSearch, AnEmptyFieldBecomesSuchbegriffAndStaysSo) {
  // The start table fills the column from the names and the town, new addresses as well.
  Run({"INSERT INTO ADRESSEN (ID, FIRMA, VORNAME, ZUNAME, ORT) VALUES "
       "(5, 'Ölmühle Ärnstein', 'Ida', 'Übelhör', 'Linz')"});
  const TermCase cases[] = {
      {"the town", "", "graz", "SUCHBEGRIFF %LIKE% '%graz%'", {"2"}},
      {"a company", "", "söhne", "SUCHBEGRIFF %LIKE% '%söhne%'", {"3"}},
      {"a new address by its surname", "", "übel", "SUCHBEGRIFF %LIKE% '%übel%'", {"5"}},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddressSearchOutcome out = Search(c.field, c.term);
    // Search stored an empty field just before, so the search itself put this name back into the
    // stored values.
    EXPECT_EQ(Stored().addressSearchField, "SUCHBEGRIFF");
    std::string where = c.where;
    where.replace(where.find("%LIKE%"), 6, Like());
    EXPECT_EQ(out.statement, Select(where));
    EXPECT_EQ(Column(AddressResult::ID), c.ids);
  }
  EXPECT_TRUE(Messages().empty());

  // A table of another profile without the column refuses the search and says why.
  Run({"CREATE TABLE KUNDEN (ID INTEGER PRIMARY KEY, ZUNAME VARCHAR(50))"});
  Config().ODBCTABLE = "KUNDEN";
  ASSERT_TRUE(ReadAddressTableFields().failure.Ok());
  AddressSearchOutcome out = Search("", "x");
  // The default field is stored even though the search is then refused.
  EXPECT_EQ(Stored().addressSearchField, "SUCHBEGRIFF");
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.failure.Kind(), FailureKind::Refused);
  EXPECT_EQ(out.failure.Message(), UnknownSearchFieldMessage("SUCHBEGRIFF"));
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
}

TEST_P(AddressSearch, AFieldTheTableLacksIsRefusedBeforeAnyQuery) {
  // An old result, to see that a refused search does not leave it standing as if it had been
  // found.
  AddressResultColumns()[AddressResult::ID] = {"old"};
  AddressSearchOutcome out = Search("GIBTSNICHT; DROP TABLE ADRESSEN", "x");
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.failure.Message(), UnknownSearchFieldMessage("GIBTSNICHT; DROP TABLE ADRESSEN"));
  EXPECT_TRUE(out.error.empty()) << "no database error to remember";
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  // The field name goes into the SQL as text and cannot be bound like the term, so it must not
  // appear in any statement unless the table has such a column.
  for (const auto& s : statements_) EXPECT_EQ(s.find("GIBTSNICHT"), std::string::npos) << s;
  EXPECT_TRUE(Column(AddressResult::ID).empty()) << "the old results are cleared all the same";
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADRESSEN")[0][0], "4");
}

TEST_P(AddressSearch, FullListComparesTheIdColumnWithItself) {
  // The given condition replaces both field and term. ID=ID holds for each row that has an ID, so
  // the whole table is listed.
  AddressSearchOutcome out = Search("ID", "ignored", FullAddressListCondition());
  EXPECT_EQ(out.statement, Select("ID=0 OR ID=ID"));
  EXPECT_EQ(out.rows, 4);
  EXPECT_EQ(Column(AddressResult::ZUNAME).size(), 4u);
}

TEST_P(AddressSearch, IdOnlyModeTellsTheLastIdAndTouchesNothingElse) {
  // This mode and the NAME3 entry below are markers that an ID-only search must leave alone.
  SearchState().selectionListMode = kListProductResults;
  AddressResultColumns()[AddressResult::NAME3] = {"kept"};
  SearchState().addressSearchIdOnly = 1;
  EXPECT_TRUE(Search("PLZ", "!!1010").failure.Ok());
  // Addresses 1 and 4 share this postcode; sorted by ZUNAME, O'Neil comes after Müller, so 4 is
  // read last.
  EXPECT_EQ(SearchState().lastFoundAddressId, 4) << "the ID of the last row read";
  EXPECT_EQ(Search("KUNDENNR", "9999").rows, 0);
  // No row sets it back to 0, so an ID from an earlier search cannot be mistaken for a hit.
  EXPECT_EQ(SearchState().lastFoundAddressId, 0);
  EXPECT_EQ(Column(AddressResult::NAME3), Strings{"kept"});
  EXPECT_EQ(SearchState().selectionListMode, kListProductResults);

  SearchState().addressSearchIdOnly = 0;
  // This mode copies the row into the current address and still leaves the result lists as they
  // were.
  SearchState().addressSearchIntoCurrent = 1;
  EXPECT_EQ(Search("KUNDENNR", "1002").rows, 1);
  EXPECT_EQ(CurrentAddress().ZUNAME, "Größwang");
  EXPECT_EQ(CurrentAddress().NAME1, "Bäckerei Größwang");
  EXPECT_EQ(Column(AddressResult::NAME3), Strings{"kept"});
  // Still the 0 of the search without a hit: filling the current address does not report an ID
  // here.
  EXPECT_EQ(SearchState().lastFoundAddressId, 0);
}

TEST_P(AddressSearch, AConfiguredFieldTheResultLacksEndsTheProgramOnlyWhenARowIsRead) {
  // The configured names are compared with a result only once a row is read, so a search for Linz
  // passes and one for Wien fails.
  AddressFieldNames().push_back("GIBTSNICHT");
  EXPECT_EQ(Search("ORT", "Linz").rows, 0);
  EXPECT_EQ(ended_, 0) << "no row, no test";
  EXPECT_TRUE(Messages().empty());
  AddressSearchOutcome out = Search("ORT", "Wien");
  // The command shows the failure and then ends the program.
  EXPECT_EQ(ended_, 0);
  // The search only asks for the end; acting on it is left to the caller, which has to show the
  // message first.
  EXPECT_EQ(out.end, SearchEnd::AtOnce);
  EXPECT_EQ(out.failure.Kind(), FailureKind::Refused);
  EXPECT_EQ(out.failure.Message(), "Ungültiges Feld 'GIBTSNICHT' aus Konfiguration!");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(AddressSearch, AFailedStatementShowsTheErrorAndLeavesTheListsCleared) {
  AddressResultColumns()[AddressResult::ID] = {"old"};
  // The sort column is not checked beforehand like the search field, so this name reaches the
  // database and makes the statement itself fail.
  Config().ODBCSORT = "GIBTSNICHT";
  AddressSearchOutcome out = Search("ORT", "Wien");
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.failure.Kind(), FailureKind::Statement);
  EXPECT_FALSE(out.error.empty());
  EXPECT_EQ(out.failure.Message(), out.error) << "the database's own words";
  // A database error is also remembered here, unlike a refused field, which leaves the outcome's
  // error empty.
  EXPECT_EQ(SearchState().lastAddressSearchError, out.error);
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  EXPECT_TRUE(Column(AddressResult::ID).empty());
}

// Every test above runs once per engine, so an expectation must hold for both or go through Like
// or Folded.
INSTANTIATE_TEST_SUITE_P(Engines, AddressSearch, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
