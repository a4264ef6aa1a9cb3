#include "documents/store/DocumentFieldUpdate.h"
#include "data/ConnectionStrings.h"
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
    if (IsSkipped()) return;
    Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE, KOPIEVER) VALUES (1, 0, 202600001, 0, 0)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE, KOPIEVER) VALUES (2, 6, 82600001, 3, 2)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE, KOPIEVER) VALUES (3, 7, 82600002, 1, 0)"});
  }
};

TEST_P(DocumentFieldUpdate, OneFieldWithTheTimeStamp) {
  EXPECT_EQ(UpdateDocumentField("ID", "17", "BEZAM", "20260314"), 1);  // matches nothing: no error
  EXPECT_EQ(UpdateDocumentField("ID", "2", "BEZAM", "20260314"), 1);
  EXPECT_EQ(statements_.back(),
            "UPDATE protadr SET BEZAM=20260314, ADR_TIMESTAMP='14.03.2026 10:15:00' WHERE ID=2");
  EXPECT_EQ(One("SELECT BEZAM FROM protadr WHERE ID=2"), "20260314");
  Config().ODBCPROTADRAUTO = {"ID", "ADR_TIMESTAMP"};
  EXPECT_EQ(UpdateDocumentField(2, "KOPIEVER", "1"), 1);
  EXPECT_EQ(statements_.back(), "UPDATE protadr SET KOPIEVER=1 WHERE ID=2");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(DocumentFieldUpdate, AQuotedTextIsSentAsAValue) {
  EXPECT_EQ(UpdateDocumentField("ID", "1", "AMERKUNG", SqlQuoted("Rück'ruf; DROP TABLE protadr --")), 1);
  EXPECT_EQ(statements_.back(),
            "UPDATE protadr SET AMERKUNG='Rück''ruf; DROP TABLE protadr --', "
            "ADR_TIMESTAMP='14.03.2026 10:15:00' WHERE ID=1");
  EXPECT_EQ(One("SELECT AMERKUNG FROM protadr WHERE ID=1"), "Rück'ruf; DROP TABLE protadr --");
  // Text that is neither a number nor a quoted literal never reaches the database.
  statements_.clear();
  EXPECT_EQ(UpdateDocumentField("ID", "1", "EMAIL", "x' OR '1'='1"), 0);
  EXPECT_EQ(UpdateDocumentField("ID", "1 OR 1=1", "BEZAM", "0"), 0);
  EXPECT_EQ(UpdateDocumentField("ID", "1", "BEZAM=0, STORNO", "1"), 0);
  EXPECT_TRUE(statements_.empty());
  EXPECT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Count("protadr"), 3);
}

TEST_P(DocumentFieldUpdate, TheMarkAllCommandsChangeEveryMatchingRow) {
  EXPECT_EQ(UpdateDocumentField("AUSGABE", "1", "AUSGABE", "1", "<"), 1);
  EXPECT_EQ(Rows("SELECT AUSGABE FROM protadr ORDER BY ID"),
            (std::vector<Strings>{{"1"}, {"3"}, {"1"}}));
  EXPECT_EQ(UpdateDocumentField("KOPIEVER", "1", "KOPIEVER", "1", "= 0 OR KOPIEVER IS NULL OR KOPIEVER <"), 1);
  EXPECT_TRUE(EndsWith(statements_.back(), " WHERE KOPIEVER= 0 OR KOPIEVER IS NULL OR KOPIEVER <1"));
  EXPECT_EQ(Rows("SELECT KOPIEVER FROM protadr ORDER BY ID"),
            (std::vector<Strings>{{"1"}, {"2"}, {"1"}}));
}

TEST_P(DocumentFieldUpdate, FailuresAreLoggedAndShown) {
  EXPECT_EQ(UpdateDocumentField("ID", "1", "GIBTSNICHT", "1"), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("SQL-Anweisung:\r\nUPDATE protadr SET GIBTSNICHT=1"), std::string::npos);
  EXPECT_EQ(eventLog_.size(), 1u);
  Config().ODBCPROTADRDSN = IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt.db");
  Config().ODBCPROTADRPWD = "geheim;{x}";
  EXPECT_EQ(UpdateDocumentField("ID", "1", "BEZAM", "1"), 0);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].find("geheim"), std::string::npos) << Messages()[1];
  EXPECT_NE(Messages()[1].find("; "), std::string::npos);
  EXPECT_EQ(eventLog_.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentFieldUpdate,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

TEST(ConnectStringWithoutPassword, DropsThePasswordAlone) {
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=Belege;UID=kalvo;PWD=geheim"), "DSN=Belege;UID=kalvo");
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=Belege;PWD={a;b}}c};UID=x"), "DSN=Belege;UID=x");
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=Belege"), "DSN=Belege");
}

}  // namespace
}  // namespace kalvo
