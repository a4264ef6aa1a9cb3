// Stored documents into the window's current document and the editor, and the editor's document
// as a record.
#include "core/CommandIds.h"
#include "documents/DocumentRecord.h"
#include "documents/StoredDocumentLoad.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "core/Globals.h"
#include "documentui/DocumentWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;

// Adds nothing to the fixture; it gives these tests a suite name of their own to instantiate per
// engine.
class DocumentLoad : public test::DocumentWindow {};

// A result of 0 does not tell a missing document from one without lines: ID 2 and ID 99 both give
// it, and only headerFound separates them. The invoice with two line rows gives 2, the e-mail
// without any gives 1.
TEST_P(DocumentLoad, ResultsByTypeAndByNumber) {
  Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1) VALUES (1, 5, 82600001, 20260301, 'Mail')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1) VALUES (2, 0, 202600001, 20260302, 'Ohne')",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1) VALUES (3, 0, 202600002, 20260303, 'Mit')",
       "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST) VALUES (3, 'A', 'a', 1, 2, 20)",
       "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST) VALUES (3, 'B', 'b', 1, 2, 20)"});
  EXPECT_EQ(LoadStoredDocument(1).result, 1) << "an e-mail needs no line rows";
  LoadedDocument loaded = LoadStoredDocument(2);
  EXPECT_EQ(loaded.result, 0);
  EXPECT_TRUE(loaded.headerFound);
  EXPECT_EQ(loaded.record.NAME1, "Ohne") << "the header is loaded all the same";
  // The same kind of argument is taken as DOCNR here and as ID in the other calls, so 202600002
  // finds the row with ID 3.
  loaded = LoadStoredDocument(202600002, LoadBy::Number);
  EXPECT_EQ(loaded.result, 2);
  EXPECT_EQ(loaded.record.ID, 3);
  EXPECT_EQ(loaded.record.lines.size(), 2u);
  MakeCurrentDocument(loaded, Dlg().CurrentDocument());
  const LoadedDocument missing = LoadStoredDocument(99);
  EXPECT_EQ(missing.result, 0);
  EXPECT_FALSE(missing.headerFound);
  // The record still holds ID 3 from the call above, so "Mit" shows that a load without a header
  // overwrites nothing.
  MakeCurrentDocument(missing, Dlg().CurrentDocument());
  EXPECT_EQ(Dlg().CurrentDocument().NAME1, "Mit") << "a missing document leaves the record";
}

// Follows one document from the tables to the editor and back to a record. SKONTO carries the
// reminder stage as a negative number: -2 opens as stage 2 with the title "2. MAHNUNG". The second
// and third line rows have no KURZBEZ and start with a marker, which is gone once their text is
// joined to the first.
TEST_P(DocumentLoad, ContinuedDesignationsUnitsAndTheReminderStage) {
  Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, SKONTO, KUNDENNR) VALUES "
       "(1, 15, 82600001, 20260301, 'Mahn', -2, 1)",
       "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT) VALUES "
       "(1, 'S-300', 'Schulung', 2.5, 95, 20, 'Std')",
       "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT) VALUES "
       "(1, '', '\xC2\xBF!Teil zwei', 0, 0, 20, '')",
       "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT) VALUES "
       "(1, '', '\xC2\xBF!Teil drei', 0, 0, 20, '')"});
  // The rows were inserted by SQL behind the dialog's back, so the overview has to be refilled,
  // and the refill waited for, before row 0 can be opened.
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(Refilled());
  ASSERT_EQ(Overview()->RowCount(), 1);
  Dlg().OverviewList().OnDblClk(0);
  EXPECT_EQ(Dlg().DocumentType(), 15);
  EXPECT_EQ(State().manualDunningStage, 2);
  EXPECT_EQ(Dlg().ControlAs<CColorStaticST>(idc::DocumentTitle)->text().toStdString(), "2. MAHNUNG");
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 1) << "continued rows join their designation";
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 3), "Schulung\r\nTeil zwei\r\nTeil drei");
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 1), "2.5 Std");

  // Now the other way: the cell text "2.5 Std" has to come apart again into MENGE 2.5 and MEINHEIT
  // "Std".
  Dlg().DocumentFill().BuildDocumentRecord();
  const DocumentRecord& d = Dlg().CurrentDocument();
  // Must stop the test when there is no line, since lines[0] is read next.
  ASSERT_GE(d.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(d.lines[0].MENGE, 2.5);
  EXPECT_EQ(d.lines[0].MEINHEIT, "Std");
  EXPECT_EQ(d.lines[0].KURZBEZ, "S-300");
  EXPECT_EQ(d.DOCTYPE, 15);
  EXPECT_EQ(d.NAME1, "Mahn");
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentLoad, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
