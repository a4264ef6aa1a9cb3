/*
 * Builds the document tables and the fixed program state that store tests run against, and offers
 * them short queries and sample documents. SetUp creates the tables, points both data sources at
 * the test's database, fixes the clock and finally empties the statement list, so that a test sees
 * only its own SQL. RestartProgram imitates a new process on the same database: it resets the
 * globals and sets them up again.
 */
#include "store/StoreTestSupport.h"

#include "app/document/DocumentValues.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/config/ConfigValues.h"
#include "data/SqlStatementLog.h"
#include "core/valuetable/StoredValues.h"

namespace kalvo::test {

std::vector<std::string> DocumentTableScript(bool postgres) {
  std::vector<std::string> statements = StartDataScript("dokumente.schema.sql");
  if (postgres)
    for (auto& s : ScriptStatements(std::string(KALVO_SOURCE_DIR) +
                                    "/startdata/postgresql/dokumente.identity.sql"))
      statements.push_back(s);
  return statements;
}

void StoreTest::SetUp() {
  DataTest::SetUp();
  if (IsSkipped()) return;
  Run(DocumentTableScript(IsPg()));
  ConfigureStore();
  FixClock(20260314, 101500);
  Stored().DisplayPeriodFrom = 20000101;
  Stored().DisplayPeriodTo = 22000101;
  context_.EditorDocumentDate = 20260314;
  context_.CurrentProfileNumber = 1;
  context_.ItemRowLines = 3;
  DocValues().ItemRowLines = 3;
  statements_.clear();
}

void StoreTest::RestartProgram() {
  // The reset comes first, or it would undo the settings below. The members context_ and
  // statements_ are not touched, so statements from before the restart stay in the list.
  ResetAllGlobals();
  SetSqlStatementObserver([this](const std::string& s) { statements_.push_back(s); });
  SetEventLogSink([this](long, const std::string& text) { eventLog_.push_back(text); });
  ConfigureStore();
  Stored().DisplayPeriodFrom = 20000101;
  Stored().DisplayPeriodTo = 22000101;
  DocValues().ItemRowLines = 3;
}

void StoreTest::TearDown() {
  // Releases the fixed time, which would otherwise carry over to later tests in the same process.
  Clock::SetFixed(std::nullopt);
  DataTest::TearDown();
}

void StoreTest::ConfigureStore() {
  Config().ODBCPROTADRDSN = DataSource();
  Config().ODBCPROTPRDSN = DataSource();
  Config().ODBCPROTADRTOP = 0;
  Config().ODBCPROTPRTOP = 0;
}

std::string StoreTest::One(const std::string& sql) {
  auto rows = Rows(sql);
  return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
}

int StoreTest::Count(const std::string& table, const std::string& where) {
  return std::stoi(One("SELECT COUNT(*) FROM " + table + (where.empty() ? "" : " WHERE " + where)));
}

DocumentHeaderValues StoreTest::Header(int type, const std::string& name) {
  DocumentHeaderValues h;
  h.DOCTYPE = type;
  h.NAME1 = name;
  h.STRASSE = "Hauptstraße 1";
  h.PLZ = "1010";
  h.ORT = "Wien";
  h.LAND = 43;
  h.KUNDENNR = 4711;
  h.EBETRAG = 120.0;
  h.DOCDATUM = 20260314;
  h.DOCZEIT = 101500;
  h.NUM1 = 3;
  return h;
}

Strings StoreTest::ItemTexts(const std::string& tag, int lines) {
  Strings texts;
  for (int i = 1; i <= lines; ++i) {
    std::string n = std::to_string(i);
    texts.insert(texts.end(), {n + " Stk", tag + "-" + n, "Artikel " + n, "20", "10,00",
                               std::to_string(10 * i), ""});
  }
  return texts;
}

}  // namespace kalvo::test
