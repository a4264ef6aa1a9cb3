/*
 * Tests how the texts typed into a recipient block become an address search and a new address
 * record, on SQLite and PostgreSQL. Search turns the block into a condition and runs it through
 * SearchAddresses; the rows found stand in shared result columns, where Ids reads those of the
 * latest search. Searches are compared as SQL text and by the IDs found. The record test composes
 * parallel lists of columns and values and saves them. Column names come from the configuration,
 * so a test changes that before it builds a condition or a record.
 */
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/DataTestSupport.h"
#include "data/FieldNames.h"
#include "data/TypedRecipient.h"
#include "data/RecordWriter.h"
#include "data/ResultLists.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

class RecipientBlock : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base SetUp leaves just that function, so this one has to stop by itself before
    // it touches the tables.
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    // ID 5 leaves 4 free: with four rows, the next key (highest plus one, 6) differs from the row
    // count plus one (5).
    Run({"INSERT INTO ADRESSEN (ID, KUNDENNR, ZUNAME, VORNAME, STRASSE, PLZ, ORT) VALUES "
         "(5, 1005, 'O''Neil', 'Sean', 'Rue d''Alsace 4', '1010', 'Wien')"});
  }
  // The recipient block search as the main dialog runs it: the ID column as search field.
  AddressSearchOutcome Search(const RecipientBlockTexts& block) {
    // The column's type is asked for only when a postcode was typed.
    std::optional<ProgramCondition> condition =
        RecipientSearchCondition(block, !block.postcode.empty() && PostcodeColumnIsNumeric());
    if (!condition) return {};
    // With an empty search text this field gives ID=ID, true for every address that has an ID, so
    // the condition alone picks the rows.
    Stored().addressSearchField = Config().ODBCID;
    return SearchAddresses("", *condition);
  }
  // LIKE minds the case on PostgreSQL, so ILIKE is expected there; SQLite's LIKE ignores it for
  // ASCII letters.
  std::string Like() const { return IsPg() ? " ILIKE " : " LIKE "; }
  Strings Ids() { return AddressResultColumns()[AddressResult::ID]; }
};

TEST_P(RecipientBlock, SearchRequiresEveryTypedFieldWithBoundValues) {
  RecipientBlockTexts town;
  town.town = "Wien";
  EXPECT_EQ(Search(town).statement,
            "SELECT * FROM ADRESSEN where ID=ID AND ORT" + Like() + "'%Wien%' ORDER BY ZUNAME");
  EXPECT_EQ(Ids().size(), 2u);

  // Of the contact just the last word, O'Neil, is compared, with ZUNAME. Quotes are doubled inside
  // the literals, and the postcode must match whole, while the other texts may stand anywhere in
  // their column.
  RecipientBlockTexts more = town;
  more.contact = "Herr Sean O'Neil";
  more.street = "d'Al";
  more.postcode = "1010";
  EXPECT_EQ(Search(more).statement,
            "SELECT * FROM ADRESSEN where ID=ID AND ZUNAME" + Like() + "'%O''Neil%' AND STRASSE" +
                Like() + "'%d''Al%' AND PLZ='1010' AND ORT" + Like() + "'%Wien%' ORDER BY ZUNAME");
  EXPECT_EQ(Ids(), Strings{"5"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADRESSEN")[0][0], "4");
}

TEST_P(RecipientBlock, ANameLineListOfSeveralColumnsMatchesAnyOfThem) {
  Config().ODBCNAME1 = "TITEL,VORNAME,ZUNAME";
  RecipientBlockTexts block;
  block.name1 = "sean";
  AddressSearchOutcome out = Search(block);
  EXPECT_TRUE(out.ran) << "the configured list TITEL,VORNAME,ZUNAME is no column";
  // The OR group needs its parentheses: AND binds tighter, so without them a match in VORNAME or
  // ZUNAME would get round the conditions joined by AND.
  EXPECT_EQ(out.statement, "SELECT * FROM ADRESSEN where ID=ID AND (TITEL" + Like() +
                               "'%sean%' OR VORNAME" + Like() + "'%sean%' OR ZUNAME" + Like() +
                               "'%sean%') ORDER BY ZUNAME");
  EXPECT_EQ(Ids(), Strings{"5"});
}

TEST_P(RecipientBlock, ANumericPostcodeColumnComparesNumbers) {
  Run({"CREATE TABLE ADRNUM (ID INTEGER PRIMARY KEY, ZUNAME VARCHAR(50), PLZ INTEGER, "
       "ORT VARCHAR(50))",
       "INSERT INTO ADRNUM (ID, ZUNAME, PLZ, ORT) VALUES (1, 'Alt', 1067, 'Dresden')"});
  ResetConfigValues();
  ClearFieldNameLists();
  test::ApplyProfileLines({"ODBCTABLE=ADRNUM", "ODBCID=ID", "ODBCZUNAME=ZUNAME", "ODBCPLZ=PLZ",
                           "ODBCORT=ORT", "ODBCKUNDENNUMMER=ID"});
  Config().ODBCDSN = DataSource();
  EXPECT_TRUE(PostcodeColumnIsNumeric());
  RecipientBlockTexts block;
  // A numeric column holds no leading zero, so 01067 has to be compared as the number 1067,
  // without quotes.
  block.postcode = "01067";
  block.town = "Dres";
  EXPECT_EQ(Search(block).statement,
            "SELECT * FROM ADRNUM where ID=ID AND PLZ=1067 AND ORT" + Like() + "'%Dres%'");
  EXPECT_EQ(Ids(), Strings{"1"});
}

TEST_P(RecipientBlock, NothingTypedGivesNoCondition) {
  EXPECT_FALSE(RecipientSearchCondition({}, false));
  RecipientBlockTexts onlyCountry;
  onlyCountry.countryCode = 43;
  onlyCountry.email = "a@b.at";
  EXPECT_FALSE(RecipientSearchCondition(onlyCountry, false));
}

TEST_P(RecipientBlock, TheStoredRecordKeepsItsValuesBesideTheirColumns) {
  RecipientBlockTexts block;
  block.contact = "Herr (Dr.)  Hans  Maier";
  block.name1 = "Maier & Co";
  block.street = "Ring 1";
  block.postcode = "4020";
  block.town = "Linz";
  block.countryCode = 43;
  block.email = "hm@example.at";
  Config().ODBCNAME1 = "FIRMA";
  Config().ODBCNAME2 = "ABTEILUNG";
  Config().ODBCNAME3 = "ANREDE";
  // The lists run in parallel, and fields left empty keep their column. The contact loses its
  // parentheses and doubled spaces; the ID stays empty until the record is saved.
  ColumnValueLists whole = ComposeRecipientRecord(block);
  EXPECT_EQ(whole.columns, (Strings{"ID", "ANREDE", "FIRMA", "ABTEILUNG", "STRASSE", "PLZ", "ORT",
                                    "LAND", "UID", "EMAIL", "HANDY"}));
  EXPECT_EQ(whole.values, (Strings{"", "Herr Dr. Hans Maier", "Maier & Co", "", "Ring 1", "4020",
                                   "Linz", "43", "", "hm@example.at", ""}));

  // With this list the contact is split over four columns instead of going whole into ANREDE.
  Config().ODBCNAME3 = "ANREDE, DU";
  ColumnValueLists split = ComposeRecipientRecord(block);
  EXPECT_EQ(Strings(split.columns.begin(), split.columns.begin() + 5),
            (Strings{"ID", "ANREDE", "TITEL", "VORNAME", "ZUNAME"}));
  EXPECT_EQ(Strings(split.values.begin(), split.values.begin() + 5),
            (Strings{"", "Herr", "Dr.", "Hans", "Maier"}));

  int id = SaveAddressToDatabase(split.columns, split.values).key;
  EXPECT_EQ(id, 6) << "the highest key plus one";
  EXPECT_EQ(Rows("SELECT ANREDE, TITEL, VORNAME, ZUNAME, FIRMA, LAND, EMAIL FROM ADRESSEN WHERE ID=6"),
            (std::vector<Strings>{{"Herr", "Dr.", "Hans", "Maier", "Maier & Co", "43", "hm@example.at"}}));
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RecipientBlock, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
