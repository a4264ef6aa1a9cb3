// The save's rules over editor snapshots, stored on both engines.
#include <functional>

#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/EditorTotals.h"
#include "documents/SaveRules.h"
#include "documents/store/DocumentNumbering.h"
#include "documents/store/StoreTestSupport.h"
#include "platform/Decimal.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

// The fixed day on which the tests save. Snapshot() dates its documents one day earlier, so a
// stored date shows whether it came from the clock or from the date field.
constexpr int kToday = 20260314, kNow = 101500;

class SaveRules : public StoreTest {
 protected:
  // Builds what the editor hands to a save, with fields the tests do not vary already filled. The
  // mode is left at its default, a new document; a change also has to set the mode, the selected
  // ID and what was found of the stored row.
  EditorSnapshot Snapshot(int type, const std::string& name, std::vector<ItemLine> lines) {
    EditorSnapshot s;
    s.values.record.DOCTYPE = type;
    s.values.record.NAME1 = name;
    s.values.customerNumber = 4711;
    s.values.record.BEZAHLTU = 1;
    s.values.record.VERSAND = 1;
    s.values.record.NUM1 = 3;
    s.date = 20260313;
    s.lines = std::move(lines);
    s.today = kToday;
    s.now = kNow;
    s.context = Context();
    return s;
  }
  std::string Stored(int id, const std::string& column) {
    return One("SELECT " + column + " FROM protadr WHERE ID=" + std::to_string(id));
  }
};

TEST_P(SaveRules, SnapshotsAreStoredOrRefusedAsTheirRulesSay) {
  FixClock(kToday, kNow);
  // Seven texts make one line: quantity with unit, short name, designation, VAT rate, price and
  // two that are left empty here.
  const std::vector<ItemLine> twoLines =
      LinesOf({"2 Stk", "B-100", "Bürostuhl", "20", "189.90", "", "", "1,5 kg", "K-200", "Kaffee",
               "10", "24.50", "", ""});
  // An offer stored before each case, for the change cases.
  struct Case {
    const char* name;
    // A function and not a list, because the offer's ID and number exist only once the loop has
    // stored it. It is called a second time to get the expected line counts.
    std::function<std::vector<EditorSnapshot>(int offerId, int offerNumber)> passes;
    // One result for each pass, in order.
    std::vector<SaveResult> results;
    std::vector<std::string> messages;  // of the last pass
    int headerRows;                     // in the table afterwards, the offer included
  };
  const std::vector<Case> cases = {
      {"new invoice",
       [&](int, int) { return std::vector{Snapshot(kInvoice, "Neu", twoLines)}; },
       {SaveResult::Stored}, {}, 2},
      {"changed stored offer",
       [&](int id, int number) {
         // These settings make a change of the stored offer: the row is found under its ID and has
         // the number the offer was given. No row is added, so the table still holds one.
         EditorSnapshot s = Snapshot(kOffer, "Geändert", {twoLines[0]});
         s.mode = SaveMode::Change;
         s.selectedId = id;
         s.storedRowFound = true;
         s.storedNumber = number;
         return std::vector{s};
       },
       {SaveResult::Stored}, {}, 1},
      {"empty grid",
       [&](int, int) { return std::vector{Snapshot(kInvoice, "Leer", {})}; },
       {SaveResult::Refused}, {"Es wurden keine Produkte zum Speichern angelegt!"}, 1},
      {"stored invoice cannot become an offer",
       [&](int id, int) {
         // The row behind this ID is really an offer; what makes it an invoice is the stored
         // number handed in. The refusal therefore follows from the number in the snapshot, not
         // from a look at the row.
         EditorSnapshot s = Snapshot(kOffer, "Rechnung", twoLines);
         s.mode = SaveMode::Change;
         s.selectedId = id;
         s.storedRowFound = true;
         s.storedNumber = MakeDocumentNumber(kInvoice);
         return std::vector{s};
       },
       {SaveResult::Refused},
       {"Eine bestehende Rechnung kann nicht in einen anderen Dokumenttypen umgewandelt werden.!"}, 1},
      {"VAT rate out of range",
       [&](int, int) {
         // 150 lies above the highest rate of 100, and the message names value, column and line.
         return std::vector{Snapshot(kInvoice, "Steuer", LinesOf({"1", "A", "B", "150", "1", "", ""}))};
       },
       {SaveResult::Refused},
       {"Das Dokument wurde nicht gespeichert: Der Wert '150' für MWST (Zeile 1) liegt außerhalb "
        "des zulässigen Bereichs von 0 bis 100!"},
       1},
      {"multi-address: one pass per address",
       [&](int, int) {
         // Three snapshots saved one after the other give three documents of their own; with the
         // offer that makes four rows.
         std::vector<EditorSnapshot> passes;
         for (const char* name : {"Erste", "Zweite", "Dritte"}) passes.push_back(Snapshot(kInvoice, name, twoLines));
         return passes;
       },
       {SaveResult::Stored, SaveResult::Stored, SaveResult::Stored}, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are emptied before each case, so the row counts do not depend on the cases
    // before it.
    Run({"DELETE FROM protadr", "DELETE FROM protpr"});
    const SavedDocument offer = SaveDocument(Header(kOffer, "Angebot"), ItemTexts("A", 2), Context());
    ASSERT_GT(offer.id, 0) << ::testing::PrintToString(Messages());
    // Storing the offer may have logged something too; from here on the log belongs to the passes
    // alone.
    eventLog_.clear();
    // A marker that must survive: the save reports the number it drew in its outcome and does not
    // write it to the shared state.
    State().lastAssignedDocumentNumber = 4711;
    std::vector<SaveOutcome> outcomes;
    for (const EditorSnapshot& s : c.passes(offer.id, offer.number))
      outcomes.push_back(SaveEditorSnapshot(s));
    EXPECT_EQ(State().lastAssignedDocumentNumber, 4711) << "the caller keeps the drawn number";
    // The loop below reads c.results by the index of the outcome, so the lengths must agree first.
    ASSERT_EQ(outcomes.size(), c.results.size());
    EXPECT_EQ(outcomes.back().messages, c.messages);
    EXPECT_EQ(Count("protadr"), c.headerRows);
    for (size_t p = 0; p < outcomes.size(); ++p) {
      const SaveOutcome& o = outcomes[p];
      EXPECT_EQ(o.result, c.results[p]) << "pass " << p;
      // A refused pass has no row and no number, so the checks on stored values are left out for
      // it.
      if (o.result != SaveResult::Stored) {
        EXPECT_EQ(o.id, 0);
        EXPECT_FALSE(o.drawnNumber) << "a refused value draws nothing";
        continue;
      }
      EXPECT_EQ(o.drawnNumber, std::optional<int>(o.number)) << "the number it drew";
      EXPECT_EQ(Stored(o.id, "DOCNR"), std::to_string(o.number)) << "the number it reports";
      // The outcome brings back the values as saved, and the row is compared with those rather
      // than with the snapshot.
      EXPECT_EQ(Stored(o.id, "NAME1"), o.values.record.NAME1);
      EXPECT_EQ(LeadingInteger(Stored(o.id, "DOCTYPE")), o.values.record.DOCTYPE);
      EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(o.id)),
                int(c.passes(offer.id, offer.number)[p].lines.size()));
      // A record ID of 0 marks a document that was new; a change has the ID of its row.
      if (o.values.record.ID == 0) {
        // The snapshot says 20260313, but a new document is stored under the fixed day, 20260314,
        // and the outcome hands back that date as text for the editor.
        EXPECT_EQ(o.dateText, std::optional<std::string>(FormatDateText(kToday, 0)))
            << "a new document is of today";
        EXPECT_EQ(Stored(o.id, "DOCDATUM"), std::to_string(kToday));
        // MakeDocumentNumber gives the start of the sequence here, the same in each round, so
        // passes 0, 1 and 2 must have that number plus 0, 1 and 2.
        EXPECT_EQ(o.number, MakeDocumentNumber(kInvoice) + int(p)) << "consecutive invoice numbers";
      } else {
        EXPECT_EQ(o.id, offer.id) << "the same row";
        EXPECT_EQ(o.number, offer.number + 1) << "a changed offer draws the next number of its sequence";
        EXPECT_FALSE(o.dateText) << "a change keeps the document's date";
      }
      // One log entry for each stored pass, in the order of the passes; at() throws if one is
      // absent.
      EXPECT_EQ(eventLog_.at(p), std::string(GetDocumentTypeName(o.values.record.DOCTYPE)) + " an '" +
                                     o.values.record.NAME1 + "' wurde gespeichert");
    }
    // Picks out the case with the VAT rate, the one whose message starts this way. The log of the
    // other two refusals is not checked.
    if (!c.messages.empty() && c.messages[0].rfind("Das Dokument", 0) == 0)
      EXPECT_EQ(eventLog_, c.messages) << "a refused value is logged";
  }
}

// A designation part longer than the old column width is told with the pass, before what the
// store answers; the text is stored whole where the column takes it.
TEST_P(SaveRules, ALongDesignationPartIsToldBeforeTheStoresAnswer) {
  FixClock(kToday, kNow);
  const std::string note =
      "Möglicherweise konnte nicht der gesamte Produkttext gespeichert werden!\n\n"
      "Bitte Überprüfen!";
  // Four lines of text, the first of them 300 characters long: the length brings the note, and the
  // text takes up two rows of the line table.
  const std::string designation = std::string(300, 'x') + "\n2\n3\n4";
  const EditorSnapshot snapshot =
      Snapshot(kInvoice, "Lang", LinesOf({"1", "A", designation, "20", "1", "", ""}));
  // The long part is told but does not stop the save: the result is Stored and the note comes with
  // it.
  const SaveOutcome stored = SaveEditorSnapshot(snapshot);
  EXPECT_EQ(stored.result, SaveResult::Stored);
  EXPECT_EQ(stored.messages, Strings{note});
  EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(stored.id)), 2) << "split over two rows";

  // A table that does not exist makes the store fail while the snapshot stays the same, so the
  // note must come first again and the engine's error, which names the table, second.
  Config().ODBCPROTPRTABLE = "gibtsnicht";
  const SaveOutcome failed = SaveEditorSnapshot(snapshot);
  EXPECT_EQ(failed.result, SaveResult::StoreFailed);
  ASSERT_EQ(failed.messages.size(), 2u) << ::testing::PrintToString(failed.messages);
  EXPECT_EQ(failed.messages[0], note);
  EXPECT_NE(failed.messages[1].find("gibtsnicht"), std::string::npos) << failed.messages[1];
  EXPECT_TRUE(Messages().empty()) << "the command shows them, not the save";
}

// A letter's text is in place before its row commits; a change whose rows do not commit gets
// its old text back, and a text the store cannot keep refuses the letter before anything is
// written.
TEST_P(SaveRules, ALettersTextGoesAndComesWithItsRow) {
  // Letter texts are files in this folder, so it is pointed at the test's own directory before the
  // first save.
  Paths().docDataFolder = Dir().Path();
  auto text = [&](int id) {
    char name[32];
    std::snprintf(name, sizeof name, "%07dB.TXT", id);
    return FileExists(Dir().File(name)) ? test::ReadBytes(Dir().File(name)) : "<none>";
  };
  // A letter has no item lines and is stored all the same, whereas an invoice with an empty grid
  // is refused.
  EditorSnapshot letter = Snapshot(kLetter, "Alt", {});
  letter.messageText = "alter Text";
  const SaveOutcome stored = SaveEditorSnapshot(letter);
  ASSERT_EQ(stored.result, SaveResult::Stored) << ::testing::PrintToString(Messages());
  EXPECT_EQ(text(stored.id), "alter Text");

  // The name of 300 characters is refused before any write: the table still has one row, and there
  // is no file under the next ID.
  EditorSnapshot tooLong = Snapshot(kLetter, std::string(300, 'L'), {});
  tooLong.messageText = "langer Name";
  EXPECT_EQ(SaveEditorSnapshot(tooLong).result, SaveResult::Refused);
  EXPECT_EQ(Count("protadr"), 1);
  EXPECT_EQ(text(stored.id + 1), "<none>");

  if (!IsPg()) return;  // only PostgreSQL can be made to refuse the commit itself
  // A deferred constraint trigger fires at COMMIT and not at the UPDATE. The row change itself
  // goes through, and the failure comes at the last moment, when the new text is already in place
  // and has to be taken back.
  Run({"CREATE OR REPLACE FUNCTION kalvo_refuse_commit() RETURNS trigger AS "
       "$$ BEGIN RAISE EXCEPTION 'abgelehnt'; END $$ LANGUAGE plpgsql",
       "CREATE CONSTRAINT TRIGGER refuse_commit AFTER UPDATE ON protadr DEFERRABLE INITIALLY "
       "DEFERRED FOR EACH ROW EXECUTE FUNCTION kalvo_refuse_commit()"});
  EditorSnapshot change = Snapshot(kLetter, "Neu", {});
  change.mode = SaveMode::Change;
  change.selectedId = stored.id;
  change.storedRowFound = true;
  change.storedNumber = stored.number;
  change.messageText = "neuer Text";
  Prompter().ClearTranscript();
  const SaveOutcome refused = SaveEditorSnapshot(change);
  // The failure at the commit counts as one of the store, not as a refusal by the rules, and the
  // engine's text reaches the message.
  EXPECT_EQ(refused.result, SaveResult::StoreFailed);
  ASSERT_EQ(refused.messages.size(), 1u) << "the refused commit is told";
  EXPECT_NE(refused.messages[0].find("abgelehnt"), std::string::npos) << refused.messages[0];
  EXPECT_TRUE(Messages().empty()) << "the command shows it, not the pass";
  // Row and file are checked together: the rollback keeps the old name, and the file must hold the
  // text that belongs to it.
  EXPECT_EQ(Stored(stored.id, "NAME1"), "Alt");
  EXPECT_EQ(text(stored.id), "alter Text") << "the old letter keeps its text";
}

// Numbers typed the German way are read once, as the line table keeps them: the header's VAT
// total is that of the rows stored and of the totals the editor shows for them, and dates at a
// month's end come back as they went in.
TEST_P(SaveRules, GermanAmountsAndMonthEndDatesAreStoredAsTheColumnsKeepThem) {
  FixClock(kToday, kNow);
  // The comma is the decimal sign and the point groups thousands: "1.000,5 kg" is 1000.5 with the
  // unit kg, not 1.0005.
  const Strings texts = {"2,5 Stk",    "A-1", "Stuhl", "20", "1.234,50", "", "",
                         "1.000,5 kg", "B-2", "Tee",   "10", "0,5",      "", ""};
  const std::vector<ItemLine> lines = LinesOf(texts);
  EditorSnapshot s = Snapshot(kInvoice, "Deutsch", lines);
  s.values.discount = "2,5";
  // 29 February of a leap year, a date that careless calendar arithmetic would move or drop.
  s.values.record.SELDATUM = KeptSelectionDate(20240229);
  const SaveOutcome stored = SaveEditorSnapshot(s);
  ASSERT_EQ(stored.result, SaveResult::Stored) << ::testing::PrintToString(stored.messages);

  // Ordered by ID, so the rows come in the order of the lines and can be compared by index.
  const std::vector<Strings> rows = Rows(
      "SELECT MENGE, MEINHEIT, PREIS, MWST FROM protpr WHERE ADRID=" + std::to_string(stored.id) +
      " ORDER BY ID");
  ASSERT_EQ(rows.size(), 2u);
  const Strings expected[] = {{"2.5", "Stk", "1234.5", "20"}, {"1000.5", "kg", "0.5", "10"}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      // Numbers are compared by value, since PostgreSQL writes a NUMERIC with all its decimals,
      // for example 2.5000 for 2.5. "Stk" and "kg" do not parse as numbers and are compared as
      // text.
      const std::optional<double> value = ParseDecimal(expected[r][c]);
      if (value)
        EXPECT_DOUBLE_EQ(LeadingDecimal(rows[r][c]), *value) << r << "/" << c;
      else
        EXPECT_EQ(rows[r][c], expected[r][c]) << r << "/" << c;
    }

  std::vector<ItemLine> shown = lines;
  EditorConditions conditions;
  conditions.documentType = kInvoice;
  conditions.discountPercent = "2,5";
  // The first line is 3086.25, less 2.5 % 3009.09, with 601.82 VAT at 20 %; the second is 500.25,
  // less 2.5 % 487.74, with 48.77 at 10 %. Together that is 650.59.
  const EditorTotals totals = CalculateEditorTotals(shown, conditions);
  // 2.5 x 1234.50 at 20 % and 1000.5 x 0.50 at 10 %, less 2.5 %.
  EXPECT_EQ(totals.taxText, "650.59");
  // ZEICHEN1 holds the header's VAT total, which must equal what the editor shows for the same
  // lines.
  EXPECT_DOUBLE_EQ(LeadingDecimal(Stored(stored.id, "ZEICHEN1")), 650.59);
  EXPECT_DOUBLE_EQ(LeadingDecimal(Stored(stored.id, "RABATT")), 2.5);
  EXPECT_EQ(Stored(stored.id, "SELDATUM"), "20240229");
  EXPECT_EQ(Stored(stored.id, "DOCDATUM"), std::to_string(kToday));

  // A change keeps the date field's date, the last of a month as any other.
  for (int date : {20260228, 20260331, 20241231}) {
    // Unlike a new document, a change takes the date from the snapshot, even one later than the
    // fixed day, as 20260331 is.
    EditorSnapshot change = Snapshot(kInvoice, "Deutsch", lines);
    change.mode = SaveMode::Change;
    change.selectedId = stored.id;
    change.storedRowFound = true;
    change.storedNumber = stored.number;
    change.date = date;
    ASSERT_EQ(SaveEditorSnapshot(change).result, SaveResult::Stored) << date;
    EXPECT_EQ(Stored(stored.id, "DOCDATUM"), std::to_string(date));
  }
}

// The selection date a header keeps is the date the recipient's date field shows, read back: a
// date it cannot show is none.
TEST(KeptSelectionDate, IsWhatTheRecipientsDateFieldShows) {
  // Goes through valid and impossible dates alike: months 0 and 13, days 0 and 32, 29 February in
  // leap and other years, and years on both sides of 1900 and 2100. Year 2024, month 2 and day 29
  // give 20240229. Each date is tried with a minus sign too.
  for (int year : {1899, 1900, 2024, 2026, 2100, 2101, 2200})
    for (int month = 0; month <= 13; ++month)
      for (int day : {0, 1, 28, 29, 30, 31, 32}) {
        const int date = year * 10000 + month * 100 + day;
        EXPECT_EQ(KeptSelectionDate(date), ParseDateText(FormatDateText(date, 0))) << date;
        EXPECT_EQ(KeptSelectionDate(-date), ParseDateText(FormatDateText(-date, 0))) << -date;
      }
  EXPECT_EQ(KeptSelectionDate(0), 0);
}

TEST(SavePreparation, ReceiptsAndSerialSavesFollowTheirRules) {
  SaveFields receipt;
  // A receipt carries its amount in the subject. The amount is checked before the text: with
  // "0,00" and no text the refusal is about the amount, and the focus goes to the subject.
  receipt.type = kReceipt;
  receipt.subject = "0,00";
  SavePreparation p = PrepareEditorSave(receipt);
  EXPECT_EQ(p.refusal, std::optional<std::string>("Bitte geben Sie einen Quittungsbetrag ein!"));
  EXPECT_TRUE(p.focusSubject);
  receipt.subject = "45,90";
  EXPECT_EQ(PrepareEditorSave(receipt).refusal,
            std::optional<std::string>("Bitte geben Sie einen Quittungstext (Nachricht) ein!"));
  // With amount and text present the receipt passes. The other fields are set to show what a
  // receipt makes of them: the referred date becomes the payment term, the referred number the
  // reference, and the skonto typed in is dropped for 0.
  receipt.messageText = "Betrag dankend erhalten.";
  receipt.referredDate = 20260301;
  receipt.referredNumber = 202600012;
  receipt.skontoPercent = "2,5";
  p = PrepareEditorSave(receipt);
  EXPECT_FALSE(p.refusal);
  EXPECT_EQ(p.fields.subject, "45.90");
  EXPECT_EQ(p.fields.paymentTerm, "20260301") << "the invoice it refers to";
  EXPECT_EQ(p.fields.reference, "Re.: 202600012");
  EXPECT_EQ(p.fields.skontoPercent, "0");

  // The dunning stage travels in the skonto field: stage 2 becomes "-2", where the minus sign
  // keeps it apart from a real percentage.
  SaveFields dunning;
  dunning.type = kManualDunning;
  dunning.mode = SaveMode::Change;
  dunning.reference = "kept";
  dunning.manualDunningStage = 2;
  dunning.discountPercent = "1,5";
  p = PrepareEditorSave(dunning);
  EXPECT_EQ(p.fields.skontoPercent, "-2") << "the stage as a negative skonto";
  EXPECT_EQ(p.fields.reference, "kept") << "a change keeps its reference";
  EXPECT_EQ(p.fields.discountPercent, "1.5");

  // The question comes only for a new document with more than one address; a single address or a
  // change gives no question.
  EXPECT_EQ(SerialSaveQuestion(SaveMode::New, 3),
            std::optional<std::string>(
                "Wollen Sie wirklich für alle 3 selektierten Adressen dieses Dokument speichern?"));
  EXPECT_FALSE(SerialSaveQuestion(SaveMode::New, 1));
  EXPECT_FALSE(SerialSaveQuestion(SaveMode::Change, 3));
  // Just the first combination is true. Each line after it changes one argument, so each condition
  // is shown to be needed.
  EXPECT_TRUE(SerialTemplateMode(SaveMode::New, kInvoice, 0));
  EXPECT_FALSE(SerialTemplateMode(SaveMode::New, kInvoice, 1));
  EXPECT_FALSE(SerialTemplateMode(SaveMode::New, kOffer, 0));
  EXPECT_FALSE(SerialTemplateMode(SaveMode::Change, kInvoice, 0));
}

// Applies to the tests written with TEST_P, which run once for each engine. The two plain TESTs
// above use no store and run once.
INSTANTIATE_TEST_SUITE_P(Engines, SaveRules, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
