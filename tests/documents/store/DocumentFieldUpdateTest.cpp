/*
 * Checks the update of a single column in stored document headers, on SQLite and on PostgreSQL.
 * Each call turns a key, a column, a value and an optional comparison into one UPDATE, adds the
 * time stamp unless the configuration takes that column out, and returns an Outcome. Names and
 * values that do not have the expected form are refused before a statement is sent. Refusals and
 * failures are logged, and showing them is left to the caller, so the tests watch the recorded
 * statements, the event log and the empty message list together.
 */
#include "documents/store/DocumentFieldUpdate.h"
#include "data/ConnectionStrings.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

class DocumentFieldUpdate : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A skip raised in StoreTest::SetUp ends only that function. Without this check the inserts
    // would run on an engine that is not there.
    if (IsSkipped()) return;
    // The rows differ in AUSGABE (0, 3, 1) and KOPIEVER (0, 2, 0), so that a condition such as
    // "less than 1" hits some rows and misses others.
    Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE, KOPIEVER) VALUES (1, 0, 202600001, 0, 0)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE, KOPIEVER) VALUES (2, 6, 82600001, 3, 2)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE, KOPIEVER) VALUES (3, 7, 82600002, 1, 0)"});
  }
};

TEST_P(DocumentFieldUpdate, OneFieldWithTheTimeStamp) {
  // An update that finds no row is still a success, so Ok says nothing about whether the document
  // exists.
  EXPECT_TRUE(UpdateDocumentField("ID", "17", "BEZAM", "20260314").Ok());  // matches nothing
  EXPECT_TRUE(UpdateDocumentField("ID", "2", "BEZAM", "20260314").Ok());
  EXPECT_EQ(statements_.back(),
            "UPDATE protadr SET BEZAM=20260314, ADR_TIMESTAMP='14.03.2026 10:15:00' WHERE ID=2");
  EXPECT_EQ(One("SELECT BEZAM FROM protadr WHERE ID=2"), "20260314");
  // Columns listed here are left to the database, so the time stamp disappears from the statement.
  Config().ODBCPROTADRAUTO = {"ID", "ADR_TIMESTAMP"};
  EXPECT_TRUE(UpdateDocumentField(2, "KOPIEVER", "1").Ok());
  EXPECT_EQ(statements_.back(), "UPDATE protadr SET KOPIEVER=1 WHERE ID=2");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(DocumentFieldUpdate, AQuotedTextIsSentAsAValue) {
  const std::string remark = "Rück'ruf; DROP TABLE protadr --";
  // SqlQuoted doubles the inner quote and puts quotes around the whole. The text is then accepted
  // as one literal, and its semicolon and dashes are stored as plain characters.
  EXPECT_TRUE(UpdateDocumentField("ID", "1", "AMERKUNG", SqlQuoted(remark)).Ok());
  EXPECT_EQ(statements_.back(),
            "UPDATE protadr SET AMERKUNG='Rück''ruf; DROP TABLE protadr --', "
            "ADR_TIMESTAMP='14.03.2026 10:15:00' WHERE ID=1");
  EXPECT_EQ(One("SELECT AMERKUNG FROM protadr WHERE ID=1"), "Rück'ruf; DROP TABLE protadr --");
  // Text that is neither a number nor a quoted literal never reaches the database; the refusal
  // comes back for the command to show.
  statements_.clear();
  // One row each for a bad value, a bad key and a bad column name. Each part is checked
  // separately, and the message names the field concerned.
  const struct {
    const char *key, *column, *value, *refusal;
  } refused[] = {
      {"1", "EMAIL", "x' OR '1'='1",
       "Der Wert 'x' OR '1'='1' im Feld 'EMAIL' ist keine gültige Zahl!"},
      {"1 OR 1=1", "BEZAM", "0", "Der Wert '1 OR 1=1' im Feld 'ID' ist keine gültige Zahl!"},
      {"1", "BEZAM=0, STORNO", "1", "Ungültiger Spaltenname 'BEZAM=0, STORNO'!"},
  };
  for (const auto& r : refused) {
    const Outcome outcome = UpdateDocumentField("ID", r.key, r.column, r.value);
    EXPECT_EQ(outcome.Kind(), FailureKind::Refused) << r.column;
    EXPECT_EQ(outcome.Message(), r.refusal);
  }
  // The list was cleared before the loop, so an empty list shows that the refusals came before any
  // contact with the database.
  EXPECT_TRUE(statements_.empty());
  EXPECT_EQ(eventLog_.size(), 3u);
  EXPECT_TRUE(Messages().empty()) << "the command shows it, not the store";
  EXPECT_EQ(Count("protadr"), 3);
}

TEST_P(DocumentFieldUpdate, TheMarkAllCommandsChangeEveryMatchingRow) {
  // The last argument replaces the equals sign, giving AUSGABE<1. Only row 1 with its 0 changes;
  // row 3 already has 1 and row 2 keeps its 3.
  EXPECT_TRUE(UpdateDocumentField("AUSGABE", "1", "AUSGABE", "1", "<").Ok());
  EXPECT_EQ(Rows("SELECT AUSGABE FROM protadr ORDER BY ID"),
            (std::vector<Strings>{{"1"}, {"3"}, {"1"}}));
  // The comparison text goes between the column and the value as it is, so it can carry further
  // conditions. The value 1 ends up after the last "<", and the column name has to be repeated
  // inside the text. Rows 1 and 3 match, and row 2 keeps its 2.
  EXPECT_TRUE(UpdateDocumentField("KOPIEVER", "1", "KOPIEVER", "1",
                                  "= 0 OR KOPIEVER IS NULL OR KOPIEVER <")
                  .Ok());
  EXPECT_TRUE(EndsWith(statements_.back(), " WHERE KOPIEVER= 0 OR KOPIEVER IS NULL OR KOPIEVER <1"));
  EXPECT_EQ(Rows("SELECT KOPIEVER FROM protadr ORDER BY ID"),
            (std::vector<Strings>{{"1"}, {"2"}, {"1"}}));
}

TEST_P(DocumentFieldUpdate, FailuresAreLoggedAndReturned) {
  // The column name is well formed and passes the check, so it is the database that rejects it.
  // That gives the kind Statement and not Refused.
  const Outcome failed = UpdateDocumentField("ID", "1", "GIBTSNICHT", "1");
  EXPECT_EQ(failed.Kind(), FailureKind::Statement);
  // Read as the message box shows it.
  EXPECT_NE(NormalizeMessageLineEnds(failed.Message())
                .find("SQL-Anweisung:\r\nUPDATE protadr SET GIBTSNICHT=1"),
            std::string::npos)
      << failed.Message();
  ASSERT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(eventLog_[0], failed.Message());
  // Points to a source that does not exist, by an unknown name or by a file that was never
  // created. A leading "!" stands for a database file given by its path.
  Config().ODBCPROTADRDSN = IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt.db");
  // The password contains a semicolon and braces, which have a meaning of their own in a
  // connection string. A simple cut at the next semicolon would leave part of it in the message.
  Config().ODBCPROTADRPWD = "geheim;{x}";
  const Outcome unreachable = UpdateDocumentField("ID", "1", "BEZAM", "1");
  EXPECT_EQ(unreachable.Kind(), FailureKind::Unreachable);
  EXPECT_EQ(unreachable.Message().find("geheim"), std::string::npos) << unreachable.Message();
  EXPECT_NE(unreachable.Message().find("; "), std::string::npos);
  EXPECT_EQ(eventLog_.size(), 2u);
  EXPECT_TRUE(Messages().empty()) << "the command shows it, not the store";
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentFieldUpdate,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

// A value in braces may contain semicolons, and a doubled closing brace stands for one brace. In
// {a;b}}c} the value therefore ends only at the last brace, and UID=x after it must be kept.
TEST(ConnectStringWithoutPassword, DropsThePasswordAlone) {
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=Belege;UID=kalvo;PWD=geheim"), "DSN=Belege;UID=kalvo");
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=Belege;PWD={a;b}}c};UID=x"), "DSN=Belege;UID=x");
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=Belege"), "DSN=Belege");
}

}  // namespace
}  // namespace kalvo
