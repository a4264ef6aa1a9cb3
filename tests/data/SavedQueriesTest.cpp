/*
 * Saves, loads, deletes and creates small query files, each holding a search field on the first
 * line and a search term on the second. The files are compared byte by byte, as they are stored in
 * Windows-1252 with CR LF between the lines. Refusals come back in the result for the command to
 * show, and only deleting puts a question to the user. The tables are needed because the field of
 * a loaded query is checked against the columns of the address table.
 */
#include <filesystem>

#include "core/Globals.h"
#include "data/DataTestSupport.h"
#include "data/SavedQueries.h"
#include "data/AddressSearch.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

class SavedQueries : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    // Sample queries are named without a folder, so this setting places them in the test's own
    // directory.
    Paths().sqlQueryFolder = Dir().Path();
  }
};

TEST_P(SavedQueries, RoundTripByteForByteInWindows1252) {
  std::string path = Dir().File("kunden.sql");
  ASSERT_TRUE(SaveAddressQuery(path, {"ZUNAME", "!!'Müller'"}).written);
  // The ü becomes the single byte FC, and no line end follows the term.
  EXPECT_EQ(test::ReadBytes(path), "ZUNAME\r\n!!'M\xFCller'");
  std::optional<AddressQuery> q = LoadAddressQuery(path).query;
  ASSERT_TRUE(q);
  EXPECT_EQ(q->field, "ZUNAME");
  EXPECT_EQ(q->term, "!!'Müller'");
  std::string again = Dir().File("again.sql");
  ASSERT_TRUE(SaveAddressQuery(again, *q).written);
  EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(path));

  ASSERT_TRUE(SaveAddressQuery(path, {"ORT", "Wien"}).written);
  EXPECT_EQ(test::ReadBytes(path), "ORT\r\nWien") << "replaced, not appended";
  EXPECT_TRUE(Messages().empty());
}

TEST_P(SavedQueries, FilesThatChangeNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    std::string term;
  };
  // What counts is whether a second line exists. "ORT\r\n\r\n" has one, though empty, and loads
  // with an empty term; "ORT\r\n" ends after the first and gives no query. Lines after the second
  // are ignored.
  const Case cases[] = {
      {"empty second line", "ORT\r\n\r\n", true, ""},
      {"hand-written line end and more lines", "ORT\r\nWien\r\nLinz\r\n", true, "Wien"},
      {"one line", "ORT\r\n", false, ""},
      {"empty", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(Dir().File("q.sql"), c.bytes);
    const LoadedQuery loaded = LoadAddressQuery(Dir().File("q.sql"));
    const std::optional<AddressQuery>& q = loaded.query;
    EXPECT_EQ(bool(q), c.loads);
    // Too few lines yield no query but also no refusal, unlike the missing file below.
    EXPECT_TRUE(loaded.refusal.Ok());
    if (q) EXPECT_EQ(q->term, c.term);
  }
  EXPECT_TRUE(Messages().empty());
  const LoadedQuery missing = LoadAddressQuery(Dir().File("fehlt.sql"));
  EXPECT_FALSE(missing.query);
  EXPECT_EQ(missing.refusal.Kind(), FailureKind::NotFound);
  EXPECT_EQ(missing.refusal.Message(),
            "Die Datei '" + Dir().File("fehlt.sql") + "' kann nicht geöffnet werden!");
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
}

TEST_P(SavedQueries, AQueryNamingAColumnTheTableLacksIsRefused) {
  // The whole first line is taken as the field name. No column is called that, so the query is
  // refused, and the three rows counted at the end show that the second half never ran.
  test::WriteBytes(Dir().File("q.sql"), "ORT; DELETE FROM ADRESSEN\r\nx");
  const LoadedQuery loaded = LoadAddressQuery(Dir().File("q.sql"));
  EXPECT_FALSE(loaded.query);
  EXPECT_EQ(loaded.refusal.Kind(), FailureKind::Refused);
  EXPECT_EQ(loaded.refusal.Message(), UnknownSearchFieldMessage("ORT; DELETE FROM ADRESSEN"));
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  ASSERT_FALSE(eventLog_.empty());
  EXPECT_EQ(eventLog_.back(), UnknownSearchFieldMessage("ORT; DELETE FROM ADRESSEN"));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADRESSEN")[0][0], "3");
}

TEST_P(SavedQueries, ShortPathsAndDeleting) {
  // "a.s" has exactly three characters, and more than three are required.
  const SavedQuery shortPath = SaveAddressQuery("a.s", {"ORT", "x"});
  EXPECT_FALSE(shortPath.written);
  EXPECT_EQ(shortPath.refusal.Message(), "Bitte geben Sie mehr als 3 Zeichen ein!");
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  std::string path = Dir().File("weg.sql");
  const SavedQuery saved = SaveAddressQuery(path, {"ORT", "x"});
  ASSERT_TRUE(saved.written);
  EXPECT_TRUE(saved.refusal.Ok());
  // Answers are queued before the call that asks. Cancel keeps the file, Ok removes it.
  Prompter().QueueResult(DialogResult::Cancel);  // "Nein"
  EXPECT_FALSE(DeleteAddressQuery(path));
  EXPECT_TRUE(std::filesystem::exists(path));
  Prompter().QueueResult(DialogResult::Ok);  // "Ja"
  EXPECT_TRUE(DeleteAddressQuery(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Messages().back(), "Soll diese Abfrage '" + path + "' wirklich gelöscht werden?");
  // The file is gone by now, so the call returns false without needing a queued answer.
  EXPECT_FALSE(DeleteAddressQuery(path)) << "a missing file asks nothing";
}

TEST_P(SavedQueries, SampleQueriesAreCreatedWithTheirText) {
  EXPECT_EQ(EnsureSampleQuery("MusterL.sql"), Dir().File("MusterL.sql"));
  EXPECT_EQ(test::ReadBytes(Dir().File("MusterL.sql")), "ID\r\n!!1\r\n");
  EnsureSampleQuery("MusterR.sql");
  EXPECT_EQ(test::ReadBytes(Dir().File("MusterR.sql")), "ID\r\n!!2\r\n");
  // An existing file is left as it is, so a sample the user has changed is not reset.
  test::WriteBytes(Dir().File("MusterL.sql"), "ORT\r\nWien");
  EnsureSampleQuery("MusterL.sql");
  EXPECT_EQ(test::ReadBytes(Dir().File("MusterL.sql")), "ORT\r\nWien") << "an edited sample stays";
}

INSTANTIATE_TEST_SUITE_P(Engines, SavedQueries, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
