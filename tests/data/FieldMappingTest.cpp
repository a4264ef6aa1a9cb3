/*
 * Checks the way from a database row to the texts shown for it. Profile lines fill shared lists of
 * column names, a row's values stand beside them by position, and the Build functions compose one
 * text per configured field, which goes into the result lists or into CurrentAddress. The
 * FieldMapping tests set names and values by hand, while MappedRecord reads a stored record from
 * SQLite and PostgreSQL. Names, values and results are program-wide state, so a test sets up the
 * profile first, then the row, then builds.
 */
#include "core/config/ConfigValues.h"
#include "data/CurrentAddress.h"
#include "data/DataTestSupport.h"
#include "data/FieldMapping.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/TableFields.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

using test::ApplyProfileLine;
using test::ApplyProfileLines;
using test::KalvoTest;
using Strings = std::vector<std::string>;

class FieldMapping : public KalvoTest {
 protected:
  // The current row: names as the profile lists them, values beside them.
  void Row(const Strings& names, const Strings& values) {
    // Assignment replaces the names that ApplyProfileLines appended, so Row has to come after it;
    // the other way round, the profile's names would be added behind the row's and no longer match
    // the values.
    AddressFieldNames() = names;
    AddressRecordValues() = values;
  }
  // Counts calls of the missing-field service. The tests expect it to stay 0, because a missing
  // column comes back as an Outcome for the caller to show.
  int missing_ = 0;
  kalvo::test::StandInServices services_;
  void SetUp() override {
    KalvoTest::SetUp();
    services_.missingField = [this] { ++missing_; };
  }
};

TEST_F(FieldMapping, ProfileListsFillTheFieldNamesInLineOrder) {
  // ODBCNAME1 comes twice on purpose: the setting keeps the last line's text, while the name list
  // grows with each line, so FIRMA stands in it twice. ODBCAUTO fills a list of its own.
  ApplyProfileLines({"ODBCNAME1=FIRMA, ABTEILUNG", "ODBCID=ID", "ODBCAUTO=ID_AUTO, X",
                     "ODBCPRPREIS=PREIS", "ODBCNAME1=FIRMA"});
  EXPECT_EQ(Config().ODBCNAME1, "FIRMA");
  EXPECT_EQ(AddressFieldNames(), (Strings{"FIRMA", "ABTEILUNG", "ID", "FIRMA"}));
  EXPECT_EQ(AddressAutoColumns(), (Strings{"ID_AUTO", "X"}));
  EXPECT_EQ(ProductFieldNames(), (Strings{"PREIS"}));
  EXPECT_FALSE(ApplyColumnListKey("ODBCTABLE", "x"));
  ClearFieldNameLists();
  EXPECT_TRUE(AddressFieldNames().empty());
  EXPECT_TRUE(AddressAutoColumns().empty());
}

TEST_F(FieldMapping, LookupTakesTheFirstNameThatBeginsWithTheRequest) {
  // "NAME" passes over VORNAME, where it stands only at the end, and takes NAME1 at index 1, hence
  // "Eins". NAME2 is a known name at index 2, but the row has two values.
  Row({"VORNAME", "NAME1", "NAME2"}, {"Hans", "Eins"});
  EXPECT_EQ(LookupAddressField("NAME"), "Eins");
  EXPECT_EQ(LookupAddressField("NAME2"), "");  // beyond the values: empty
  EXPECT_EQ(LookupAddressField(""), std::nullopt);
  EXPECT_EQ(missing_, 0);
}

struct ComposeCase {
  std::string list;
  Strings names, values;
  ComposeKind kind;
  std::string expected;
};

TEST_F(FieldMapping, ComposesOneTextPerFieldList) {
  // Parts are trimmed and joined by one blank, and an empty part adds none: "  A ", "" and "B"
  // give "A B". Runs of blanks inside a value shrink to one. The letters m, W and a become a
  // salutation under AddressName3 alone; other text such as "Dr" passes unchanged.
  const ComposeCase cases[] = {
      {"A,B,C", {"A", "B", "C"}, {"  A ", "", "B"}, ComposeKind::Address, "A B"},
      {"", {"A"}, {"x"}, ComposeKind::Address, ""},
      {"S", {"S"}, {"m"}, ComposeKind::AddressName3, "Herr"},
      {"S", {"S"}, {"W"}, ComposeKind::AddressName3, "Frau"},
      {"S", {"S"}, {"a"}, ComposeKind::AddressName3, "Fam."},
      {"S", {"S"}, {"Dr"}, ComposeKind::AddressName3, "Dr"},
      {"S", {"S"}, {"W"}, ComposeKind::Address, "W"},
      {"A, B", {"A", "B"}, {"Firma", "Abteilung"}, ComposeKind::Address, "Firma Abteilung"},
      {"A,B", {"A", "B"}, {"x        y", " z"}, ComposeKind::Address, "x y z"},
  };
  for (const auto& c : cases) {
    Row(c.names, c.values);
    EXPECT_EQ(ComposeFieldText(c.list, c.kind), c.expected) << c.list << " " << c.values[0];
  }
  // For a price scale the blank between quantity and price becomes a semicolon too, so "10 9,50"
  // and "20 9,00" join into one list with their decimal commas kept.
  ProductFieldNames() = {"S1", "S2", "BEZ"};
  ProductRecordValues() = {"10 9,50", "20 9,00", "  Kaffee  "};
  EXPECT_EQ(ComposeFieldText("S1,S2", ComposeKind::ProductStaffel), "10;9,50;20;9,00");
  EXPECT_EQ(ComposeFieldText("BEZ", ComposeKind::Product), "Kaffee");
  EXPECT_EQ(missing_, 0);
}

TEST_F(FieldMapping, AddressRowGoesToEveryResultListOrIntoCurrentAddress) {
  ApplyProfileLines({"ODBCID=ID", "ODBCNAME1=VORNAME,ZUNAME", "ODBCNAME3=ANREDE",
                     "ODBCINFO=INFO", "ODBCORT=ORT"});
  Row({"ID", "VORNAME", "ZUNAME", "ANREDE", "INFO", "ORT"},
      {"7", "Hans", "Quolmer", "M", "Notiz", "Wien"});
  // Built twice to show that rows are appended. Fields without a configured column get an entry as
  // well, which keeps one index pointing at the same row in all lists.
  ASSERT_TRUE(BuildAddressLines(false).Ok());
  ASSERT_TRUE(BuildAddressLines(false).Ok());
  auto& r = AddressResultColumns();
  for (const auto& list : r.lists) EXPECT_EQ(list.size(), 2u);  // empty lists included
  EXPECT_EQ(r[AddressResult::NAME1][1], "Hans Quolmer");
  EXPECT_EQ(r[AddressResult::NAME3][1], "Herr");
  EXPECT_EQ(r[AddressResult::INFO][1], "Notiz");
  EXPECT_EQ(r[AddressResult::PERSANREDE][1], Config().ANREDELEER);
  EXPECT_TRUE(CurrentAddress().NAME1.empty());

  // With true the same row goes into CurrentAddress instead, and the result lists stay at two
  // rows.
  ASSERT_TRUE(BuildAddressLines(true).Ok());
  EXPECT_EQ(CurrentAddress().ID, "7");
  EXPECT_EQ(CurrentAddress().NAME1, "Hans Quolmer");
  EXPECT_EQ(CurrentAddress().ORT, "Wien");
  EXPECT_EQ(CurrentAddress().PERSANREDE, Config().ANREDELEER);
  EXPECT_EQ(r.Rows(), 2u);
}

TEST_F(FieldMapping, ProductRowGoesToTheSevenLists) {
  ApplyProfileLines({"ODBCPRID=ID", "ODBCPRSTAFFEL=ST1,ST2", "ODBCPRBEZ=BEZ", "ODBCPRPREIS=P"});
  // No names are set here: the values follow the order in which the profile lines listed their
  // columns, ID, ST1, ST2, BEZ, P.
  ProductRecordValues() = {"3", "10 9,50", "20 9,00", "Kaffee", "12.5"};
  ASSERT_TRUE(BuildProductListLines().Ok());
  auto& p = ProductResultColumns();
  EXPECT_EQ(p[ProductResult::ID], Strings{"3"});
  EXPECT_EQ(p[ProductResult::STAFFEL], Strings{"10;9,50;20;9,00"});
  EXPECT_EQ(p[ProductResult::BEZ], Strings{"Kaffee"});
  EXPECT_EQ(p[ProductResult::PREIS], Strings{"12.5"});
  EXPECT_EQ(p[ProductResult::STUECK], Strings{""});
  ClearProductResultLists();
  EXPECT_EQ(p.Rows(), 0u);
}

TEST_F(FieldMapping, MissingConfiguredColumnIsReportedAndStopsTheRow) {
  ApplyProfileLines({"ODBCID=ID", "ODBCNAME1=FEHLT"});
  Row({"ID"}, {"1"});
  const Outcome built = BuildAddressLines(false);
  EXPECT_EQ(built.Kind(), FailureKind::Refused);
  EXPECT_EQ(built.Message(),
            "Definiertes Feld aus Konfigurationsdatei 'FEHLT' wurde in Datenbank nicht gefunden!");
  // The command shows it and then ends the program.
  EXPECT_TRUE(Prompter().Transcript().empty());
  EXPECT_EQ(missing_, 0);
  // ID was present in the row, yet its list is empty too: a refused row leaves nothing behind that
  // would make the lists differ in length.
  EXPECT_EQ(AddressResultColumns().Rows(), 0u);
  for (const auto& list : AddressResultColumns().lists) EXPECT_TRUE(list.empty());

  // The next row that has every field is composed again.
  Row({"ID", "FEHLT"}, {"2", "da"});
  ASSERT_TRUE(BuildAddressLines(false).Ok());
  EXPECT_EQ(AddressResultColumns()[AddressResult::NAME1], Strings{"da"});
}

// The profile's upper-case names against the columns of both engines (PostgreSQL: lower case).
class MappedRecord : public test::DataTest {};

TEST_P(MappedRecord, ConfiguredNamesFindTheColumnsOfEitherEngine) {
  CreateStartTables();
  ConfigureStartProfile();
  bool updatable = false;
  Strings values;
  std::string error;
  ASSERT_EQ(ReadAddressRecord(updatable, 1, values, error), 1);
  MapAddressResultColumns(AddressTableColumns());
  // kNoColumn here would mean that a configured name found no column in this engine's table.
  for (unsigned i : AddressColumnIndex()) EXPECT_NE(i, kNoColumn);
  TakeAddressRow(values);
  ASSERT_TRUE(BuildAddressLines(true).Ok());
  EXPECT_EQ(CurrentAddress().NAME1, "") << "a private customer has no company";
  EXPECT_EQ(CurrentAddress().NAME3, "Herr Dr. Jürgen Müller");
  EXPECT_EQ(CurrentAddress().STRASSE, "Hauptstraße 12");
  EXPECT_EQ(CurrentAddress().ID, "1");
  EXPECT_EQ(CurrentAddress().DATUM.substr(0, 10), "2024-01-15");
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MappedRecord,
                         ::testing::Values(test::Engine::Sqlite, test::Engine::Postgres),
                         test::EngineName);

TEST(MatchResultColumn, PrefixAndLetterCaseAside) {
  const Strings columns = {"id", "name1", "name2", "ort"};
  // "NAME" is a prefix of name1 and name2, and the first in column order wins. The empty request
  // would be a prefix of everything, so it has to be turned away explicitly.
  EXPECT_EQ(MatchResultColumn(columns, "NAME"), 1u);
  EXPECT_EQ(MatchResultColumn(columns, "NAME2"), 2u);
  EXPECT_EQ(MatchResultColumn(columns, "Ort"), 3u);
  EXPECT_EQ(MatchResultColumn(columns, "PLZ"), kNoColumn);
  EXPECT_EQ(MatchResultColumn(columns, ""), kNoColumn);
}

}  // namespace
}  // namespace kalvo
