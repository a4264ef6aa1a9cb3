/*
 * Lists the columns of the address and product tables for choosing a search field, and checks the
 * texts shown around that list. A successful listing fills the sorted names and their types and
 * switches selectionListMode; a failed one returns an outcome and leaves the mode alone. The later
 * tests need no database: they cover button captions, hints and the removal of passwords from
 * connection strings.
 */
#include <algorithm>

#include "core/ProgramEnd.h"
#include "core/config/ConfigValues.h"
#include "data/ConnectionStrings.h"
#include "data/DataTestSupport.h"
#include "data/SearchFields.h"
#include "data/SearchState.h"
#include "data/TableFields.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using test::KalvoTest;
using Strings = std::vector<std::string>;

class SearchFields : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
  }
  // Names and types are parallel lists, so the position of the name finds the type. Folded turns
  // the name into the case the engine reports.
  std::string TypeOf(const std::string& name) {
    const auto& names = AddressTableColumns();
    auto it = std::find(names.begin(), names.end(), Folded(name));
    return it == names.end() ? "<none>" : AddressTableColumnTypes()[size_t(it - names.begin())];
  }
};

TEST_P(SearchFields, AddressColumnsAreSortedByteWiseWithTheirTypes) {
  Run({"ALTER TABLE ADRESSEN ADD COLUMN aklein VARCHAR(5)"});
  ASSERT_TRUE(ListAddressTableColumns().Ok());
  const Strings& names = AddressTableColumns();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The 27 columns of the start table plus the one just added.
  EXPECT_EQ(names.size(), 28u);
  EXPECT_EQ(names.size(), AddressTableColumnTypes().size());
  // SQLite keeps the spelling "aklein", and lower case sorts after upper case by byte. PostgreSQL
  // folds unquoted names to lower case, so there the new column does not come last.
  if (!IsPg()) EXPECT_EQ(names.back(), "aklein") << "lower case after every upper-case name";
  // Sorting the names alone would leave the types in table order and pair them wrongly.
  EXPECT_EQ(TypeOf("PLZ").substr(0, 3), "012") << "each type stays with its name";
  EXPECT_EQ(TypeOf("KUNDENNR").substr(0, 3), "004");
  EXPECT_EQ(SearchState().selectionListMode, kListAddressColumns);
  EXPECT_EQ(statements_.back(), "SELECT * FROM ADRESSEN");
}

TEST_P(SearchFields, AMissingDataSourceIsReportedWithoutPasswordAndTheProgramGoesOn) {
  int ended = 0;
  kalvo::test::StandInServices services;
  // The real action would end the program; here it only counts, so the test can show that it was
  // not called.
  services.programEnd = [&](int) { ++ended; };
  // Set to another mode than the one a listing sets, so that a change by the failed call would be
  // noticed.
  SearchState().selectionListMode = kListAddressResults;
  Config().ODBCDSN = "KalvoGibtsNicht";
  Config().ODBCUID = "anna";
  // The semicolon matters: a plain split at ';' would take this password for two entries and could
  // leave part of it in the message.
  Config().ODBCPWD = "geheim;wort";
  const Outcome listed = ListAddressTableColumns();
  EXPECT_EQ(listed.Kind(), FailureKind::Unreachable);
  const std::string& text = listed.Message();
  // rfind with position 0 tests for a beginning. The text opens with the connection string, from
  // which the PWD entry is missing.
  EXPECT_EQ(text.rfind("Datenquelle:DSN=KalvoGibtsNicht;UID=anna; ", 0), 0u) << text;
  EXPECT_EQ(text.find("geheim"), std::string::npos);
  EXPECT_GT(text.size(), std::string("Datenquelle:DSN=KalvoGibtsNicht;UID=anna; ").size())
      << "the driver's words follow";
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  ASSERT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(eventLog_[0].find("geheim"), std::string::npos);
  EXPECT_EQ(ended, 0) << "the document in the editor is not thrown away";
  EXPECT_EQ(SearchState().selectionListMode, kListAddressResults);
}

TEST_P(SearchFields, AMissingTableShowsTheErrorAndKeepsTheMode) {
  Config().ODBCTABLE = "GIBTSNICHT";
  SearchState().selectionListMode = kListAddressResults;
  const Outcome listed = ListAddressTableColumns();
  EXPECT_EQ(listed.Kind(), FailureKind::Statement);
  EXPECT_FALSE(listed.Message().empty());
  EXPECT_TRUE(Messages().empty()) << "the command shows it";
  EXPECT_EQ(SearchState().selectionListMode, kListAddressResults);
}

TEST_P(SearchFields, ProductColumnsAreSortedToo) {
  EXPECT_TRUE(ListProductTableColumns().Ok());
  // Both engines give the same order, because each reports all of these names in one case.
  EXPECT_EQ(ProductTableColumns(),
            (Strings{Folded("ARTNR"), Folded("BEZEICHNUNG"), Folded("EINHEIT"), Folded("ID"),
                     Folded("MWST"), Folded("PREIS"), Folded("STAFFEL")}));
  EXPECT_EQ(SearchState().selectionListMode, kListProductColumns);
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchFields, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

TEST(SearchFieldText, ButtonCaptionAndHints) {
  // Up to seven characters stay as they are; longer names are cut to seven and get dots. The
  // umlaut case shows that characters are counted, not bytes: seven umlauts take fourteen bytes in
  // UTF-8.
  const std::pair<const char*, const char*> captions[] = {
      {"NAME1", "NAME1"}, {"KUNDENN", "KUNDENN"}, {"KUNDENNUMMER1", "KUNDENN..."},
      {"ÖÄÜößäüX", "ÖÄÜößäü..."}, {"", ""}};
  for (const auto& [field, caption] : captions) EXPECT_EQ(SearchFieldButtonCaption(field), caption);
  EXPECT_EQ(ListHintText(1), "Bitte wählen Sie jenes Feld, in welchem gesucht werden soll.");
  EXPECT_EQ(ListHintText(-1), "In dieser Übersicht werden Felder der Produktdatenbank angezeigt.");
  EXPECT_NE(ListHintText(3).find("Demarkieren einer Produktlistenzeile"), std::string::npos);
  EXPECT_EQ(ListHintText(4).rfind("Durch einen Klick auf einen Adresseintrag", 0), 0u);
  // Numbers without a hint of their own give an empty text.
  EXPECT_EQ(ListHintText(-2), "");
  EXPECT_EQ(ListHintText(2), "");
}

TEST(SearchFieldText, ConnectStringsLoseOnlyTheirPassword) {
  // In the second case "PWD=y" lies inside the braces of UID and must stay, while "}}" is an
  // escaped brace, so the password runs on to the last "}". The fourth shows that the key is found
  // in lower case too, and that its semicolon goes with it.
  const std::pair<const char*, const char*> cases[] = {
      {"DSN=A;UID=u;PWD=p", "DSN=A;UID=u"},
      {"DSN=A;UID={x;PWD=y};PWD={a;b}}c}", "DSN=A;UID={x;PWD=y}"},
      {"DRIVER=SQLite3;Database=/d/a.db;NoCreat=1", "DRIVER=SQLite3;Database=/d/a.db;NoCreat=1"},
      {"pwd=x;DSN=A", "DSN=A"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ConnectStringWithoutPassword(in), out) << in;
}

}  // namespace
}  // namespace kalvo
