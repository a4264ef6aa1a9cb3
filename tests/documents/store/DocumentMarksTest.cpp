/*
 * Checks what happens to stored documents after saving: deleting them, marking them as reminded,
 * paid or output, and collecting the unsent ones for a batch. Each test stores rows through
 * SaveDocument or plain SQL, calls one operation and compares the tables with the recorded
 * statements. The marking calls return a count together with the texts of their failures, and the
 * calling command shows these, so the message list has to stay empty. The selection lists are
 * shared state: QueueUnsentDocuments fills them and SetDunningLevel reads them when no IDs are
 * passed. All tests run on SQLite and on PostgreSQL.
 */
#include <functional>

#include "core/MessageBox.h"
#include "core/Outcome.h"
#include "documents/DocumentRecord.h"
#include "documents/store/BatchSelection.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SelectionLists.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

class DocumentMarks : public StoreTest {
 protected:
  // Saves a document with two item rows and returns its new ID. The default date is the day of the
  // test clock, and tests that depend on the age of a document pass their own.
  int Saved(int type, const std::string& name, int date = 20260314) {
    DocumentHeaderValues h = Header(type, name);
    h.DOCDATUM = date;
    return SaveDocument(h, ItemTexts(name, 2), Context()).id;
  }
  // A dunning letter whose lines have these short designations.
  static DocumentRecord Letter(const Strings& shortDesignations) {
    DocumentRecord letter;
    letter.DOCTYPE = 1;
    // emplace_back returns the new line, so each text goes straight into a line whose other fields
    // keep their defaults.
    for (const std::string& text : shortDesignations) letter.lines.emplace_back().KURZBEZ = text;
    return letter;
  }
};

TEST_P(DocumentMarks, DeleteTakesHeaderAndItemRows) {
  int keep = Saved(0, "Bleibt");
  int gone = Saved(0, "Weg");
  // Drops the statements recorded while saving, so that the search below sees only those of the
  // delete.
  statements_.clear();
  EXPECT_TRUE(DeleteDocument(gone).Ok());
  EXPECT_EQ(Count("protadr"), 1);
  EXPECT_EQ(Count("protpr"), 2);
  EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(keep)), 2);
  // Compares whole statements, including the lower-case "from" and "where", so a change in their
  // spelling fails here as well.
  auto has = [&](const std::string& s) {
    return std::find(statements_.begin(), statements_.end(), s) != statements_.end();
  };
  EXPECT_TRUE(has("DELETE from protadr where ID=" + std::to_string(gone)));
  EXPECT_TRUE(has("DELETE from protpr where ADRID=" + std::to_string(gone)));
}

// With true as second argument only the item rows go, so that a changed document can be stored
// again under its ID. The header statement is recorded all the same, which means that an entry in
// statements_ does not prove that a row was deleted.
TEST_P(DocumentMarks, DeleteForAChangeKeepsTheHeaderButLogsBoth) {
  int id = Saved(0, "Bleibt");
  statements_.clear();
  EXPECT_TRUE(DeleteDocument(id, true).Ok());
  EXPECT_EQ(Count("protadr"), 1);
  EXPECT_EQ(Count("protpr"), 0);
  EXPECT_NE(std::find(statements_.begin(), statements_.end(),
                      "DELETE from protadr where ID=" + std::to_string(id)),
            statements_.end());
}

TEST_P(DocumentMarks, AFailedDeleteDeletesNothing) {
  int id = Saved(0, "Bleibt");
  // Changed only after saving, so the document is complete and just the delete of its item rows
  // fails. The header must then still be there, otherwise the two item rows would belong to no
  // document.
  Config().ODBCPROTPRTABLE = "gibtsnicht";
  const Outcome deleted = DeleteDocument(id);
  EXPECT_EQ(deleted.Kind(), FailureKind::Statement);
  EXPECT_EQ(Count("protadr"), 1);
  EXPECT_EQ(Count("protpr"), 2);
  EXPECT_TRUE(Messages().empty()) << "the command shows it, not the store";
  // Read as the message box shows it.
  EXPECT_NE(NormalizeMessageLineEnds(deleted.Message()).find("SQL-Anweisung:\r\nDELETE from gibtsnicht"),
            std::string::npos);
}

// The item rows used to be deleted through the header source, though they may live elsewhere.
TEST_P(DocumentMarks, DeleteReachesItemRowsInTheirOwnSource) {
  // The item rows in a database file of their own, beside this engine's header table.
  std::string linesFile = Dir().File("zeilen.db");
  test::RunSql("DRIVER=SQLite3;Database=" + linesFile, test::DocumentTableScript(false));
  // Has to be set before saving, so that the item rows go into the separate file from the start.
  Config().ODBCPROTPRDSN = "!" + linesFile;
  int id = Saved(0, "Getrennt");
  // Makes a wrong route visible: a delete of item rows sent to the header source now fails for
  // want of the table, where it would otherwise succeed with no rows.
  Run({"DROP TABLE protpr"});  // the header source has no line table at all
  const Outcome deleted = DeleteDocument(id);
  EXPECT_TRUE(deleted.Ok()) << deleted.Message();
  EXPECT_EQ(Count("protadr"), 0);
  // Asks the file directly, since the header source no longer has this table.
  EXPECT_EQ(test::QueryRows("DRIVER=SQLite3;Database=" + linesFile, "SELECT COUNT(*) FROM protpr")[0][0],
            "0");
}

TEST_P(DocumentMarks, DunningLevelOnEverySelectedInvoice) {
  int a = Saved(0, "A"), b = Saved(0, "B"), c = Saved(0, "C");
  // Takes the time stamp out of the statements, so that they can be compared as complete texts.
  Config().ODBCPROTADRAUTO = {"ID", "ADR_TIMESTAMP"};
  SelectionLists().RemoveAll();
  // Without an argument for the IDs the current selection is used. An empty one gives a count of 0
  // and no message, not an error.
  const MarksWritten none = SetDunningLevel(2);
  EXPECT_EQ(none.count, 0);  // nothing listed
  EXPECT_TRUE(none.messages.empty());
  // Invoice B is left out, so its MAHNUNG must still be 0 and its MAHNDAT NULL at the end.
  SelectionLists().b = {unsigned(a), unsigned(c)};
  statements_.clear();
  const MarksWritten marked = SetDunningLevel(2);
  EXPECT_EQ(marked.count, 2);
  EXPECT_TRUE(marked.messages.empty());
  EXPECT_EQ(statements_, (Strings{"UPDATE protadr SET MAHNUNG=2, MAHNDAT=20260314 WHERE ID=" + std::to_string(a),
                                  "UPDATE protadr SET MAHNUNG=2, MAHNDAT=20260314 WHERE ID=" + std::to_string(c)}));
  EXPECT_EQ(Rows("SELECT MAHNUNG, MAHNDAT FROM protadr ORDER BY ID"),
            (std::vector<Strings>{{"2", "20260314"}, {"0", "<NULL>"}, {"2", "20260314"}}));
  (void)b;
}

TEST_P(DocumentMarks, PaidDunningLetterMarksItsInvoices) {
  // The fourth invoice has the number 0. If the line "Gebühr" were read as number 0 and used in a
  // condition, this row would be marked as paid.
  Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, BEZAM) VALUES (1, 0, 202600012, 0)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, BEZAM) VALUES (2, 0, 202600015, 0)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, BEZAM) VALUES (3, 0, 202600016, 0)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, BEZAM) VALUES (4, 0, 0, 0)"});
  // The last line has no number: it names no invoice.
  const DocumentRecord letter = Letter({"202600012", "202600015 Rest", "Gebühr"});
  // A date of 0 is no payment, so nothing is marked and the count is 0.
  EXPECT_EQ(SetDocumentPaid(1, 0, letter).count, 0);
  const MarksWritten paid = SetDocumentPaid(1, 20260320, letter);
  // The count follows the lines of the letter and not the rows changed: three lines give 3,
  // although "Gebühr" names no invoice and only two rows receive the date. In "202600015 Rest" the
  // number is taken from the front and the rest ignored.
  EXPECT_EQ(paid.count, 3);
  EXPECT_TRUE(paid.messages.empty());
  EXPECT_EQ(Rows("SELECT BEZAM FROM protadr ORDER BY ID"),
            (std::vector<Strings>{{"20260320"}, {"20260320"}, {"0"}, {"0"}}));
}

// A mark that cannot be written comes back as the text the command shows, each failure once
// and logged; a failed statement does not stop the marks after it.
TEST_P(DocumentMarks, FailedMarksComeBackAsTheirTexts) {
  const DocumentRecord letter = Letter({"202600012", "202600015"});
  DocumentRecord printed;
  // VERSAND of 1 is what leads to AUSGABE=2 in the expected statement below.
  printed.VERSAND = 1;
  const std::string missingTable = "SQL-Anweisung:\r\nUPDATE gibtsnicht SET ";
  const struct {
    const char* name;
    // Held as a function so that the call is made inside the loop, after the table name has been
    // broken and the log cleared.
    std::function<MarksWritten()> mark;
    // Differs between the calls even though all statements fail: dunning level and output count
    // only what was written, while the paid mark counts the two lines of the letter. A caller has
    // to look at the messages to learn about failures.
    int count;
    std::vector<std::string> statements;  // each message names its statement
  } cases[] = {
      {"DunningLevel", [] { return SetDunningLevel(2, {1, 2}); }, 0,
       {"MAHNUNG=2, MAHNDAT=20260314 WHERE ID=1", "MAHNUNG=2, MAHNDAT=20260314 WHERE ID=2"}},
      {"Paid", [&] { return SetDocumentPaid(1, 20260320, letter); }, 2,
       {"BEZAM=20260320 WHERE DOCNR=202600012", "BEZAM=20260320 WHERE DOCNR=202600015"}},
      {"Output", [&] { return SetDocumentOutput(1, 0, printed); }, 0, {"AUSGABE=2 WHERE ID=1"}},
  };
  Config().ODBCPROTADRAUTO = {"ID", "ADR_TIMESTAMP"};
  // The source can still be reached and only the table is missing, so each statement is sent and
  // fails by itself. That gives one message per document.
  Config().ODBCPROTADRTABLE = "gibtsnicht";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eventLog_.clear();
    const MarksWritten marked = c.mark();
    EXPECT_EQ(marked.count, c.count);
    ASSERT_EQ(marked.messages.size(), c.statements.size());
    for (size_t i = 0; i < c.statements.size(); ++i)
      EXPECT_NE(NormalizeMessageLineEnds(marked.messages[i]).find(missingTable + c.statements[i]),
                std::string::npos)
          << marked.messages[i];
    // The log must hold the same texts in the same order, so no failure is logged twice or lost.
    EXPECT_EQ(eventLog_, marked.messages);
  }
  // An unreachable source: one text for the whole run.
  Config().ODBCPROTADRDSN = IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt.db");
  eventLog_.clear();
  // Two documents are given but only one message comes back. The connection is the same for both,
  // and repeating its failure for each would flood the user in a long selection.
  const MarksWritten unreachable = SetDunningLevel(2, {1, 2});
  EXPECT_EQ(unreachable.count, 0);
  EXPECT_EQ(unreachable.messages.size(), 1u);
  EXPECT_EQ(eventLog_, unreachable.messages);
  EXPECT_TRUE(Messages().empty()) << "the command shows them, not the store";
}

// One output attempt: the values the document brings, then the expected count, the AUSGABE found
// in the database afterwards and whether something went into the event log.
struct OutputCase {
  const char* name;
  int type, versand, ausgabe, outputMode;
  std::string email, handy;
  int result;
  std::string stored;
  bool logged;
};

TEST_P(DocumentMarks, TheFirstOutputIsRecorded) {
  // Output mode 4 is recorded as 4 even with VERSAND of 1, provided there is a usable e-mail
  // address; "ab" is too short and leaves the 0. A phone number needs at least five digits. If
  // AUSGABE is already set, as the 2 in the last case, it is not overwritten and nothing is
  // logged.
  const std::vector<OutputCase> cases = {
      {"PrintedByPost", 0, 1, 0, 0, "", "", 1, "2", false},
      {"PdfOfAnInvoiceCountsAsEmail", 0, 1, 0, 4, "a@b.at", "", 1, "4", false},
      {"PdfWithoutAnAddressIsNotRecorded", 0, 1, 0, 4, "ab", "", 0, "0", true},
      {"SmsWithFiveDigits", 4, 4, 0, 0, "", "12345", 1, "5", false},
      {"SmsWithFourDigits", 4, 4, 0, 0, "", "1234", 0, "0", true},
      {"AlreadyOutputKeepsTheFirstWay", 0, 3, 2, 0, "a@b.at", "", 0, "2", false},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the row for each case, so that AUSGABE starts from the value of this case and the
    // SELECT without a condition finds exactly one row.
    Run({"DELETE FROM protadr", "INSERT INTO protadr (ID, DOCTYPE, DOCNR, AUSGABE) VALUES (7, " +
                                    std::to_string(c.type) + ", 202600001, " +
                                    std::to_string(c.ausgabe) + ")"});
    eventLog_.clear();
    DocumentRecord doc;
    doc.DOCTYPE = c.type;
    doc.DOCNR = 202600001;
    doc.VERSAND = c.versand;
    // The document in memory carries the same AUSGABE as the row, as it would after loading.
    doc.AUSGABE = c.ausgabe;
    doc.EMAIL = c.email;
    doc.HANDY = c.handy;
    const MarksWritten recorded = SetDocumentOutput(7, c.outputMode, doc);
    EXPECT_EQ(recorded.count, c.result);
    EXPECT_TRUE(recorded.messages.empty()) << "the length errors are no failure of the store";
    EXPECT_EQ(One("SELECT AUSGABE FROM protadr"), c.stored);
    // Only an address or number that is too short is logged. An output that was already recorded
    // is a normal case and stays silent.
    EXPECT_EQ(!eventLog_.empty(), c.logged);
  }
  EXPECT_TRUE(Messages().empty());  // the length errors go to the event log only
}

TEST_P(DocumentMarks, BatchSelectionTakesTheUnsentOfTheLastYear) {
  // Sets today to 14 March 2026. The year then begins on 15 March 2025: the document dated
  // 20250314 is just outside and the one dated 20250315 just inside.
  FixClock(20260314, 90000);
  int old = Saved(0, "Genau ein Jahr", 20250314);
  int recent = Saved(6, "Neu", 20250315);
  int printed = Saved(7, "Gedruckt", 20260101);
  int mail = Saved(5, "Mail", 20260301);
  // The one with AUSGABE of 2 counts as already sent and must not be listed, although its date
  // lies within the year.
  Run({"UPDATE protadr SET AUSGABE=2 WHERE ID=" + std::to_string(printed),
       "UPDATE protadr SET VERSAND=3 WHERE ID=" + std::to_string(mail)});
  EXPECT_EQ(QueueUnsentDocuments().rows, 2);
  const SelectionListsRecord& l = SelectionLists();
  // The mail comes first; it has both the later date and the higher ID of the two.
  EXPECT_EQ(l.b, (std::vector<unsigned>{unsigned(mail), unsigned(recent)}));
  EXPECT_EQ(l.a, (std::vector<unsigned>{3, 0}));
  EXPECT_EQ(l.c, (std::vector<unsigned>{5, 6}));
  EXPECT_TRUE(l.d.empty());
  // A period that ends before today hides the rest of the year.
  Stored().displayPeriodTo = 20251231;
  EXPECT_EQ(QueueUnsentDocuments().rows, 1);
  // This end lies before the start of the one-year window, so nothing can match. The lists must
  // then be emptied, or a following batch would work on the documents found before.
  Stored().displayPeriodTo = 20250101;
  EXPECT_EQ(QueueUnsentDocuments().rows, 0);
  EXPECT_TRUE(SelectionLists().b.empty());
  (void)old;
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentMarks, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
