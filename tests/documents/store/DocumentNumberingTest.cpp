/*
 * Checks how a saved document gets its number, on SQLite and on PostgreSQL. The NumberingOn tests
 * put rows into protadr, save through SaveShown and compare the DOCNR read back, so clock, start
 * values and stored rows must be set before the save. Two sequences run side by side: invoices
 * (type 0) with the full year in front, and the other types in a smaller eight-digit range. The
 * last two tests need no database: they pin the SQL text and the arithmetic under a fixed clock
 * and give the clock back at their end.
 */
#include "documents/store/DocumentNumbering.h"
#include "documents/store/DocumentSaving.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;

// A stored row's number as SQL; kEmpty is a row whose number is empty: NULL on PostgreSQL, an
// empty text on SQLite (which sorts it above every number).
constexpr const char* kEmpty = "empty";

// The number is SQL text rather than an int, so that a row can also stand for one without a
// number.
struct StoredRow {
  int type;
  std::string number;
};

struct NumberingCase {
  const char* name;
  int today;
  int startInvoice, startOther;
  std::vector<StoredRow> stored;
  std::vector<int> typesSaved;
  std::vector<int> expected;
};

// The first invoice number of a year is year * 100000 + startInvoice, so 2026 with 500 gives
// 202600500; with startOther 0 the other types begin at 82600000. A highest number from an earlier
// year restarts the count, one from a later year is continued, and 202699999 simply runs on into
// 202700000.
const std::vector<NumberingCase> kCases = {
    {"EmptyTableStartsAtTheStartValue", 20260314, 500, 0, {}, {0, 0}, {202600500, 202600501}},
    {"AllOtherTypesShareOneSequence", 20260314, 0, 0, {}, {6, 7}, {82600000, 82600001}},
    {"LastInvoiceOfLastYearRestarts", 20260102, 0, 0, {{0, "202500731"}}, {0}, {202600000}},
    {"LastOfferOfLastYearRestarts", 20260102, 0, 0, {{6, "82500040"}}, {6}, {82600000}},
    {"FutureYearIsKept", 20260314, 0, 0, {{0, "202700005"}}, {0}, {202700006}},
    {"CounterRunsIntoNextYear", 20261230, 0, 0, {{0, "202699999"}}, {0, 0}, {202700000, 202700001}},
    {"EmptyHighestRowGivesWayToTheNext", 20260314, 0, 0, {{0, "202600012"}, {0, kEmpty}}, {0},
     {202600013}},
    {"SequencesDoNotMeet", 20260314, 0, 0, {{0, "202600044"}, {6, "82600007"}}, {6, 0, 9},
     {82600008, 202600045, 82600009}},
};

class NumberingOn : public StoreTest {};

TEST_P(NumberingOn, EveryEdgeCaseGivesItsNumbers) {
  for (const NumberingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so a row left by the case before could still hold the highest
    // number.
    Run({"DELETE FROM protadr", "DELETE FROM protpr"});
    FixClock(c.today, 90000);
    Config().STARTRECHNUNGSNUMMER = c.startInvoice;
    Config().STARTDOCNUMMER = c.startOther;
    for (const StoredRow& r : c.stored)
      Run({"INSERT INTO protadr (DOCTYPE, DOCNR, DOCDATUM) VALUES (" + std::to_string(r.type) +
           ", " + (r.number != kEmpty ? r.number : IsPg() ? "NULL" : "''") + ", 20250101)"});
    std::vector<int> numbers;
    for (int type : c.typesSaved) {
      const SavedDocument saved = SaveShown(Header(type, "Kunde"), ItemTexts("A", 1), Context());
      const int id = saved.id;
      ASSERT_GT(id, 0) << ::testing::PrintToString(Messages());
      numbers.push_back(std::stoi(One("SELECT DOCNR FROM protadr WHERE ID=" + std::to_string(id))));
      // The number handed back to the caller must be the one in the row.
      EXPECT_EQ(saved.number, numbers.back());
    }
    EXPECT_EQ(numbers, c.expected);
    // Drawing a number reads the clock; it leaves the program's date alone.
    EXPECT_EQ(State().todayDate, 0);
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

// Rows without a number (an import that brought none) must not hide the last invoice number:
// PostgreSQL puts NULL first in a descending order.
TEST_P(NumberingOn, RowsWithoutANumberDoNotHideTheLastOne) {
  // It takes two rows with NULL: the query reads two rows, so if NULL came first they would fill
  // the result and 202600012 would not be seen.
  Run({"INSERT INTO protadr (DOCTYPE, DOCNR) VALUES (0, 202600012)",
       "INSERT INTO protadr (DOCTYPE, DOCNR) VALUES (0, 0)",
       "INSERT INTO protadr (DOCTYPE, DOCNR) VALUES (8, NULL)",
       "INSERT INTO protadr (DOCTYPE, DOCNR) VALUES (8, NULL)"});
  EXPECT_EQ(GetLastDocumentNumber(0).number, 202600012);
  // 202600012 lies above the bound of the second sequence, which leaves just the row holding 0.
  EXPECT_EQ(GetLastDocumentNumber(6).number, 0);
}

// The last number that cannot be read is handed up, 0 and never a guess; a failed statement is
// logged with its text, and nothing is shown here.
TEST_P(NumberingOn, AnUnreadableLastNumberIsHandedUp) {
  Run({"INSERT INTO protadr (DOCTYPE, DOCNR) VALUES (0, 202600012)"});
  const std::string table = Config().ODBCPROTADRTABLE;
  Config().ODBCPROTADRTABLE = "gibtsnicht";
  const LastDocumentNumber refused = GetLastDocumentNumber(0);
  // The real table name is back before the checks, so the second half can fail for its data source
  // alone.
  Config().ODBCPROTADRTABLE = table;
  EXPECT_EQ(refused.number, 0);
  EXPECT_EQ(refused.failure.Kind(), FailureKind::Statement);
  EXPECT_NE(refused.failure.Message().find("SQL-Anweisung:\nSELECT DOCNR FROM gibtsnicht"),
            std::string::npos)
      << refused.failure.Message();
  EXPECT_EQ(eventLog_, std::vector<std::string>{refused.failure.Message()});

  // Now the source itself cannot be opened, which must give another kind of failure than a refused
  // statement.
  Config().ODBCPROTADRDSN = IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt/daten.db");
  const LastDocumentNumber unreachable = GetLastDocumentNumber(0);
  EXPECT_EQ(unreachable.number, 0);
  EXPECT_EQ(unreachable.failure.Kind(), FailureKind::Unreachable);
  EXPECT_FALSE(unreachable.failure.Message().empty());
  EXPECT_EQ(eventLog_.size(), 1u) << "an open that fails is not logged";
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
}

TEST_P(NumberingOn, TheSqlLogShowsTheNumberQueries) {
  SaveShown(Header(0, "Rechnung"), ItemTexts("R", 1), Context()).id;
  SaveShown(Header(6, "Angebot"), ItemTexts("A", 1), Context()).id;
  std::string tail = IsPg() ? " NULLS LAST LIMIT 2" : " LIMIT 2";
  auto has = [&](const std::string& s) {
    return std::find(statements_.begin(), statements_.end(), s) != statements_.end();
  };
  EXPECT_TRUE(has("SELECT DOCNR FROM protadr ORDER BY DOCNR DESC" + tail))
      << ::testing::PrintToString(statements_);
  // The bound is half the first invoice number of the year, 202600000 / 2 = 101300000, and so
  // parts numbers around 82600000 from those around 202600000.
  EXPECT_TRUE(has("SELECT DOCNR FROM protadr WHERE DOCNR < 101300000 ORDER BY DOCNR DESC" + tail));
  // Drawing and writing happen under the lock the transaction took first; before it comes only
  // how long to wait for it.
  const std::vector<std::string> first(statements_.begin(), statements_.begin() + 2);
  const std::vector<std::string> expected =
      IsPg() ? std::vector<std::string>{"SET LOCAL lock_timeout = 15000",
                                        "LOCK TABLE protadr IN EXCLUSIVE MODE"}
             : std::vector<std::string>{"PRAGMA busy_timeout = 15000", "BEGIN IMMEDIATE"};
  EXPECT_EQ(first, expected);
}

TEST_P(NumberingOn, AFailingReadDrawsNoNumberAndLeavesTheSaveUsable) {
  // A header table without DOCNR makes the reading of the last number fail before anything is
  // written.
  Run({"DROP TABLE protadr", "CREATE TABLE protadr (ID INTEGER PRIMARY KEY, DOCTYPE INTEGER)"});
  EXPECT_EQ(SaveShown(Header(0, "X"), ItemTexts("X", 1), Context()).id, 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("SQL-Anweisung:\r\nSELECT DOCNR FROM protadr"), std::string::npos)
      << Messages()[0];
  EXPECT_FALSE(SaveRunGuard::Running());
  EXPECT_EQ(Count("protpr"), 0);
  Run({"DROP TABLE protadr", "DROP TABLE protpr"});
  Run(test::DocumentTableScript(IsPg()));
  // With fresh tables the next save goes through, so the failed one left nothing behind that would
  // refuse it.
  EXPECT_GT(SaveShown(Header(0, "Y"), ItemTexts("Y", 1), Context()).id, 0);
  EXPECT_EQ(One("SELECT DOCNR FROM protadr"), "202600000");
}

INSTANTIATE_TEST_SUITE_P(Engines, NumberingOn, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

TEST(NumberingStatement, TopAndLimitForms) {
  ResetAllGlobals();
  Clock::SetFixed(LocalDateTime{2026, 3, 14, 9, 0, 0});
  EXPECT_EQ(LastDocumentNumberSql(6, "protadr", true, false),
            "SELECT TOP 2 DOCNR FROM protadr WHERE DOCNR < 101300000 ORDER BY DOCNR DESC");
  EXPECT_EQ(LastDocumentNumberSql(0, "belege", true, false),
            "SELECT TOP 2 DOCNR FROM belege ORDER BY DOCNR DESC");
  EXPECT_EQ(LastDocumentNumberSql(0, "protadr", false, false),
            "SELECT DOCNR FROM protadr ORDER BY DOCNR DESC LIMIT 2");
  // The start value moves the bound with it: 202600500 / 2 = 101300250.
  Config().STARTRECHNUNGSNUMMER = 500;
  EXPECT_EQ(LastDocumentNumberSql(7, "protadr", false, false),
            "SELECT DOCNR FROM protadr WHERE DOCNR < 101300250 ORDER BY DOCNR DESC LIMIT 2");
  Clock::SetFixed(std::nullopt);
}

TEST(NumberingArithmetic, CurrentInvoiceNumbersAndYears) {
  ResetAllGlobals();
  Clock::SetFixed(LocalDateTime{2026, 3, 14, 9, 0, 0});
  EXPECT_EQ(IsDocumentNumberCurrent(0, 202600001), 1);
  EXPECT_EQ(IsDocumentNumberCurrent(0, 201600000), 1);  // ten years back
  EXPECT_EQ(IsDocumentNumberCurrent(0, 201599999), 0);
  EXPECT_EQ(IsDocumentNumberCurrent(6, 82600001), 0);   // the second sequence never is
  EXPECT_EQ(MakeDocumentNumber(0), 202600000);
  EXPECT_EQ(MakeDocumentNumber(13), 82600000);
  // The second argument is the candidate, already counted up: 82500041 belongs to last year and
  // gives way to 82600000, while 82700003 comes back unchanged.
  EXPECT_EQ(NextDocumentNumber(6, 82500041), 82600000);
  EXPECT_EQ(NextDocumentNumber(6, 82700003), 82700003);
  Clock::SetFixed(std::nullopt);
}

}  // namespace
}  // namespace kalvo
