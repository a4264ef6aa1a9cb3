/*
 * Checks the product search from its terms to the SQL sent, the rows found and the failure handed
 * back. SearchProducts builds a statement from the terms and the configured columns, fills the
 * shared product result lists and writes a line to the event log. The fixture records statements
 * and log entries, so a test can compare the exact SQL along with its effect. Most tests run on
 * SQLite and PostgreSQL; the TOP dialect has a suite of its own, on SQLite alone.
 */
#include <algorithm>

#include "core/MessageBox.h"
#include "core/ProgramEnd.h"
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/FieldNames.h"
#include "data/ProductSearch.h"
#include "data/ResultLists.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

class ProductSearch : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    // A fourth product beside the three start rows. Its number looks like an integer but is stored
    // as text, and its description holds an apostrophe; several cases below depend on both.
    Run({"INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) VALUES "
         "(4, '1001', 'Kaffeetasse O''Brien', 'Stk', 4.5, 20, '')"});
  }
  // The rows or ID found; what the command would show stays in failure_.
  int Search(ProductSearchTerms terms) {
    // Both records are emptied so that the checks see this search alone; otherwise ProductQuery
    // could return a statement of an earlier one.
    statements_.clear();
    eventLog_.clear();
    ProductSearchResult result = SearchProducts(terms);
    failure_ = result.failure;
    return result.found;
  }
  Outcome failure_;
  Strings Numbers() {
    Strings n = ProductResultColumns()[ProductResult::KURZBEZ];
    return n;
  }
  std::string Like() const { return IsPg() ? "ILIKE" : "LIKE"; }
  // The statements that read products (the column type look-up aside).
  std::string ProductQuery() {
    // Searched from the end, so the latest product statement counts. The two prefixes cover the
    // plain form and the TOP dialect.
    for (auto it = statements_.rbegin(); it != statements_.rend(); ++it)
      if (it->rfind("SELECT * FROM PRODUKTE", 0) == 0 || it->rfind("SELECT TOP", 0) == 0) return *it;
    return "<none>";
  }
  // The setting works the other way round: 0 means that product numbers are unique.
  void UniqueNumbers(bool unique) { Config().PRODUKTNREINDEUTIG = unique ? 0 : 1; }
};

struct ProductCase {
  const char* name;
  bool unique;
  ProductSearchTerms terms;
  std::string statement;  // %LIKE% stands for the engine's operator
  Strings numbers;        // in ARTNR order
};

TEST_P(ProductSearch, NumberAndDescriptionFormsBindTheirTerms) {
  // Unique numbers are compared with =, others with LIKE, and wildcards come only from the user.
  // Apostrophes are doubled inside the literal, so "x' OR '1'='1" stays one search text that
  // matches no description. An ID replaces the other terms and also drops the ORDER BY.
  const ProductCase cases[] = {
      {"description between wildcards", false, {"", "%kaffee%"},
       "SELECT * FROM PRODUKTE WHERE BEZEICHNUNG %LIKE% '%kaffee%' ORDER BY ARTNR",
       {"1001", "2200"}},
      {"unique number compares with =", true, {"2200"},
       "SELECT * FROM PRODUKTE WHERE ARTNR ='2200' ORDER BY ARTNR", {"2200"}},
      {"a number typed for a text column stays text", true, {"1001"},
       "SELECT * FROM PRODUKTE WHERE ARTNR ='1001' ORDER BY ARTNR", {"1001"}},
      {"LIKE without added wildcards", false, {"2200"},
       "SELECT * FROM PRODUKTE WHERE ARTNR %LIKE% '2200' ORDER BY ARTNR", {"2200"}},
      {"the user's own wildcards", false, {"%_00"},
       "SELECT * FROM PRODUKTE WHERE ARTNR %LIKE% '%_00' ORDER BY ARTNR", {"1100", "2200", "3300"}},
      {"apostrophe in the term", false, {"", "%O'Brien%"},
       "SELECT * FROM PRODUKTE WHERE BEZEICHNUNG %LIKE% '%O''Brien%' ORDER BY ARTNR", {"1001"}},
      {"injection finds nothing", false, {"", "x' OR '1'='1"},
       "SELECT * FROM PRODUKTE WHERE BEZEICHNUNG %LIKE% 'x'' OR ''1''=''1' ORDER BY ARTNR", {}},
      {"no term: the whole list", false, {},
       "SELECT * FROM PRODUKTE ORDER BY ARTNR", {"1001", "1100", "2200", "3300"}},
      {"the ID filter replaces the terms", false, {"2200", "", "3"},
       "SELECT * FROM PRODUKTE WHERE ID=3", {"3300"}},
  };
  for (const ProductCase& c : cases) {
    SCOPED_TRACE(c.name);
    UniqueNumbers(c.unique);
    int rows = Search(c.terms);
    std::string expected = c.statement;
    // PostgreSQL's LIKE minds letter case, so ILIKE is expected there; that way "%kaffee%" finds
    // "Kaffeetasse" on both engines. Replacing the first placeholder is enough, as no statement
    // here has two.
    if (size_t p = expected.find("%LIKE%"); p != std::string::npos) expected.replace(p, 6, Like());
    EXPECT_EQ(ProductQuery(), expected);
    // Sorted here so that the comparison does not depend on the order in which an engine returns
    // the rows.
    Strings numbers = Numbers();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(rows, int(c.numbers.size()));
    ASSERT_FALSE(eventLog_.empty());
    EXPECT_EQ(eventLog_.back(), "Produktsuche nach: '" + c.terms.number + "', '" +
                                    c.terms.description + "'. Gefunden: " +
                                    std::to_string(c.numbers.size()));
  }
  // Still the three start rows and the added one: none of the terms changed the table.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM PRODUKTE")[0][0], "4");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(ProductSearch, UpToThreeDescriptionColumnsEachOrTheNext) {
  // Four columns are configured, but the condition stops after the third, so ARTNR does not appear
  // in it.
  Config().ODBCPRBEZ = "BEZEICHNUNG, EINHEIT, STAFFEL, ARTNR";
  Search({"", "%std%"});
  std::string like = " " + Like() + " '%std%'";
  EXPECT_EQ(ProductQuery(), "SELECT * FROM PRODUKTE WHERE BEZEICHNUNG" + like + " OR EINHEIT" +
                                like + " OR STAFFEL" + like + " ORDER BY ARTNR");
  EXPECT_EQ(Numbers(), Strings{"3300"});
}

// A product number column of a number type is compared as its text where numbers need not be
// unique, on both engines alike (PostgreSQL has no LIKE for integers).
TEST_P(ProductSearch, ANumberColumnIsComparedAsItsText) {
  UniqueNumbers(false);
  // Numbers() now returns IDs, as the number column is ID. The pattern "_" matches exactly one
  // character and so finds all four IDs from 1 to 4.
  Config().ODBCPRKURZBEZ = "ID";
  for (const std::string term : {"3", "_"}) {
    SCOPED_TRACE(term);
    const int rows = Search({term});
    EXPECT_TRUE(failure_.Ok()) << failure_.Message();
    EXPECT_EQ(ProductQuery(), "SELECT * FROM PRODUKTE WHERE CAST(ID AS TEXT) " + Like() + " '" +
                                  term + "' ORDER BY ARTNR");
    Strings numbers = Numbers();
    std::sort(numbers.begin(), numbers.end());
    const Strings expected = term == "3" ? Strings{"3"} : Strings{"1", "2", "3", "4"};
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(rows, int(numbers.size()));
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_P(ProductSearch, LastNumberPicksTheHighestWithTheLimitDialect) {
  // In this mode the result is the product's ID, not a row count. Highest means by ARTNR: 3300
  // with ID 3 wins over 1001, although that has the higher ID 4. An empty table gives 0.
  int id = Search({"", "", "", true});
  EXPECT_EQ(ProductQuery(), "SELECT * FROM PRODUKTE ORDER BY ARTNR DESC  LIMIT 1 ");
  EXPECT_EQ(id, 3);
  Run({"DELETE FROM PRODUKTE"});
  EXPECT_EQ(Search({"", "", "", true}), 0);
  EXPECT_TRUE(Numbers().empty());
}

TEST_P(ProductSearch, TheRowCheckRunsOnlyWithoutCondition) {
  int calls = 0;
  ProductRowCheck dropNumbers = [&](const std::string&, const std::string&,
                                    const std::array<std::vector<std::string>*, 7>& lists) {
    ++calls;
    // Index 3 is the list of product numbers. The check runs after the row was appended, so back()
    // is the current row; to drop it, the check has to shorten all seven lists itself, or they
    // would no longer line up.
    if (lists[3]->back() != "1001") return 1;
    for (auto* list : lists) list->pop_back();
    return 0;
  };
  ProductSearchTerms terms;
  terms.rowCheck = dropNumbers;
  // The count covers the rows read, including the one the check dropped; three remain in the
  // lists.
  EXPECT_EQ(Search(terms), 4);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(Numbers().size(), 3u);
  EXPECT_EQ(ProductResultColumns()[ProductResult::ID].size(), 3u) << "all seven lists shrink";
  calls = 0;
  terms.description = "%a%";
  Search(terms);
  EXPECT_EQ(calls, 0);
  // A term whose column list is empty leaves no condition: then the check filters.
  Config().ODBCPRBEZ = "";
  Search(terms);
  EXPECT_EQ(ProductQuery(), "SELECT * FROM PRODUKTE ORDER BY ARTNR");
  EXPECT_EQ(calls, 4);
}

TEST_P(ProductSearch, AFailedStatementIsShownWithTheStatementAndFindsNothing) {
  // A sort column that does not exist makes the engine reject the statement.
  Config().ODBCPRSORT = "GIBTSNICHT";
  EXPECT_EQ(Search({"", "%a%"}), 0);
  EXPECT_EQ(failure_.Kind(), FailureKind::Statement);
  const std::string& text = failure_.Message();
  EXPECT_NE(text.find("SQL-Anweisung:"), std::string::npos);
  EXPECT_NE(text.find("ORDER BY GIBTSNICHT"), std::string::npos);
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  EXPECT_TRUE(Numbers().empty());
  EXPECT_EQ(eventLog_.front(), text) << "logged as the command shows it";
  EXPECT_EQ(eventLog_.back(), "Produktsuche nach: '', '%a%'. Gefunden: 0");
}

TEST_P(ProductSearch, AConfiguredFieldTheResultLacksEndsTheProgram) {
  int ended = 0;
  kalvo::test::StandInServices services;
  services.programEnd = [&](int) { ++ended; };
  // Added after the profile was applied, so the list names a field that no column of the result
  // matches.
  ProductFieldNames().push_back("GIBTSNICHT");
  ProductSearchTerms terms;
  terms.description = "%kaffee%";
  // Called directly instead of through Search(), which does not pass on the end value checked
  // below.
  const ProductSearchResult result = SearchProducts(terms);
  // The command shows the failure and then ends the program.
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(result.end, SearchEnd::AtOnce);
  EXPECT_EQ(result.failure.Kind(), FailureKind::Refused);
  EXPECT_EQ(result.failure.Message(), "Ungültiges Feld 'GIBTSNICHT' aus Konfiguration!");
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductSearch, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

// A data source with the TOP switch speaks the TOP dialect (a "!" database file never does).
class ProductSearchTopDialect : public DataTest {};

TEST_P(ProductSearchTopDialect, LastNumberWritesTopOne) {
  Config().ODBCPRDSN = "KalvoSqliteDsn";
  Config().ODBCPRTABLE = "PRODUKTE";
  Config().ODBCPRKURZBEZ = "ARTNR";
  Config().ODBCPRTOP = 1;
  const ProductSearchResult result = SearchProducts({"", "", "", true});
  ASSERT_FALSE(statements_.empty());
  // The first statement is already the search itself, and the limit stands before the column list
  // instead of at the end.
  EXPECT_EQ(statements_.front(), "SELECT TOP 1 * FROM PRODUKTE ORDER BY ARTNR DESC ");
  EXPECT_EQ(result.failure.Kind(), FailureKind::Statement)
      << "SQLite knows no TOP: the failure is handed up";
  EXPECT_EQ(result.found, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductSearchTopDialect, ::testing::Values(Engine::Sqlite),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
