/*
 * Checks the writing side of the document store on SQLite and PostgreSQL: what a save stores,
 * which numbers and keys it gives out, and that a failed save leaves the tables as they were. A
 * test builds header values and item lines, saves them with the fixture's context and reads the
 * result back, through the store's own queries or with plain SQL. SaveShown leaves its messages
 * where Messages() finds them, while SaveDocument itself shows nothing and hands the failure back.
 * Configuration, clock, logs and the save guard are shared state, so the tests also check that a
 * failed save releases the guard. The last two tests need no database and cover the conversion of
 * item texts.
 */
#include <cmath>
#include <functional>
#include <map>

#include "documents/store/DocumentLineRows.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/Globals.h"
#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SqlStatementLog.h"
#include "platform/Decimal.h"
#include "documents/store/StoreTestSupport.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// One stored document read back through the store's own queries, by column name.
struct Loaded {
  // Stays empty when the document was not found, which is how a caller tells that case.
  std::map<std::string, std::string> header;
  std::vector<std::map<std::string, std::string>> lines;
};

// Reads one document the way a load does: the header by its ID, then its item rows by ADRID. The
// item rows are read only when the header query gives exactly one row; otherwise both parts of the
// result stay empty.
Loaded LoadThroughStore(int id) {
  Loaded out;
  DocumentStore& store = DocumentStoreDb();
  EXPECT_TRUE(store.OpenHeaderDb().empty());
  HeaderQueryInputs in;
  in.headerSelect = LoadHeaderColumns();
  in.headerWhere = "ID=" + std::to_string(id);
  in.headerOrder = "ID";
  if (store.QueryHeaders(in, 1).rows == 1) {
    for (size_t c = 0; c < LoadHeaderColumns().size(); ++c)
      out.header[LoadHeaderColumns()[c]] = store.HeaderValue(0, static_cast<int>(c));
    EXPECT_TRUE(store.OpenLineDb().empty());
    const int rows = store.QueryLines({LoadLineColumns(), "ADRID=" + std::to_string(id)}).rows;
    for (int r = 0; r < rows; ++r) {
      out.lines.emplace_back();
      // The column list sets both the select order and the index of the value, so name and cell
      // match as long as both come from LoadLineColumns.
      for (size_t c = 0; c < LoadLineColumns().size(); ++c)
        out.lines.back()[LoadLineColumns()[c]] = store.LineValue(r, static_cast<int>(c));
    }
    store.CloseLineDb();
  }
  store.CloseHeaderDb();
  return out;
}

// Numbers arrive as the engine writes them ("110" or "110.00"): compared as numbers.
::testing::AssertionResult SameValue(const std::string& column, const std::string& stored,
                                     const std::string& expected) {
  // If either side is not a number, the texts have to be identical; for numbers a difference below
  // 1e-9 passes.
  auto a = ParseDecimal(stored), b = ParseDecimal(expected);
  if (a && b ? std::fabs(*a - *b) < 1e-9 : stored == expected)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << column << ": stored '" << stored << "', expected '"
                                       << expected << "'";
}

// Every field different from the others, with texts a careless writer would break.
DocumentHeaderValues EveryField(int type) {
  DocumentHeaderValues h;
  h.DOCTYPE = type;
  h.NAME1 = "O'Neil & Söhne";
  h.NAME2 = "Bäckerei \"Zum Kipferl\"";
  h.NAME3 = "z. Hd. Frau Groß";
  h.STRASSE = "Mühlgasse 3/2";
  h.LAND = 49;
  h.PLZ = "D-80331";
  h.ORT = "München";
  h.UID = "DE123456789";
  h.KUNDENNR = 10042;
  h.RABATT = 2.5;
  h.SKONTO = 3;
  h.BEZAHLTU = 1;
  h.ZAHLUNGZ = 14;
  h.EBETRAG = 1234.56;
  // With 0 here EBETRAG comes back unchanged for all the types. An offer, for one, stores the sum
  // of the two amounts, as HeaderValueRules shows.
  h.SEBETRAG = 0;
  // Another day than DOCDATUM, so that a receipt, which is stored as paid on its document date,
  // can be told from the types that keep this value.
  h.BEZAM = 20260320;
  h.VERSAND = 1;
  h.AMERKUNG = "Betreff; mit -- und ' drin";
  h.REFERENZ = "Bestellung 7/26";
  h.BEARBEITER = "Maria";
  h.EMAIL = "office@example.at";
  h.HANDY = "+43 664 1234567";
  h.FAX = "+43 1 7654321";
  h.TELEFON = "+43 1 1234567";
  h.TITEL = "Mag.";
  h.VORNAME = "Sophie";
  h.ZUNAME = "Größwang";
  h.PERSANREDE = "Sehr geehrte Frau Mag. Größwang!";
  h.SELDATUM = 20260214;
  h.VAR1 = "v1";
  h.VAR2 = "v2 ä";
  h.VAR3 = "v3";
  h.VAR4 = "v4";
  h.VAR5 = "v5";
  h.DOCZEIT = 101500;
  h.GUELTIG = 30;
  h.DOCDATUM = 20260314;
  h.NUM1 = 2;
  // Set whatever the type is; only an invoice is expected to store it.
  h.ZEICHEN1 = 205.76;
  return h;
}

// Types for which the round trip saves no item rows and expects none back.
bool HasItemRows(int type) { return type != kSms && type != kEmail && type != kLetter; }

// Adds nothing to StoreTest; a suite name of its own lets these tests be instantiated for both
// engines.
class DocumentSaving : public StoreTest {};

// Saves the same header once for each listed type and compares the columns by name, so a value
// written to a wrong column shows up. Amounts and item numbers go in with a decimal comma and are
// compared as numbers.
TEST_P(DocumentSaving, EveryFieldOfEveryTypeComesBackAsSaved) {
  context_.grossMode = 1;
  context_.currentProfileNumber = 3;
  // Seven texts make one row: quantity with unit, short designation, designation, VAT rate, price,
  // row total and scale. The total, 2.5 * 9.90 = 24.75, has no column of its own among those
  // checked below.
  const std::vector<ItemLine> items =
      LinesOf({"2,5 Stk", "K-1", "Kaffee \"Wiener\" O'Brien", "20", "9,90", "24,75", "10: 9,50",
               "1,5kg", "T-2", "Tee", "10", "4,2", "6,30", ""});
  for (int type : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE("type " + std::to_string(type));
    DocumentHeaderValues h = EveryField(type);
    const SavedDocument saved = SaveShown(h, HasItemRows(type) ? items : std::vector<ItemLine>{}, Context());
    const int id = saved.id;
    ASSERT_GT(id, 0) << ::testing::PrintToString(Messages());
    Loaded doc = LoadThroughStore(id);
    ASSERT_FALSE(doc.header.empty());
    // Most values are those of EveryField. The exceptions depend on the type: a receipt takes
    // DOCDATUM as its paid date, and ZEICHEN1 stays empty on all but invoices.
    std::map<std::string, std::string> expected = {
        {"ID", std::to_string(id)}, {"DOCTYPE", std::to_string(type)},
        {"DOCDATUM", "20260314"}, {"NAME1", h.NAME1}, {"NAME2", h.NAME2}, {"NAME3", h.NAME3},
        {"STRASSE", h.STRASSE}, {"LAND", "49"}, {"PLZ", h.PLZ}, {"ORT", h.ORT},
        {"KUNDENNR", "10042"}, {"RABATT", "2.5"}, {"SKONTO", "3"}, {"BEZAHLTU", "1"},
        {"ZAHLUNGZ", "14"}, {"EBETRAG", "1234.56"}, {"SEBETRAG", "0"},
        {"BEZAM", type == kReceipt ? "20260314" : "20260320"}, {"VERSAND", "1"},
        {"AMERKUNG", h.AMERKUNG}, {"UID", h.UID}, {"BEARBEITER", h.BEARBEITER},
        {"REFERENZ", h.REFERENZ}, {"STORNO", "0"}, {"EMAIL", h.EMAIL}, {"HANDY", h.HANDY},
        {"DOCZEIT", "101500"}, {"GUELTIG", "30"}, {"MAHNUNG", "0"}, {"MAHNDAT", ""},
        {"FAX", h.FAX}, {"AUSGABE", "0"}, {"TELEFON", h.TELEFON}, {"TITEL", h.TITEL},
        {"VORNAME", h.VORNAME}, {"ZUNAME", h.ZUNAME}, {"PERSANREDE", h.PERSANREDE},
        {"SELDATUM", "20260214"}, {"VAR1", "v1"}, {"VAR2", "v2 ä"}, {"VAR3", "v3"},
        {"VAR4", "v4"}, {"VAR5", "v5"}, {"KOPIEVER", "0"}, {"NUM1", "2"},
        {"ZEICHEN1", type == kInvoice ? "205.76" : ""}, {"NUM2", "1"}};
    for (const auto& [column, value] : expected) EXPECT_TRUE(SameValue(column, doc.header[column], value));
    EXPECT_EQ(doc.header["DOCNR"], std::to_string(saved.number));
    // These two columns are read with plain SQL, past the store's own load.
    EXPECT_EQ(One("SELECT KONFIGNR FROM protadr WHERE ID=" + std::to_string(id)), "3");
    EXPECT_EQ(One("SELECT ADR_TIMESTAMP FROM protadr WHERE ID=" + std::to_string(id)),
              "14.03.2026 10:15:00");
    if (!HasItemRows(type)) {
      EXPECT_TRUE(doc.lines.empty());
      continue;
    }
    // An assertion and not an expectation, since the loop below indexes both rows.
    ASSERT_EQ(doc.lines.size(), 2u);
    // The quantity text is taken apart on saving: \"2,5 Stk\" gives MENGE 2.5 and MEINHEIT Stk,
    // and \"1,5kg\" works without a space too. In the scale the comma becomes a point.
    const std::vector<std::map<std::string, std::string>> lines = {
        {{"ADRID", std::to_string(id)}, {"KURZBEZ", "K-1"}, {"BEZEICH", "Kaffee \"Wiener\" O'Brien"},
         {"PREIS", "9.9"}, {"MWST", "20"}, {"MENGE", "2.5"}, {"MEINHEIT", "Stk"},
         {"STAFFEL", "10: 9.50"}},
        {{"ADRID", std::to_string(id)}, {"KURZBEZ", "T-2"}, {"BEZEICH", "Tee"}, {"PREIS", "4.2"},
         {"MWST", "10"}, {"MENGE", "1.5"}, {"MEINHEIT", "kg"}, {"STAFFEL", ""}}};
    for (size_t r = 0; r < lines.size(); ++r)
      for (const auto& [column, value] : lines[r])
        EXPECT_TRUE(SameValue(column, doc.lines[r].at(column), value)) << "line " << r;
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

// The item rows of several documents share one statement with their values bound: each row still
// comes back with its own numbers, stored as numbers (sums and sorting rely on it), and the SQL
// log shows every row with its values written in, as before.
TEST_P(DocumentSaving, ItemRowsOfSeveralDocumentsKeepTheirNumbersAndTheirLogLines) {
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  services.sqlStatement = [&](const std::string& s) {
    if (s.rfind("INSERT INTO protpr", 0) == 0) logged.push_back(s);
  };
  // Chosen for the number format: a negative quantity, a fraction, and below it a price that needs
  // all four decimals.
  const std::vector<ItemLine> first = LinesOf({"2,5 Stk", "K-1", "Kaffee", "20", "9,90", "24,75", "",
                                               "-1 kg", "R-1", "Retour", "10", "0,5", "-0,50", ""});
  const std::vector<ItemLine> second =
      LinesOf({"1000 Stk", "S-9", "Schrauben", "0", "0,0123", "12,30", ""});
  const int a = SaveShown(Header(0, "Erste"), first, Context()).id;
  const int b = SaveShown(Header(0, "Zweite"), second, Context()).id;
  // Collecting ends here, before the test reads the tables itself.
  services.sqlStatement = nullptr;
  ASSERT_GT(a, 0) << ::testing::PrintToString(Messages());
  ASSERT_GT(b, 0);
  const std::string A = std::to_string(a), B = std::to_string(b);
  // The log writes numbers with four decimals and leaves STAFFEL out of the column list, since
  // none of these rows has a scale.
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, "
                        "PR_TIMESTAMP, MEINHEIT) values  (" + A + ", 'K-1', 'Kaffee', 2.5000, "
                        "9.9000, 20.0000, '14.03.2026 10:15:00', 'Stk')",
                        "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, "
                        "PR_TIMESTAMP, MEINHEIT) values  (" + A + ", 'R-1', 'Retour', -1.0000, "
                        "0.5000, 10.0000, '14.03.2026 10:15:00', 'kg')",
                        "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, "
                        "PR_TIMESTAMP, MEINHEIT) values  (" + B + ", 'S-9', 'Schrauben', "
                        "1000.0000, 0.0123, 0.0000, '14.03.2026 10:15:00', 'Stk')"}));
  // The database does the multiplication, for instance 1000 * 0.0123 = 12.3, so a value stored in
  // a form it cannot calculate with would show.
  const std::vector<Strings> rows = Rows(
      "SELECT ADRID, KURZBEZ, MENGE, PREIS, MWST, MENGE * PREIS FROM protpr ORDER BY ID");
  const std::vector<Strings> expected = {{A, "K-1", "2.5", "9.9", "20", "24.75"},
                                         {A, "R-1", "-1", "0.5", "10", "-0.5"},
                                         {B, "S-9", "1000", "0.0123", "0", "12.3"}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < expected[r].size(); ++c)
      EXPECT_TRUE(SameValue("row " + std::to_string(r), rows[r][c], expected[r][c]));
  // SQLite keeps a type with each value and may hold a text in a number column, so the type has to
  // be asked for; PostgreSQL columns have one fixed type.
  if (!IsPg())
    EXPECT_EQ(Rows("SELECT DISTINCT typeof(ADRID) || typeof(MENGE) || typeof(PREIS) FROM protpr "
                   "WHERE typeof(MENGE) = 'text' OR typeof(PREIS) = 'text' OR typeof(ADRID) = 'text'"),
              std::vector<Strings>{})
        << "numbers, not texts";
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

// One rule for header values: the inputs that matter to it, and in the map just the columns it
// affects, with <NULL> for an empty one.
struct RuleCase {
  const char* name;
  int type;
  double ebetrag, sebetrag;
  int bezahltu;
  int docdatum;
  std::map<std::string, std::string> stored;
};

// Saves one header without item rows per rule and checks the columns named in the case.
TEST_P(DocumentSaving, HeaderValueRules) {
  // The two context values serve as fallbacks below: 3 is stored for payment code 77, and 20260301
  // dates the receipt that comes without a DOCDATUM.
  context_.defaultPaymentMethod = "3";
  context_.editorDocumentDate = 20260301;
  // Worked through: an offer with 100 and 10 stores 100 + 10 = 110 as EBETRAG and keeps the 100 in
  // SEBETRAG, while a dunning letter stores 100 and 10 as they are. Payment code 7705 stays whole
  // on a letter but becomes 5 on an invoice.
  const std::vector<RuleCase> cases = {
      {"OfferStoresTheTotalBeforeSkonto", 6, 100, 10, 0, 20260314,
       {{"EBETRAG", "110"}, {"SEBETRAG", "100"}}},
      {"DunningLetterStoresItsAmountsUnchanged", 1, 100, 10, 0, 20260314,
       {{"EBETRAG", "100"}, {"SEBETRAG", "10"}}},
      {"ReceiptWithoutDateIsDatedAndPaidByTheEditor", 13, 50, 0, 2, 0,
       {{"DOCDATUM", "20260301"}, {"BEZAM", "20260301"}}},
      {"LetterPaymentCodeKeepsItsMarker", 8, 0, 0, 7705, 20260314, {{"BEZAHLTU", "7705"}}},
      {"InvoicePaymentCodeLosesTheMarker", 0, 0, 0, 7705, 20260314, {{"BEZAHLTU", "5"}}},
      {"EmailKeepsItsCode", 5, 0, 0, 8888, 20260314, {{"BEZAHLTU", "8888"}}},
      {"SmsKeepsItsCode", 4, 0, 0, 9999, 20260314, {{"BEZAHLTU", "9999"}}},
      {"PaymentCode77TakesTheDefault", 0, 0, 0, 77, 20260314, {{"BEZAHLTU", "3"}}},
      {"VatAmountOnlyOnInvoices", 6, 0, 0, 0, 20260314, {{"ZEICHEN1", "<NULL>"}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentHeaderValues h = Header(c.type, c.name);
    h.EBETRAG = c.ebetrag;
    h.SEBETRAG = c.sebetrag;
    h.BEZAHLTU = c.bezahltu;
    h.DOCDATUM = c.docdatum;
    // Filled in for all the cases, so that NULL on the offer shows that the value was dropped and
    // not just missing.
    h.ZEICHEN1 = 9.99;
    int id = SaveShown(h, {}, Context()).id;
    ASSERT_GT(id, 0);
    for (const auto& [column, value] : c.stored)
      EXPECT_TRUE(SameValue(column, One("SELECT " + column + " FROM protadr WHERE ID=" +
                                            std::to_string(id)),
                            value));
  }
}

TEST_P(DocumentSaving, AutomaticColumnsAreLeftToTheDatabase) {
  // Columns named in these lists are filled by the database, so the store has to leave them out of
  // its INSERT.
  Config().ODBCPROTADRAUTO = {"ID", "ADR_TIMESTAMP"};
  Config().ODBCPROTPRAUTO = {"ID", "PR_TIMESTAMP"};
  int id = SaveShown(Header(0, "Auto"), ItemTexts("A", 1), Context()).id;
  ASSERT_GT(id, 0);
  for (const auto& s : statements_)
    if (s.rfind("INSERT", 0) == 0) {
      EXPECT_FALSE(Contains(s, "TIMESTAMP")) << s;
      // Matches ID as the first or a later column of the list. ADRID does not trip it, since no
      // space or bracket stands right before its ID.
      EXPECT_FALSE(Contains(s, "(ID") || Contains(s, " ID,")) << s;
    }
  // The test table fills no time by itself, so NULL proves that the store sent none.
  EXPECT_EQ(One("SELECT ADR_TIMESTAMP FROM protadr"), "<NULL>");
  EXPECT_EQ(One("SELECT PR_TIMESTAMP FROM protpr"), "<NULL>");
}

// Without an automatic key every new row used to get ID 1: now the highest key + 1, drawn under
// the save's lock, and an updated row keeps its key.
TEST_P(DocumentSaving, WithoutAnAutomaticKeyNewRowsTakeTheNextKey) {
  // An empty list means the database gives out no key, so the store has to supply the ID itself.
  Config().ODBCPROTADRAUTO = {};
  int first = SaveShown(Header(0, "Erste"), ItemTexts("E", 1), Context()).id;
  int second = SaveShown(Header(0, "Zweite"), ItemTexts("Z", 2), Context()).id;
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // The item rows must point to the key that was drawn, not to a value the database reported.
  EXPECT_EQ(Count("protpr", "ADRID=2"), 2);
  DocumentHeaderValues update = Header(0, "Zweite geändert");
  update.ID = 2;
  statements_.clear();
  EXPECT_EQ(SaveHeaderShown(update, Context()).id, 2);
  // A comma after the value means the SET list; the condition at the end of the statement may name
  // ID=2.
  for (const auto& s : statements_)
    if (s.rfind("UPDATE", 0) == 0) EXPECT_FALSE(Contains(s, " ID=2,") || Contains(s, "SET ID")) << s;
  EXPECT_EQ(Rows("SELECT ID FROM protadr ORDER BY ID"), (std::vector<Strings>{{"1"}, {"2"}}));
}

TEST_P(DocumentSaving, AnUpdateKeepsNumberAndOutputMark) {
  int id = SaveShown(Header(0, "Alt"), {}, Context()).id;
  // Sets the output mark past the store, to a value the header values of the update do not carry.
  Run({"UPDATE protadr SET AUSGABE=2 WHERE ID=" + std::to_string(id)});
  DocumentHeaderValues h = Header(0, "Neu");
  h.ID = id;
  statements_.clear();
  EXPECT_EQ(SaveHeaderShown(h, Context()).id, id);
  // Ends up holding the last UPDATE sent, which the checks below take apart.
  std::string update;
  for (const auto& s : statements_)
    if (s.rfind("UPDATE", 0) == 0) update = s;
  EXPECT_FALSE(Contains(update, "DOCNR")) << update;
  EXPECT_FALSE(Contains(update, "AUSGABE")) << update;
  // The condition must close the statement; without it the update would reach the other documents
  // as well.
  EXPECT_TRUE(EndsWith(update, " WHERE ID=" + std::to_string(id))) << update;
  EXPECT_EQ(One("SELECT NAME1 FROM protadr"), "Neu");
  EXPECT_EQ(One("SELECT AUSGABE FROM protadr"), "2");
  EXPECT_EQ(One("SELECT DOCNR FROM protadr"), "202600000");
}

// An UPDATE of a row that is gone used to return the ID as success.
TEST_P(DocumentSaving, UpdatingAMissingRowSavesNothingAndSaysSo) {
  DocumentHeaderValues h = Header(0, "Weg");
  h.ID = 999;
  EXPECT_EQ(SaveShown(h, ItemTexts("W"), Context()).id, 0);
  EXPECT_EQ(Messages(), Strings{"Keine Dokumentdaten gefunden!"});
  EXPECT_EQ(Count("protpr"), 0);
  context_.changeMode = true;
  EXPECT_EQ(SaveShown(h, ItemTexts("W"), Context()).id, 0);
  EXPECT_EQ(Count("protadr"), 0);
}

// The cases run in order on the same four rows, so an expected number builds on what the cases
// before it stored.
struct ChangeCase {
  const char* name;
  int id;            // of the stored row
  int newType;
  int passedNumber;  // what the editor hands over (the stored number, or 0)
  int expectedNumber;
};

// In change mode a current invoice keeps its stored number and the other documents draw a new one.
// The highest number of the second sequence is 82600030, so the offer gets 82600031. Turned into
// an invoice it follows 202600010 as 202600011, and the invoice from 2014, too old to count as
// current, then takes 202600012.
TEST_P(DocumentSaving, ChangeModeRenumbersAllButCurrentInvoices) {
  Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR) VALUES (1, 0, 202600010)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR) VALUES (2, 6, 82600020)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR) VALUES (3, 0, 201400003)",
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR) VALUES (4, 7, 82600030)"});
  const std::vector<ChangeCase> cases = {
      {"InvoiceKeepsItsNumber", 1, 0, 202600010, 202600010},
      {"InvoiceKeepsItsNumberWhateverIsPassed", 1, 0, 202600099, 202600010},
      {"OfferGetsTheNextNumber", 2, 6, 82600020, 82600031},
      {"OfferTurnedInvoiceGetsAnInvoiceNumber", 2, 0, 0, 202600011},
      {"InvoiceOlderThanTenYearsIsRenumbered", 3, 0, 201400003, 202600012},
  };
  context_.changeMode = true;
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentHeaderValues h = Header(c.newType, "Geändert");
    h.ID = c.id;
    h.DOCNR = c.passedNumber;
    ASSERT_EQ(SaveShown(h, ItemTexts("G"), Context()).id, c.id) << ::testing::PrintToString(Messages());
    EXPECT_EQ(One("SELECT DOCNR FROM protadr WHERE ID=" + std::to_string(c.id)),
              std::to_string(c.expectedNumber));
    // Rows 1 and 2 are saved twice here; a count of 3 after the second time shows that the item
    // rows are replaced and not added.
    EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(c.id)), 3);
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(DocumentSaving, AChangeReplacesTheItemRows) {
  // Three rows before and two after, so a leftover from the old document would be seen.
  int id = SaveShown(Header(0, "Alt"), ItemTexts("ALT", 3), Context()).id;
  context_.changeMode = true;
  DocumentHeaderValues h = Header(0, "Neu");
  h.ID = id;
  ASSERT_EQ(SaveShown(h, ItemTexts("NEU", 2), Context()).id, id);
  EXPECT_EQ(Rows("SELECT KURZBEZ FROM protpr ORDER BY ID"),
            (std::vector<Strings>{{"NEU-1"}, {"NEU-2"}}));
}

// Item rows that cannot be written: the line table refuses one of them.
class FailingLines : public StoreTest {
 protected:
  // Replaces the normal tables of the fixture with a line table that refuses the row KAPUTT, so a
  // save fails while its transaction is open and the header is already part of it.
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    Run(test::RefusingLineTableScript(IsPg()));
  }
  // The refused row comes last, so two good rows stand before it and have to disappear with it.
  static std::vector<ItemLine> WithBrokenLine(const std::string& tag) {
    std::vector<ItemLine> texts = ItemTexts(tag, 2);
    texts.push_back(TypedItemLine("1", "KAPUTT", "geht nicht", "20", "1", "1", ""));
    return texts;
  }
};

// Header, number and item rows belong to one transaction, so one refused row undoes them all. One
// message and one log entry tell of it, and the guard is free for the next save.
TEST_P(FailingLines, ANewDocumentLeavesNeitherHeaderNorLines) {
  EXPECT_EQ(SaveShown(Header(0, "Neu"), WithBrokenLine("N"), Context()).id, 0);
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Count("protpr"), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Contains(Messages()[0], "SQL-Anweisung:\r\nINSERT INTO protpr")) << Messages()[0];
  EXPECT_EQ(eventLog_.size(), 1u);
  EXPECT_FALSE(SaveRunGuard::Running());
  // The number was not used: the next save takes it.
  EXPECT_GT(SaveShown(Header(0, "Danach"), ItemTexts("D"), Context()).id, 0);
  EXPECT_EQ(One("SELECT DOCNR FROM protadr"), "202600000");
}

// A change removes the old item rows and writes the new header before it fails, so all of that has
// to be undone. An offer also draws a new number in change mode; reading 82600000 and not 82600001
// shows that the number went back too.
TEST_P(FailingLines, AFailedChangeKeepsTheOldDocument) {
  int id = SaveShown(Header(6, "Alt"), ItemTexts("ALT", 3), Context()).id;
  ASSERT_GT(id, 0);
  context_.changeMode = true;
  DocumentHeaderValues h = Header(6, "Neu");
  h.ID = id;
  EXPECT_EQ(SaveShown(h, WithBrokenLine("NEU"), Context()).id, 0);
  EXPECT_EQ(Rows("SELECT KURZBEZ FROM protpr ORDER BY ID"),
            (std::vector<Strings>{{"ALT-1"}, {"ALT-2"}, {"ALT-3"}}));
  EXPECT_EQ(One("SELECT NAME1 FROM protadr"), "Alt");
  EXPECT_EQ(One("SELECT DOCNR FROM protadr"), "82600000");
}

// A refused row among others: nothing stays, and the log and the message hold the refused
// statement. On SQLite each row runs alone, so both end there. PostgreSQL gets the rows of one
// statement together and its driver does not say which it refused: the log shows every row sent
// and the message names them all.
TEST_P(FailingLines, TheLogAndTheMessageHoldTheRefusedRow) {
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  services.sqlStatement = [&](const std::string& s) {
    if (s.rfind("INSERT INTO protpr", 0) == 0) logged.push_back(s);
  };
  std::vector<ItemLine> texts = WithBrokenLine("V");
  // Three good rows behind the refused one show whether an engine goes on after it: six rows in
  // all, of which SQLite reaches three.
  for (const ItemLine& line : ItemTexts("H", 3)) texts.push_back(line);
  EXPECT_EQ(SaveShown(Header(0, "Neu"), texts, Context()).id, 0);
  services.sqlStatement = nullptr;
  ASSERT_EQ(logged.size(), IsPg() ? 6u : 3u) << ::testing::PrintToString(logged);
  const std::vector<std::string> tags = {"'V-1'", "'V-2'", "'KAPUTT'", "'H-1'", "'H-2'", "'H-3'"};
  for (size_t i = 0; i < logged.size(); ++i) EXPECT_TRUE(Contains(logged[i], tags[i])) << logged[i];
  std::string named = IsPg() ? "" : logged[2];
  // Builds the text expected in the message: the logged statements in the order sent, joined by
  // line breaks.
  if (IsPg())
    for (const std::string& s : logged) named += (named.empty() ? "" : "\r\n") + s;
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Contains(Messages()[0], "SQL-Anweisung:\r\n" + named)) << Messages()[0];
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Count("protpr"), 0);
}

// A refused row far into a long document: nothing stays, and no row before it is sent or logged
// twice. On SQLite the log and the message end at the refused row.
TEST_P(FailingLines, ARefusedRowFarIntoALongDocumentLeavesNothing) {
  // 200 good rows, the refused one and 50 more make 251. PostgreSQL logs them all, SQLite stops at
  // 201.
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  services.sqlStatement = [&](const std::string& s) {
    if (s.rfind("INSERT INTO protpr", 0) == 0) logged.push_back(s);
  };
  std::vector<ItemLine> texts = ItemTexts("V", 200);
  texts.push_back(TypedItemLine("1", "KAPUTT", "geht nicht", "20", "1", "1", ""));
  for (const ItemLine& line : ItemTexts("H", 50)) texts.push_back(line);
  EXPECT_EQ(SaveShown(Header(0, "Neu"), texts, Context()).id, 0);
  services.sqlStatement = nullptr;
  ASSERT_EQ(logged.size(), IsPg() ? 251u : 201u);
  // Row i must be V-(i + 1), so a repeated or skipped row shifts the rest and fails the check.
  for (size_t i = 0; i < 200; ++i)
    EXPECT_TRUE(Contains(logged[i], "'V-" + std::to_string(i + 1) + "'")) << logged[i];
  EXPECT_TRUE(Contains(logged[200], "'KAPUTT'")) << logged[200];
  ASSERT_EQ(Messages().size(), 1u);
  if (!IsPg()) EXPECT_TRUE(Contains(Messages()[0], "SQL-Anweisung:\r\n" + logged[200])) << Messages()[0];
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Count("protpr"), 0);
}

// A refused first row: the message holds the server's reason, and nothing stays.
TEST_P(FailingLines, ARefusedFirstRowGivesTheServersReason) {
  // With the refused row in front there is no good row before it that could hide a wrong report.
  std::vector<ItemLine> texts = {TypedItemLine("1", "KAPUTT", "geht nicht", "20", "1", "1", "")};
  for (const ItemLine& line : ItemTexts("H", 2)) texts.push_back(line);
  EXPECT_EQ(SaveShown(Header(0, "Neu"), texts, Context()).id, 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Contains(Messages()[0], "'KAPUTT'")) << Messages()[0];
  // After an error PostgreSQL answers further statements of the transaction by saying that it is
  // aborted; the message has to hold the first error and not that answer.
  EXPECT_FALSE(Contains(Messages()[0], "abort")) << Messages()[0];
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Count("protpr"), 0);
}

// Rows with a scale take another statement than those without (which leave it NULL): all come
// back in their order, each with its own values, and the log shows each once in that order.
TEST_P(DocumentSaving, RowsOfTwoStatementsKeepTheirOrder) {
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  services.sqlStatement = [&](const std::string& s) {
    if (s.rfind("INSERT INTO protpr", 0) == 0) logged.push_back(s);
  };
  // The scales make the statement change three times, before A-3, A-4 and A-5, and let two rows in
  // a row share it at the start and at the end. Grouping the rows by statement would break the
  // order checked below.
  const std::vector<ItemLine> lines = LinesOf({
      "1 Stk", "A-1", "Erste", "20", "1,00", "1,00", "",
      "2 Stk", "A-2", "Zweite", "20", "2,00", "4,00", "",
      "3 Stk", "A-3", "Dritte", "10", "3,00", "9,00", "1-5",
      "4 Stk", "A-4", "Vierte", "20", "4,00", "16,00", "",
      "5 Stk", "A-5", "Fünfte", "0", "5,00", "25,00", "6-10",
      "6 Stk", "A-6", "Sechste", "20", "6,00", "36,00", "6-10"});
  const int id = SaveShown(Header(0, "Gemischt"), lines, Context()).id;
  services.sqlStatement = nullptr;
  ASSERT_GT(id, 0) << ::testing::PrintToString(Messages());
  ASSERT_EQ(logged.size(), 6u);
  for (size_t i = 0; i < logged.size(); ++i)
    EXPECT_TRUE(Contains(logged[i], "'A-" + std::to_string(i + 1) + "'")) << logged[i];
  // The database gives the IDs in the order of insertion, so sorting by ID shows the order in
  // which the rows were written.
  const std::vector<Strings> rows =
      Rows("SELECT KURZBEZ, BEZEICH, MENGE, PREIS, MWST, STAFFEL FROM protpr ORDER BY ID");
  const std::vector<Strings> expected = {{"A-1", "Erste", "1", "1", "20", "<NULL>"},
                                         {"A-2", "Zweite", "2", "2", "20", "<NULL>"},
                                         {"A-3", "Dritte", "3", "3", "10", "1-5"},
                                         {"A-4", "Vierte", "4", "4", "20", "<NULL>"},
                                         {"A-5", "Fünfte", "5", "5", "0", "6-10"},
                                         {"A-6", "Sechste", "6", "6", "20", "6-10"}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < expected[r].size(); ++c)
      EXPECT_TRUE(SameValue("row " + std::to_string(r), rows[r][c], expected[r][c]));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

// A long document goes out in statements of many rows where the engine allows it: every row
// comes back once, in its order and with its own values, a row of another statement in between
// included, and the log shows each row once in that order.
TEST_P(DocumentSaving, ALongDocumentKeepsEveryRowOnceInItsOrder) {
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  services.sqlStatement = [&](const std::string& s) {
    if (s.rfind("INSERT INTO protpr", 0) == 0) logged.push_back(s);
  };
  constexpr int kLines = 300;
  std::vector<ItemLine> lines = ItemTexts("L", kLines);
  // Index 199 is row L-200. Its scale needs the other statement and so breaks the run of equal
  // rows in the middle.
  lines[199].STAFFEL = "1-5";
  const int id = SaveShown(Header(0, "Lang"), lines, Context()).id;
  services.sqlStatement = nullptr;
  ASSERT_GT(id, 0) << ::testing::PrintToString(Messages());
  ASSERT_EQ(logged.size(), size_t(kLines));
  // The closing quote belongs to the search text; without it L-1 would also be found in L-10.
  for (int i = 0; i < kLines; ++i)
    EXPECT_TRUE(Contains(logged[size_t(i)], "'L-" + std::to_string(i + 1) + "'")) << logged[size_t(i)];
  const std::vector<Strings> rows = Rows("SELECT KURZBEZ, MENGE, STAFFEL FROM protpr ORDER BY ID");
  ASSERT_EQ(rows.size(), size_t(kLines));
  for (int i = 0; i < kLines; ++i) {
    const Strings& row = rows[size_t(i)];
    EXPECT_EQ(row[0], "L-" + std::to_string(i + 1));
    // ItemTexts gives row i the quantity i + 1, so a value bound to the wrong row is noticed.
    EXPECT_TRUE(SameValue("MENGE", row[1], std::to_string(i + 1))) << row[1];
    EXPECT_EQ(row[2], i == 199 ? "1-5" : "<NULL>");
  }
}

TEST_P(DocumentSaving, ASaveUnderWayRefusesASecond) {
  {
    // Stands for a save that is still running; it holds the guard until the end of this block.
    const SaveRunGuard running;
    ASSERT_TRUE(running.Held());
    EXPECT_EQ(SaveShown(Header(0, "Zweiter"), ItemTexts("Z"), Context()).id, 0);
    EXPECT_EQ(SaveHeaderShown(Header(0, "Zweiter"), Context()).id, 0);
    EXPECT_EQ(Count("protadr"), 0);
    // The refusal comes before the database is touched: not even the lock is requested.
    EXPECT_TRUE(statements_.empty());
  }
  EXPECT_GT(SaveShown(Header(0, "Danach"), ItemTexts("D"), Context()).id, 0) << "given back";
}

// The store shows nothing: why it stored nothing comes back, logged, with the kind the
// unattended run tells a refused value from a store that could not take the document by.
TEST_P(DocumentSaving, WhyNothingWasStoredComesBackToTheCallerUnshown) {
  // The save is kept as a function, because some cases have to change the configuration or the
  // tables right before it.
  struct Case {
    const char* what;
    std::function<SavedDocument()> save;
    FailureKind kind;
    std::string text;  // the start of the message
  };
  DocumentHeaderValues gone = Header(0, "Weg");
  gone.ID = 999;
  DocumentHeaderValues tooLong = Header(0, std::string(300, 'x'));
  const Case cases[] = {
      {"a row that is gone", [&] { return SaveDocument(gone, ItemTexts("W"), Context()); },
       FailureKind::NotFound, "Keine Dokumentdaten gefunden!"},
      {"a text too long", [&] { return SaveDocument(tooLong, ItemTexts("L"), Context()); },
       FailureKind::Refused, "Das Dokument wurde nicht gespeichert: Der Text '"},
      {"a side text not written",
       [&] { return SaveDocumentHeader(Header(8, "Brief"), Context(), [](int) { return std::string("kein Platz"); }); },
       FailureKind::Device, "kein Platz"},
      {"a source that is not there",
       [&] {
         // SQLite by itself would create a missing file; the store has to report the source as
         // unreachable.
         Config().ODBCPROTADRDSN = "!" + Dir().File("fehlt.db");
         SavedDocument saved = SaveDocument(Header(0, "X"), ItemTexts("X"), Context());
         // Puts the real data source back, or the next case would fail for the same reason.
         ConfigureStore();
         return saved;
       },
       FailureKind::Unreachable, ""},
      {"a row the database refuses",
       [&] {
         // This case exchanges the line table and does not put the old one back, so it has to stay
         // the last.
         Run(test::RefusingLineTableScript(IsPg()));
         std::vector<ItemLine> lines = ItemTexts("K", 1);
         lines.push_back(TypedItemLine("1", "KAPUTT", "geht nicht", "20", "1", "1", ""));
         return SaveDocument(Header(0, "Kaputt"), lines, Context());
       },
       FailureKind::Statement, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prompter().ClearTranscript();
    eventLog_.clear();
    const SavedDocument saved = c.save();
    EXPECT_EQ(saved.id, 0);
    EXPECT_EQ(saved.failure.Kind(), c.kind);
    // The message must begin with the given text; an empty text accepts any beginning, and the
    // next check asks for some message.
    EXPECT_EQ(saved.failure.Message().rfind(c.text, 0), 0u) << saved.failure.Message();
    EXPECT_FALSE(saved.failure.Message().empty());
    // A refused value is the one kind for which Refused() holds, so the caller can tell it from
    // trouble with the store.
    EXPECT_EQ(saved.Refused(), c.kind == FailureKind::Refused);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    EXPECT_EQ(eventLog_.size(), 1u) << ::testing::PrintToString(eventLog_);
    EXPECT_FALSE(SaveRunGuard::Running());
  }
  // Counted after all the cases, the one that fails after writing its header included.
  EXPECT_EQ(Count("protadr"), 0);
}

TEST_P(DocumentSaving, AnUnreachableSourceIsReportedAndTheNextSaveRuns) {
  Config().ODBCPROTADRDSN = "!" + Dir().File("fehlt.db");
  EXPECT_EQ(SaveShown(Header(0, "X"), ItemTexts("X"), Context()).id, 0);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(eventLog_.size(), 1u);
  EXPECT_FALSE(SaveRunGuard::Running());
  // Back to the working source within the same run: the failed open must not keep the next save
  // from connecting.
  ConfigureStore();
  EXPECT_GT(SaveShown(Header(0, "Y"), ItemTexts("Y"), Context()).id, 0);
}

// Adds item rows to a header stored earlier, without saving that header again, and hands its ID
// back as the result.
TEST_P(DocumentSaving, LinesAloneAreStoredAllOrNothing) {
  int id = SaveHeaderShown(Header(1, "Mahnung"), Context()).id;
  ASSERT_GT(id, 0);
  // In these rows the first text is a date. It takes the place of the quantity and is stored in
  // MENGE as the number 20260301, while the second text, an invoice number, goes to KURZBEZ.
  const std::vector<ItemLine> texts = LinesOf({"20260301", "202600012", "Ref A", "14", "100.00", "", "",
                                                "20260302", "202600015", "Ref B", "14", "50.00", "", ""});
  const SavedDocument stored = SaveLinesShown(id, texts, Context());
  EXPECT_TRUE(stored.failure.Ok());
  EXPECT_EQ(stored.id, id);
  EXPECT_EQ(Rows("SELECT KURZBEZ, BEZEICH FROM protpr ORDER BY ID"),
            (std::vector<Strings>{{"202600012", "Ref A"}, {"202600015", "Ref B"}}));
  EXPECT_TRUE(SameValue("MENGE", One("SELECT MENGE FROM protpr"), "20260301"));
}

// Header and item rows go to different databases here. The header row gives the ID, and the rows
// in the other file have to carry it as ADRID.
TEST_P(DocumentSaving, SeparateLineSourceTakesTheLines) {
  // The item rows in a database file of their own, beside this engine's header table.
  std::string linesFile = Dir().File("zeilen.db");
  // The second argument asks for the SQLite form, whatever engine the test itself runs on.
  test::RunSql("DRIVER=SQLite3;Database=" + linesFile, test::DocumentTableScript(false));
  Config().ODBCPROTPRDSN = "!" + linesFile;
  int id = SaveShown(Header(0, "Getrennt"), ItemTexts("G", 2), Context()).id;
  ASSERT_GT(id, 0);
  // The line table beside the headers stays empty, so the rows were not written twice.
  EXPECT_EQ(Count("protpr"), 0);
  EXPECT_EQ(test::QueryRows("DRIVER=SQLite3;Database=" + linesFile,
                            "SELECT COUNT(*) FROM protpr WHERE ADRID=" + std::to_string(id))[0][0],
            "2");
}

// A text the store cannot keep whole (longer than its column, or with a NUL where the driver
// would end it) is refused before anything is written, naming its column, alike on both engines:
// SQLite would keep any length, PostgreSQL refuse the save without naming the field.
TEST_P(DocumentSaving, TextsThatDoNotFitTheirColumnsAreRefusedByName) {
  // The length is given, 6 + 1 + 4 = 11, since a string built from the literal alone would end at
  // the NUL.
  const std::string nul("Muster\0GmbH", 11);
  // Each case spoils one otherwise valid document of three rows and names a part of the message it
  // expects.
  struct Case {
    const char* what;
    std::function<void(DocumentHeaderValues&, std::vector<ItemLine>&)> set;
    std::string said;
  };
  const Case cases[] = {
      {"a name line of 300", [](auto& h, auto&) { h.NAME1 = std::string(300, 'x'); },
       "für NAME1 ist 300 Zeichen lang, das Feld fasst höchstens 255 Zeichen!"},
      {"a remark of 100 kB", [](auto& h, auto&) { h.AMERKUNG = std::string(100000, 'y'); },
       "für AMERKUNG ist 100000 Zeichen lang, das Feld fasst höchstens 4000 Zeichen!"},
      {"a NUL in name line 2", [&](auto& h, auto&) { h.NAME2 = nul; },
       "Der Text 'Muster' für NAME2 enthält ein Nullzeichen"},
      {"the designation of row 2", [](auto&, auto& l) { l[1].BEZEICH = std::string(4001, 'z'); },
       "für BEZEICH (Zeile 2) ist 4001 Zeichen lang"},
      {"a NUL in a product number", [&](auto&, auto& l) { l[0].KURZBEZ = nul; },
       "für KURZBEZ (Zeile 1) enthält ein Nullzeichen"},
      {"an earlier row before an earlier column",
       [&](auto&, auto& l) {
         l[2].KURZBEZ = nul;
         l[1].BEZEICH = std::string(4001, 'z');
       },
       "für BEZEICH (Zeile 2) ist 4001 Zeichen lang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prompter().ClearTranscript();
    eventLog_.clear();
    DocumentHeaderValues h = Header(0, "Kunde");
    std::vector<ItemLine> lines = ItemTexts("P", 3);
    c.set(h, lines);
    const SavedDocument saved = SaveShown(h, lines, Context());
    EXPECT_EQ(saved.id, 0);
    EXPECT_TRUE(saved.Refused());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Contains(Messages()[0], "Das Dokument wurde nicht gespeichert: Der Text '")) << Messages()[0];
    EXPECT_TRUE(Contains(Messages()[0], c.said)) << Messages()[0];
    // The value may be 100000 characters long; the message must stay readable.
    EXPECT_LT(Messages()[0].size(), 300u) << "the value is shown by its start only";
    EXPECT_EQ(eventLog_.size(), 1u);
    EXPECT_EQ(Count("protadr"), 0);
    EXPECT_EQ(Count("protpr"), 0);
    EXPECT_FALSE(SaveRunGuard::Running());
  }
  // The width counts characters: 255 umlauts (510 bytes) fit and come back whole.
  Prompter().ClearTranscript();
  DocumentHeaderValues h = Header(0, "Kunde");
  std::string umlauts;
  // An ö takes two bytes in UTF-8, so a width counted in bytes would refuse this name.
  for (int i = 0; i < 255; ++i) umlauts += "ö";
  h.NAME1 = umlauts;
  const SavedDocument saved = SaveShown(h, ItemTexts("P", 1), Context());
  ASSERT_GT(saved.id, 0) << ::testing::PrintToString(Messages());
  EXPECT_FALSE(saved.Refused());
  EXPECT_EQ(One("SELECT NAME1 FROM protadr"), umlauts);
}

// A table of an older version has the narrow columns the upgrade adds; its widths hold too.
TEST_P(DocumentSaving, TheWidthsAreTheStoresOwn) {
  // Narrows MEINHEIT to 20 characters, so that the limit has to come from the table at hand and
  // not from a fixed list.
  Run({"ALTER TABLE protpr DROP COLUMN MEINHEIT", "ALTER TABLE protpr ADD COLUMN MEINHEIT VARCHAR(20)"});
  std::vector<ItemLine> lines = ItemTexts("P", 1);
  lines[0].quantityText = "2 " + std::string(21, 'k');
  // Quantity and unit are derived from quantityText, so they have to be read again after the text
  // has changed.
  ReadLineNumbers(lines[0]);
  const SavedDocument saved = SaveShown(Header(0, "Kunde"), lines, Context());
  EXPECT_EQ(saved.id, 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Contains(Messages()[0], "für MEINHEIT (Zeile 1) ist 21 Zeichen lang, das Feld fasst höchstens 20"))
      << Messages()[0];
  // 20 characters fill the column exactly and must pass; together with the 21 above this pins the
  // limit from both sides.
  lines[0].quantityText = "2 " + std::string(20, 'k');
  ReadLineNumbers(lines[0]);
  EXPECT_GT(SaveShown(Header(0, "Kunde"), lines, Context()).id, 0) << ::testing::PrintToString(Messages());
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentSaving, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);
// A suite is instantiated by its fixture, so FailingLines needs a line of its own to run on both
// engines.
INSTANTIATE_TEST_SUITE_P(Engines, FailingLines, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

// A quantity as typed, and the number and unit it has to be split into.
struct QuantityCase {
  std::string text;
  double quantity;
  std::string unit;
};

// The unit is the first word behind the number, with or without a space, and further words are
// dropped. Without a number the result is 0 and the word does not count as a unit. A unit of 60
// characters is left out entirely rather than cut, while the quantity 4 in front of it is kept.
TEST(ItemRowTexts, QuantityAndUnit) {
  const std::vector<QuantityCase> cases = {
      {"2,5 Stk", 2.5, "Stk"}, {"1,5kg", 1.5, "kg"},        {"3", 3, ""},
      {"5 Stk extra", 5, "Stk"}, {"Stk", 0, ""},           {"  7  h", 7, "h"},
      {"-2 Std", -2, "Std"},   {"4 " + std::string(60, 'x'), 4, ""}};
  for (const auto& c : cases) {
    // Start values that no case expects, so a result that was not written is noticed.
    double q = -1;
    std::string unit = "?";
    SplitQuantityText(c.text, q, unit);
    EXPECT_EQ(q, c.quantity) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
  }
}

// The second argument decides about line breaks: with 1 they are removed and the parts joined
// without a space, with 3 they stay. The scale loses its outer spaces and gets a decimal point, so
// \" 10: 1,40 \" becomes \"10: 1.40\".
TEST(ItemRowTexts, OneLineRowsLoseTheirLineBreaks) {
  const ItemLine line = TypedItemLine("1", "A", "Zeile 1\r\nZeile 2", "20", "1,50", "1,50", " 10: 1,40 ");
  EXPECT_EQ(StoredItemRow(line, 1).BEZEICH, "Zeile 1Zeile 2");
  ItemRowValues row = StoredItemRow(line, 3);
  EXPECT_EQ(row.BEZEICH, "Zeile 1\r\nZeile 2");
  EXPECT_EQ(row.price, 1.5);
  EXPECT_EQ(row.STAFFEL, "10: 1.40");
  // Since this row has a scale, STAFFEL joins the column list. The missing unit is still written,
  // as an empty text.
  EXPECT_EQ(ItemRowInsert("protpr", 5, row, std::string("14.03.2026 10:15:00")).Logged(),
            "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, PR_TIMESTAMP, "
            "MEINHEIT, STAFFEL) values  (5, 'A', 'Zeile 1\r\nZeile 2', 1.0000, 1.5000, 20.0000, "
            "'14.03.2026 10:15:00', '', '10: 1.40')");
}

}  // namespace
}  // namespace kalvo
