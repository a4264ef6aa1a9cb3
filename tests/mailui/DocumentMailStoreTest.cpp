// The e-mail commands' store over the document store, on both engines.
#include "app/mail/DocumentMailStore.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/StoreTestSupport.h"
#include "messaging/UnsentCopies.h"
#include "output/OutputDocument.h"
#include "printing/PrinterRoles.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;

// No copy is sent here: nothing of an output run is asked.
class NoPrompts : public OutputPrompts {
 public:
  void Tell(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
};

class DocumentMailStoreTest : public StoreTest {
 protected:
  DocumentRecord current_;
  LoadedPrinterSet printers_;
  NoPrompts prompts_;
  DocumentMailStore store_{current_, printers_, prompts_};
};

TEST_P(DocumentMailStoreTest, UnsentCopiesAreReadMarkedAndFollowed) {
  // An older table's row whose copy column is still NULL counts as unsent.
  Run({"ALTER TABLE protadr RENAME TO neu", "CREATE TABLE protadr AS SELECT * FROM neu WHERE 1=0",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, KOPIEVER) VALUES (1, 0, 202600012, 20260110, NULL)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, KOPIEVER) VALUES (2, 1, 82600003, 20260301, 0)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, KOPIEVER) VALUES (3, 6, 82600004, 20260302, 1)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, KOPIEVER) VALUES (4, 0, 202500044, 20250301, 0)",
       "INSERT INTO protpr (ADRID, KURZBEZ) VALUES (2, '202600012')",
       "INSERT INTO protpr (ADRID, KURZBEZ) VALUES (2, '202500044')"});
  std::vector<StoredCopyRow> rows = store_.UnsentCopyRows(UnsentCopiesCondition(20260314), 100);
  ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(Messages());
  EXPECT_EQ(rows[0].ID, 2);
  EXPECT_EQ(rows[0].DOCTYPE, 1);
  EXPECT_EQ(rows[0].DOCNR, 82600003);
  EXPECT_EQ(rows[0].KOPIEVER, std::optional<int>(0));
  EXPECT_EQ(rows[1].ID, 1);
  EXPECT_EQ(rows[1].DOCDATUM, 20260110);
  EXPECT_FALSE(rows[1].KOPIEVER.has_value());

  store_.MarkCopySent(1);
  EXPECT_EQ(One("SELECT KOPIEVER FROM protadr WHERE ID=1"), "1");
  EXPECT_EQ(store_.DunnedInvoiceNumbers(2),
            (std::vector<std::string>{"202600012", "202500044"}));
  // The invoice of a dunned number is found outside the display period too.
  EXPECT_EQ(store_.InvoiceIdByNumber(202500044), 4);
  EXPECT_EQ(store_.InvoiceIdByNumber(82600003), 0);

  current_.DOCTYPE = 6;
  current_.VERSAND = 3;
  current_.EMAIL = "kunde@example.at";
  current_.AUSGABE = 0;
  EXPECT_TRUE(store_.RecordDispatch(3));
  EXPECT_EQ(One("SELECT AUSGABE FROM protadr WHERE ID=3"), "4");
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

// A mark the store does not take is shown once by the store of the e-mail commands, and a
// dispatch that was not recorded is not reported as recorded.
TEST_P(DocumentMailStoreTest, AFailedMarkIsShownOnce) {
  Config().ODBCPROTADRAUTO = {"ID", "ADR_TIMESTAMP"};
  Config().ODBCPROTADRTABLE = "gibtsnicht";
  store_.MarkCopySent(3);
  current_.DOCTYPE = 6;
  current_.VERSAND = 1;
  EXPECT_FALSE(store_.RecordDispatch(3));
  const std::vector<std::string> statements = {"UPDATE gibtsnicht SET KOPIEVER=1 WHERE ID=3",
                                               "UPDATE gibtsnicht SET AUSGABE=2 WHERE ID=3"};
  ASSERT_EQ(Messages().size(), statements.size()) << ::testing::PrintToString(Messages());
  for (size_t i = 0; i < statements.size(); ++i)
    EXPECT_NE(Messages()[i].find("SQL-Anweisung:\r\n" + statements[i]), std::string::npos)
        << Messages()[i];
}

// The invoice a dunning letter names cannot be looked up: the database's text alone is shown
// once, and no invoice is found.
TEST_P(DocumentMailStoreTest, AnInvoiceThatCannotBeLookedUpIsShownOnce) {
  const struct {
    const char* what;
    std::string ConfigValues::*key;
    std::string value;
  } cases[] = {
      {"a table that is not there", &ConfigValues::ODBCPROTADRTABLE, "gibtsnicht"},
      {"a data source that cannot be opened", &ConfigValues::ODBCPROTADRDSN,
       IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt/daten.db")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prompter().ClearTranscript();
    const std::string configured = Config().*c.key;
    Config().*c.key = c.value;
    EXPECT_EQ(store_.InvoiceIdByNumber(202600001), 0);
    Config().*c.key = configured;
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_FALSE(Messages()[0].empty());
    EXPECT_EQ(Messages()[0].find("SQL-Anweisung"), std::string::npos) << Messages()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentMailStoreTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
