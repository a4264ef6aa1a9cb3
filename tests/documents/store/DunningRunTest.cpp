/*
 * Runs the dunning of overdue invoices against SQLite and PostgreSQL and checks what it leaves in
 * the database. The fixture sets the stages' waiting days and fees; a test then fixes the clock,
 * saves invoices, bends some of them by SQL and starts the run with the shared record `current_`.
 * Results are read back as text from `protadr` (invoices and letters) and `protpr` (their rows),
 * and from the event log and the shown messages. Clock and invoices have to be in place before the
 * run, because dates decide what is due and the saving order decides the order of the letters.
 */
#include "documents/store/DunningRun.h"

#include "documents/DocumentRecord.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;
using Table = std::vector<Strings>;

class DunningRun : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the layout
    // would be touched for a test that is not going to run.
    if (IsSkipped()) return;
    // The index is the dunning level, so entry 1 belongs to the first letter.
    auto& stages = Layout().dunningStages;
    stages[1].days = 10, stages[1].fee = 5.50;
    stages[2].days = 30, stages[2].fee = 7.00;
    // Zero days switch the stage off. The odd fee of 99.00 would stand out in a letter's total if
    // it were ever charged.
    stages[3].days = 0, stages[3].fee = 99.00;
  }

  // An invoice of 1 March with 14 days to pay: due for the first letter from 25 March on.
  int Invoice(int customer, double amount, const std::string& name = "Kunde",
              int date = 20260301, const std::string& reference = "Auftrag") {
    DocumentHeaderValues h = Header(0, name);
    h.KUNDENNR = customer;
    h.EBETRAG = amount;
    h.DOCDATUM = date;
    h.ZAHLUNGZ = 14;
    // The run copies the reference into the letter's row as BEZEICH, which lets a test steer a
    // letter's content from the invoice.
    h.REFERENZ = reference;
    return SaveDocument(h, ItemTexts(name, 1), Context()).id;
  }
  std::string Id(int id) const { return std::to_string(id); }
  // Limited to type 0, so letters never show up here. Rows come in the order the invoices were
  // saved, and an invoice that was never marked has "<NULL>" as its date.
  Table Marks() { return Rows("SELECT ID, MAHNUNG, MAHNDAT FROM protadr WHERE DOCTYPE=0 ORDER BY ID"); }
  // Letters as (type, customer, name, amount), and their rows as (date, number, reference,
  // term, amount), both in the order they were written.
  Table Letters() {
    return Rows("SELECT DOCTYPE, KUNDENNR, NAME1, EBETRAG FROM protadr WHERE DOCTYPE IN (1, 2, 12) ORDER BY ID");
  }
  // Letters reuse the item columns: MENGE carries the invoice date and MWST the days to pay. Both
  // are numeric columns with decimals, so they are compared through Whole(). The join keeps the
  // invoices' own items out.
  Table LetterRows() {
    return Rows("SELECT p.MENGE, p.KURZBEZ, p.BEZEICH, p.MWST, p.PREIS FROM protpr p, protadr a "
                "WHERE p.ADRID=a.ID AND a.DOCTYPE IN (1, 2, 12) ORDER BY p.ID");
  }
  // Letter rows name an invoice by its document number, not by its ID.
  std::string Number(int id) { return One("SELECT DOCNR FROM protadr WHERE ID=" + Id(id)); }
  // Stored numbers as the engines give them back differently ("155.5", "155.5000").
  static std::string Amount(const std::string& stored) { return FormatFixedExact(LeadingDecimal(stored), 2); }
  static std::string Whole(const std::string& stored) { return std::to_string(LeadingInteger(stored)); }

  // The record the run makes each invoice and letter current in.
  DocumentRecord current_;
};

TEST_P(DunningRun, OneLetterPerCustomerWithTheFeeAndMarksOnItsInvoices) {
  FixClock(20260401, 90000);
  int a = Invoice(4711, 100.00, "Huber");
  int b = Invoice(4711, 50.00, "Huber");
  int c = Invoice(4712, 30.00, "Maier");
  Config().DOCBEARBEITER = "Anna Berger";
  // Drops what was logged while saving the invoices, since the whole log is compared below.
  eventLog_.clear();

  // The result counts invoices, not letters: three invoices, two letters.
  EXPECT_EQ(GenerateDunnings(current_), 3);

  // The newest invoice first, as the selection reads them: Maier's letter is written first.
  Table letters = Letters();
  ASSERT_EQ(letters.size(), 2u) << ::testing::PrintToString(Messages());
  EXPECT_EQ((Strings{letters[0][0], letters[0][1], letters[0][2]}), (Strings{"1", "4712", "Maier"}));
  // The fee is added once per letter, not per invoice: 30.00 + 5.50 here, and 100.00 + 50.00 +
  // 5.50 = 155.50 for Huber.
  EXPECT_EQ(Amount(letters[0][3]), "35.50");
  EXPECT_EQ((Strings{letters[1][0], letters[1][1], letters[1][2]}), (Strings{"1", "4711", "Huber"}));
  EXPECT_EQ(Amount(letters[1][3]), "155.50");
  Table rows = LetterRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], Number(c));
  EXPECT_EQ(rows[1][1], Number(b));
  EXPECT_EQ(rows[2][1], Number(a));
  EXPECT_EQ(Whole(rows[1][0]), "20260301");
  EXPECT_EQ(rows[1][2], "Auftrag");
  EXPECT_EQ(Whole(rows[1][3]), "14");
  EXPECT_EQ(Amount(rows[1][4]), "50.00");
  EXPECT_EQ(Amount(rows[2][4]), "100.00");
  EXPECT_EQ(Marks(), (Table{{Id(a), "1", "20260401"}, {Id(b), "1", "20260401"}, {Id(c), "1", "20260401"}}));
  // Written today by the configured clerk, with the salutation for an invoice that has none.
  EXPECT_EQ(Rows("SELECT DOCDATUM, BEARBEITER, PERSANREDE FROM protadr WHERE DOCTYPE=1"),
            (Table{{"20260401", "Anna Berger", "Sehr geehrte Damen und Herren!"},
                   {"20260401", "Anna Berger", "Sehr geehrte Damen und Herren!"}}));

  // Stage 3 has no waiting days: no pass and no line for it.
  EXPECT_EQ(eventLog_, (Strings{"Generiere 0 2. Mahnung(en). Mahnsumme: 0.00",
                                "Mahnung an 'Maier' wurde gespeichert", "Mahnung an 'Huber' wurde gespeichert",
                                "Generiere 3 1. Mahnung(en). Mahnsumme: 180.00"}));
  EXPECT_EQ(SelectionLists().d, (std::vector<unsigned>{0, 0, 0}));

  // The same invoices are not taken again for the same level.
  EXPECT_EQ(GenerateDunnings(current_), 0);
  EXPECT_EQ(Letters().size(), 2u);
}

TEST_P(DunningRun, DueTheDayAfterTermAndWaitingDaysEnd) {
  Invoice(4711, 100.00);
  struct Case {
    int today;
    int selected;
  };
  // 1 March + 14 days to pay + 10 waiting days = 25 March. The earlier day has to come first,
  // because a hit marks the invoice and takes it out of the selection.
  for (Case k : {Case{20260324, 0}, Case{20260325, 1}}) {
    SCOPED_TRACE(k.today);
    FixClock(k.today, 90000);
    EXPECT_EQ(SelectDunningCandidates(1, current_), k.selected);
  }
  // Despite its name, the selection call also writes the letter.
  EXPECT_EQ(Letters().size(), 1u);
}

TEST_P(DunningRun, CancelledPaidCreditNotesAndUnnumberedInvoicesAreNeverDunned) {
  // Long past 25 March, so none of these is left out for its date, only for its own state, amount
  // or type.
  FixClock(20260601, 90000);
  int cancelled = Invoice(1, 100.00, "Storniert");
  int paid = Invoice(2, 100.00, "Bezahlt");
  int credit = Invoice(3, -40.00, "Gutschrift");
  int zero = Invoice(4, 0.00, "Null");
  int unnumbered = Invoice(5, 60.00, "Ohne Nummer");
  DocumentHeaderValues offer = Header(6, "Angebot");
  offer.DOCDATUM = 20260101;
  ASSERT_NE(SaveDocument(offer, ItemTexts("A", 1), Context()).id, 0);
  Run({"UPDATE protadr SET STORNO=1 WHERE ID=" + Id(cancelled),
       "UPDATE protadr SET BEZAM=20260320 WHERE ID=" + Id(paid),
       "UPDATE protadr SET DOCNR=0 WHERE ID=" + Id(unnumbered)});
  EXPECT_EQ(GenerateDunnings(current_), 0);
  EXPECT_TRUE(Letters().empty());
  EXPECT_EQ(Count("protadr", "MAHNUNG<>0"), 0);
  (void)credit, (void)zero;
}

TEST_P(DunningRun, ThirdLetterChargesTheSecondFee) {
  FixClock(20260601, 90000);
  int third = Invoice(4711, 100.00, "Huber");
  int second = Invoice(4712, 40.00, "Maier");
  // Only the level is set, so MAHNDAT stays NULL; the second letter is written all the same.
  Run({"UPDATE protadr SET MAHNUNG=2 WHERE ID=" + Id(third),
       "UPDATE protadr SET MAHNUNG=1 WHERE ID=" + Id(second)});

  // Without waiting days for stage 3 the invoice at level 2 stays there.
  eventLog_.clear();
  EXPECT_EQ(GenerateDunnings(current_), 1);
  EXPECT_EQ(Marks(), (Table{{Id(third), "2", "<NULL>"}, {Id(second), "2", "20260601"}}));
  ASSERT_EQ(Letters().size(), 1u);
  EXPECT_EQ(Letters()[0][0], "2");
  // 40.00 + 7.00, the fee of stage 2.
  EXPECT_EQ(Amount(Letters()[0][3]), "47.00");
  EXPECT_EQ(std::count_if(eventLog_.begin(), eventLog_.end(),
                          [](const std::string& e) { return e.find(" 3. Mahnung") != std::string::npos; }),
            0);

  Layout().dunningStages[3].days = 20;
  // The first run raised this invoice to level 2; paying it leaves only Huber's for the third
  // letter.
  Run({"UPDATE protadr SET BEZAM=20260501 WHERE ID=" + Id(second)});
  eventLog_.clear();
  EXPECT_EQ(GenerateDunnings(current_), 1);
  ASSERT_EQ(Letters().size(), 2u);
  // Letters of levels 1, 2 and 3 are stored as types 1, 2 and 12.
  EXPECT_EQ(Letters()[1][0], "12");
  // 100.00 + 7.00: the third letter takes the fee of stage 2, not the 99.00 of its own stage.
  EXPECT_EQ(Amount(Letters()[1][3]), "107.00");
  EXPECT_EQ(Marks()[0], (Strings{Id(third), "3", "20260601"}));
  EXPECT_EQ(eventLog_.front(), "Mahnung an 'Huber' wurde gespeichert");
  EXPECT_EQ(eventLog_[1], "Generiere 1 3. Mahnung(en). Mahnsumme: 100.00");
}

TEST_P(DunningRun, InvoicesWithoutCustomerNumberGetALetterEach) {
  FixClock(20260401, 90000);
  int a = Invoice(0, 100.00, "Erster");
  int b = Invoice(0, 20.00, "Zweiter");
  // The letter takes over the invoice's salutation with the outer blanks trimmed.
  Run({"UPDATE protadr SET PERSANREDE='  Liebe Frau Erster!  ' WHERE ID=" + Id(a)});
  EXPECT_EQ(GenerateDunnings(current_), 2);
  EXPECT_EQ(Rows("SELECT PERSANREDE FROM protadr WHERE DOCTYPE=1 ORDER BY ID"),
            (Table{{"Sehr geehrte Damen und Herren!"}, {"Liebe Frau Erster!"}}));
  Table letters = Letters();
  ASSERT_EQ(letters.size(), 2u);
  EXPECT_EQ(letters[0][2], "Zweiter");
  // 20.00 + 5.50. Customer number 0 does not group: one shared letter would come to 125.50.
  EXPECT_EQ(Amount(letters[0][3]), "25.50");
  EXPECT_EQ(letters[1][2], "Erster");
  EXPECT_EQ(Amount(letters[1][3]), "105.50");
  Table rows = LetterRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], Number(b));
  EXPECT_EQ(rows[1][1], Number(a));
}

// A letter the store refuses leaves its invoices as they were; the run goes on.
TEST_P(DunningRun, OnlyInvoicesOnAStoredLetterAreMarked) {
  // The CHECK makes the database itself refuse a row. The table has to be replaced before the
  // invoices are saved, as dropping it takes their items along.
  Run({"DROP TABLE protpr",
       "CREATE TABLE protpr (ID INTEGER PRIMARY KEY NOT NULL, ADRID INTEGER, KURZBEZ VARCHAR(255), "
       "BEZEICH VARCHAR(4000), MENGE NUMERIC(19,4), PREIS NUMERIC(19,4), MWST NUMERIC(19,4), "
       "PR_TIMESTAMP VARCHAR(40), MEINHEIT VARCHAR(40), STAFFEL VARCHAR(255), CHECK (BEZEICH <> 'KAPUTT'))"});
  // SQLite numbers an INTEGER PRIMARY KEY by itself, PostgreSQL needs an identity for that.
  if (IsPg()) Run({"ALTER TABLE protpr ALTER COLUMN ID ADD GENERATED BY DEFAULT AS IDENTITY"});
  FixClock(20260401, 90000);
  // The invoice itself can be saved because its reference sits in the header; only the letter's
  // row brings the text into BEZEICH and trips the CHECK.
  int refused = Invoice(4711, 100.00, "Huber", 20260301, "KAPUTT");
  int stored = Invoice(4712, 40.00, "Maier");
  // The window tells the user what the run hands it.
  struct Window : DunningRunObserver {
    void Tell(const std::string& text) override { ShowMessage(text); }
  } window;
  // The invoice on the refused letter is counted too.
  EXPECT_EQ(GenerateDunnings(current_, window), 2);
  ASSERT_EQ(Letters().size(), 1u);
  EXPECT_EQ(Letters()[0][2], "Maier");
  EXPECT_EQ(Marks(), (Table{{Id(refused), "0", "<NULL>"}, {Id(stored), "1", "20260401"}}));
  ASSERT_EQ(Messages().size(), 1u) << "the refused save is shown";
  EXPECT_EQ(Count("protadr", "DOCTYPE=1"), 1) << "the refused letter left no header";
}

// Marks the store does not take are told through the run's observer, each once, after the
// letter they belong to was stored.
TEST_P(DunningRun, MarksTheStoreDoesNotTakeAreToldOnce) {
  FixClock(20260401, 90000);
  int a = Invoice(4711, 100.00, "Huber");
  int b = Invoice(4711, 50.00, "Huber");
  // The trigger fires only when a level above 0 is set by an update, so inserting the letter still
  // works and just the marking fails.
  if (IsPg()) {
    Run({"CREATE OR REPLACE FUNCTION kein_mahnen() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Mahnen gesperrt'; END $$",
         "CREATE TRIGGER kein_mahnen BEFORE UPDATE OF MAHNUNG ON protadr FOR EACH ROW "
         "WHEN (NEW.MAHNUNG > 0) EXECUTE FUNCTION kein_mahnen()"});
  } else {
    Run({"CREATE TRIGGER kein_mahnen BEFORE UPDATE OF MAHNUNG ON protadr WHEN NEW.MAHNUNG > 0 "
         "BEGIN SELECT RAISE(ABORT, 'Mahnen gesperrt'); END"});
  }
  struct Window : DunningRunObserver {
    void Tell(const std::string& text) override { ShowMessage(text); }
  } window;
  EXPECT_EQ(GenerateDunnings(current_, window), 2);
  EXPECT_EQ(Letters().size(), 1u);
  EXPECT_EQ(Marks(), (Table{{Id(a), "0", "<NULL>"}, {Id(b), "0", "<NULL>"}}));
  // One letter but two messages: each invoice is marked by its own UPDATE, and the second is tried
  // although the first failed.
  ASSERT_EQ(Messages().size(), 2u) << ::testing::PrintToString(Messages());
  for (const std::string& text : Messages()) {
    EXPECT_NE(text.find("Mahnen gesperrt"), std::string::npos) << text;
    EXPECT_NE(text.find("SQL-Anweisung:\r\nUPDATE protadr SET "), std::string::npos) << text;
  }
}

TEST_P(DunningRun, AStoppedRunEndsBetweenCustomers) {
  FixClock(20260401, 90000);
  int a = Invoice(4711, 100.00, "Huber");
  int b = Invoice(4711, 50.00, "Huber");
  int c = Invoice(4712, 40.00, "Maier");
  int d = Invoice(4713, 10.00, "Berger");
  // Stops before the third letter.
  struct Stopping : DunningRunObserver {
    std::vector<std::vector<int>> calls;
    // Asked before each letter; false stops the run before that letter is written. The third call
    // finds three entries, and 3 < 3 is false.
    bool Progress(int level, int done, int total) override {
      calls.push_back({level, done, total});
      return calls.size() < 3;
    }
  } stopping;
  const auto& calls = stopping.calls;
  EXPECT_EQ(GenerateDunnings(current_, stopping), 2) << "the invoices that came to a letter";
  EXPECT_TRUE(DunningRunStopped());
  // Progress counts invoices, not letters: 4 in total for three customers. Level 2 has no
  // candidates and makes no call.
  EXPECT_EQ(calls, (std::vector<std::vector<int>>{{1, 0, 4}, {1, 1, 4}, {1, 2, 4}}));
  Table letters = Letters();
  ASSERT_EQ(letters.size(), 2u);
  EXPECT_EQ(letters[0][2], "Berger");
  EXPECT_EQ(letters[1][2], "Maier");
  EXPECT_EQ(Marks(), (Table{{Id(a), "0", "<NULL>"}, {Id(b), "0", "<NULL>"}, {Id(c), "1", "20260401"},
                            {Id(d), "1", "20260401"}}));
  // The next run takes up what was left.
  EXPECT_EQ(GenerateDunnings(current_), 2);
  // The flag describes the latest run only, so a run that reaches its end clears it.
  EXPECT_FALSE(DunningRunStopped());
  EXPECT_EQ(Amount(Letters()[2][3]), "155.50");
}

// Each test above runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, DunningRun, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
