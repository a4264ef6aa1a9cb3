// The overview row as values and texts, the records other workstations receive, the sort orders,
// the sums and the summary line.
#include <gtest/gtest.h>

#include "core/TextHelpers.h"
#include "documents/DocumentRecord.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentQueries.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using OverviewRows = test::KalvoTest;

// Cancelling outranks payment for type 0: image 6 comes back with and without a payment date. The
// third argument counts as paid when it is not zero, be it a date or a plain 1, and moves type 1
// from 11 to 13 and type 12 from 16 to 17. Types without an image of their own, such as 3, 10 and
// the unknown 99, fall back to 0.
TEST_F(OverviewRows, StateImageByTypeAndState) {
  struct Case {
    int type, cancelled, paid, image;
  } cases[] = {
      {0, 0, 0, 0},  {0, 0, 20260301, 3}, {0, 1, 20260301, 6}, {0, 1, 0, 6},
      {1, 0, 0, 11}, {1, 0, 20260301, 13}, {2, 0, 0, 12}, {2, 0, 1, 14}, {12, 0, 0, 16},
      {12, 0, 1, 17}, {4, 0, 0, 4},  {5, 0, 0, 5},  {6, 0, 0, 7},  {7, 0, 0, 8},
      {8, 0, 0, 9},  {9, 0, 0, 10}, {10, 0, 0, 0}, {3, 0, 0, 0}, {11, 0, 0, 15},
      {13, 0, 1, 19}, {14, 0, 0, 22}, {15, 0, 0, 23}, {99, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OverviewStateImage(c.type, c.cancelled, c.paid), c.image) << c.type << "/" << c.cancelled;
}

// The "R:" prefix appears only when a remark stands before the reference. A reference alone is
// shown bare, and an empty reference leaves no trailing prefix. Types 4, 5, 8 and 13 drop the
// reference altogether.
TEST_F(OverviewRows, RemarkTakesTheReferenceOnlyWherePrinted) {
  EXPECT_EQ(OverviewRemark(0, "", "B-17"), "B-17");
  EXPECT_EQ(OverviewRemark(0, "Lieferung", "B-17"), "Lieferung R:B-17");
  EXPECT_EQ(OverviewRemark(6, "Lieferung", ""), "Lieferung");
  for (int type : {4, 5, 8, 13}) EXPECT_EQ(OverviewRemark(type, "Betreff", "B-17"), "Betreff") << type;
}

TEST_F(OverviewRows, ColumnTextsOfInvoicesMessagesAndCancelledRows) {
  OverviewRowData r;
  // Dates are whole numbers in the form yyyymmdd and times in the form hhmmss, so 20260314 and
  // 101500 become "14. März 2026 10:15" in column 10. LAND holds a dialling code, and 43 is shown
  // as "AT".
  r.ID = 12, r.DOCTYPE = 0, r.KUNDENNR = 1003, r.DOCNR = 202600004;
  r.NAME1 = "Huber GmbH", r.LAND = 43, r.PLZ = "1010", r.ORT = "Wien";
  r.DOCDATUM = 20260314, r.DOCZEIT = 101500, r.EBETRAG = 1234.5, r.BEZAHLTU = 2;
  r.BEZAM = 20260314, r.VERSAND = 1, r.AUSGABE = 2, r.ZEICHEN1 = 205.75, r.remark = "R";
  OverviewColumnTexts t = OverviewRowTexts(r);
  EXPECT_EQ(t[1], "12");
  EXPECT_EQ(t[2], "1003");
  EXPECT_EQ(t[3], "202600004");
  EXPECT_EQ(t[7], "AT");
  EXPECT_EQ(t[10], "14. März 2026 10:15");
  EXPECT_EQ(t[11], "1.234,50");
  EXPECT_EQ(t[12], "Bar");
  EXPECT_EQ(t[13], "14. März 2026");
  EXPECT_EQ(t[14], "Post OK");
  EXPECT_EQ(t[16], "205,75");
  r.STORNO = 1;
  EXPECT_EQ(OverviewRowTexts(r)[16], "") << "a cancelled invoice shows no VAT";
  // A number that belongs to no country gives an empty cell, not the raw number.
  r.LAND = 123456;
  EXPECT_EQ(OverviewRowTexts(r)[7], "");

  OverviewRowData sms;
  // Messages use column 12 for the recipient instead of the payment method: type 4 shows HANDY,
  // type 5 shows EMAIL. Column 14 follows the type as well, since VERSAND stays 0 and the text
  // still says SMS or E-Mail.
  sms.DOCTYPE = 4, sms.HANDY = "0664123", sms.EMAIL = "a@b.at", sms.VERSAND = 0, sms.AUSGABE = 5;
  EXPECT_EQ(OverviewRowTexts(sms)[12], "0664123");
  EXPECT_EQ(OverviewRowTexts(sms)[14], "SMS OK");
  // KOPIEVER set to 1 adds the "+Ko" behind the dispatch state.
  sms.DOCTYPE = 5, sms.KOPIEVER = 1;
  EXPECT_EQ(OverviewRowTexts(sms)[12], "a@b.at");
  EXPECT_EQ(OverviewRowTexts(sms)[14], "E-Mail OK+Ko");
}

// The record is tab-separated text addressed by position, so writer and reader must agree on the
// index of each field. Adding or moving a field means changing both, along with the indexes used
// in the tests below.
TEST_F(OverviewRows, RowRecordGoesAndComesBackFieldForField) {
  OverviewRowData r;
  r.askEarlierDunning2 = 0, r.row = 0, r.DOCTYPE = 6, r.ID = 44, r.KUNDENNR = 1003;
  r.DOCNR = 82600007, r.NAME1 = "Huber", r.NAME2 = "z. Hd.", r.NAME3 = "", r.LAND = 49;
  r.PLZ = "80331", r.ORT = "München", r.DOCDATUM = 20260314, r.EBETRAG = 99.5, r.BEZAHLTU = 1;
  r.VERSAND = 3, r.remark = "Angebot R:B-1", r.HANDY = "0664", r.EMAIL = "h@x.de";
  r.DOCZEIT = 101500, r.ZEICHEN1 = 16.58, r.MAHNUNG = 2;
  std::string record = OverviewRowRecord(r);
  std::vector<std::string> fields = SplitText(record, "\t");
  // The tab behind the last field makes SplitText return one more, empty part.
  ASSERT_EQ(fields.size(), 29u) << "28 fields, each followed by a tab";
  // Amounts travel with a point and two decimals, not in the German form that the list shows.
  EXPECT_EQ(fields[15], "99.50");
  EXPECT_EQ(fields[26], "16.58");
  EXPECT_EQ(fields[27], "2");

  // Kind 5 carries the record from field 6 on, kind 4 from field 7.
  std::vector<std::string> message = {"5", "x", "x", "x", "x", "44"};
  // Six leading fields put the record's first field at index 6, the offset passed to the parser.
  message.insert(message.end(), fields.begin(), fields.end());
  OverviewRowData back;
  ASSERT_TRUE(ParseOverviewRowRecord(message, 6, back));
  EXPECT_EQ(back.ID, 44);
  EXPECT_EQ(back.DOCTYPE, 6);
  EXPECT_EQ(back.DOCNR, 82600007);
  EXPECT_EQ(back.ORT, "München");
  EXPECT_DOUBLE_EQ(back.EBETRAG, 99.5);
  EXPECT_EQ(back.remark, "Angebot R:B-1");
  EXPECT_EQ(back.DOCZEIT, 101500);
  EXPECT_DOUBLE_EQ(back.ZEICHEN1, 16.58);
  // MAHNUNG was written as "2" in field 27, so the 0 is the default of a fresh row. A receiver
  // can't rely on this member.
  EXPECT_EQ(back.MAHNUNG, 0) << "the dunning level is not read";
  // A message too short to hold a whole record is refused, not read as far as it goes.
  EXPECT_FALSE(ParseOverviewRowRecord({"5", "1", "2"}, 6, back));
}

// A record from another workstation: every number within the link's bound before it is an int,
// and a record whose ID names no possible document is refused.
TEST_F(OverviewRows, ARecordFromAPeerIsReadWithinTheBound) {
  // Builds a kind 4 message: seven leading fields, then 28 record fields that are "0" unless
  // given. The indexes are 5 for the ID, 7 for the document number, 14 for the date, 15 for the
  // amount and 25 for the time, which takes the date argument too.
  auto record = [](const std::string& id, const std::string& number, const std::string& date,
                   const std::string& amount) {
    std::vector<std::string> f = {"4", "x", "x", "0", "2", "1", "8"};
    std::vector<std::string> r(28, "0");
    r[5] = id, r[7] = number, r[14] = date, r[15] = amount, r[25] = date;
    f.insert(f.end(), r.begin(), r.end());
    return f;
  };
  // The largest ID taken is 999999999. 4295032832 is 2^32 + 65536, so cutting it to 32 bits before
  // the check would turn it into the plausible ID 65536. 2147483648 is one above the largest int.
  struct Case {
    const char* id;
    bool taken;
  } ids[] = {{"21", true},          {"999999999", true},  {"0", false},         {"-5", false},
             {"2147483648", false}, {"4295032832", false}, {"1000000000", false}, {"", false}};
  for (const Case& c : ids) {
    OverviewRowData back;
    EXPECT_EQ(ParseOverviewRowRecord(record(c.id, "1", "20260314", "1.00"), 7, back), c.taken) << c.id;
  }
  OverviewRowData back;
  // Only the ID decides on refusal. Other numbers out of range are pulled to the nearest bound, so
  // 99999999999 becomes 999999999 and 1e300 ends at the same limit.
  ASSERT_TRUE(ParseOverviewRowRecord(record("21", "99999999999", "-2147483648", "1e300"), 7, back));
  EXPECT_EQ(back.DOCNR, 999999999);
  EXPECT_EQ(back.DOCDATUM, -999999999);
  EXPECT_EQ(back.DOCZEIT, -999999999);
  EXPECT_DOUBLE_EQ(back.EBETRAG, 999999999.0);
  const OverviewColumnTexts texts = OverviewRowTexts(back);
  // A date pulled to the bound is no calendar day, and the text must come out empty without
  // failing on it.
  EXPECT_EQ(texts[10], "");
  ASSERT_TRUE(ParseOverviewRowRecord(record("21", "-99999999999", "20260314", "nan"), 7, back));
  EXPECT_EQ(back.DOCNR, -999999999);
  // NaN compares false with both bounds, so clamping alone would let it through. It is read as 0.
  EXPECT_DOUBLE_EQ(back.EBETRAG, 0.0);
}

// Comparing the whole record text catches a member that is not copied or lands in the wrong place.
// The 4 passed as the row number is its third field, and the document's AMERKUNG arrives as the
// remark.
TEST_F(OverviewRows, TheRowOfALoadedDocumentTakesEveryMemberItSharesWithTheRecord) {
  DocumentRecord d;
  d.ID = 7, d.DOCTYPE = 1, d.MAHNUNG = 2, d.STORNO = 1, d.BEZAM = 20260320, d.EBETRAG = 12.5;
  d.KUNDENNR = 1003, d.DOCNR = 202600001, d.NAME1 = "Huber", d.NAME2 = "z. Hd.", d.NAME3 = "Frau";
  d.LAND = 43, d.PLZ = "1010", d.ORT = "Wien", d.DOCDATUM = 20260301, d.BEZAHLTU = 2;
  d.VERSAND = 3, d.AUSGABE = 1, d.KOPIEVER = 1, d.HANDY = "0664", d.EMAIL = "h@x.at";
  d.DOCZEIT = 101500, d.ZEICHEN1 = 2.08, d.AMERKUNG = "Mahnung";
  const OverviewRowData r = OverviewRowFromDocument(d, 4);
  EXPECT_EQ(OverviewRowRecord(r),
            "0\t1\t4\t0\t1\t7\t1003\t202600001\tHuber\tz. Hd.\tFrau\t43\t1010\tWien\t20260301\t"
            "12.50\t2\t20260320\t3\t1\t1\tMahnung\t1\t0664\th@x.at\t101500\t2.08\t2\t");
  // These three are checked on the row itself, apart from the record text.
  EXPECT_EQ(r.askEarlierDunning, 1);
  EXPECT_EQ(r.select, 1);
  EXPECT_EQ(r.markInvoicesPaid, 1);
}

TEST_F(OverviewRows, NoticeRecordOfALoadedDocument) {
  DocumentRecord d;
  d.DOCTYPE = 0, d.ID = 7, d.DOCNR = 202600001, d.EBETRAG = 10, d.AMERKUNG = "", d.REFERENZ = "K1";
  // The -1 is the row argument and comes back at index 2, where the row record has its row number
  // too. This text splits into 28 parts, one fewer than the row record's 29.
  std::vector<std::string> f = SplitText(DocumentNoticeRecord(d, -1), "\t");
  ASSERT_EQ(f.size(), 28u);
  EXPECT_EQ(f[1], "1");
  EXPECT_EQ(f[2], "-1");
  EXPECT_EQ(f[5], "7");
  EXPECT_EQ(f[15], "10.00");
  // With AMERKUNG empty the reference alone fills the remark, as in OverviewRemark.
  EXPECT_EQ(f[21], "K1");
}

// ID as second column gives rows with the same type or amount a fixed order. Column 1 sorts by ID
// already and doesn't repeat it, and column 15 uses REFERENZ instead because its text is made of
// both values. Column 16 can't be sorted, which the empty text says.
TEST_F(OverviewRows, SortTextsPerColumn) {
  EXPECT_EQ(OverviewSortText(0), "DOCTYPE XXSORTIERUNGXX, ID XXSORTIERUNGXX");
  EXPECT_EQ(OverviewSortText(1), "ID XXSORTIERUNGXX");
  EXPECT_EQ(OverviewSortText(11), "EBETRAG XXSORTIERUNGXX, ID XXSORTIERUNGXX");
  EXPECT_EQ(OverviewSortText(15), "AMERKUNG XXSORTIERUNGXX, REFERENZ XXSORTIERUNGXX");
  EXPECT_EQ(OverviewSortText(16), "");
}

// The list, its sorts and the header query keep their columns where they were, whichever order
// the column table holds them in.
TEST_F(OverviewRows, TheListAndTheQueryKeepTheirColumnsInTheirOrder) {
  struct Shown {
    const char* caption;
    bool right;
    const char* sortedBy;  // the sort's first column, "" for none
  };
  // The position in this table is the column number that OverviewSortText and OverviewRowTexts use
  // as well. Moving an entry would put texts under the wrong caption and sort by another column:
  // 11 is "Betrag" here, "1.234,50" in the row texts and EBETRAG in the sort.
  const Shown kList[] = {
      {"Type", true, "DOCTYPE"},
      {"LNR", true, "ID"},
      {"KundenNr", true, "KUNDENNR"},
      {"Dok-Nr", true, "DOCNR"},
      {"Name1", false, "NAME1"},
      {"Name2", false, "NAME2"},
      {"Name3", false, "NAME3"},
      {"Land", false, "LAND"},
      {"Plz", true, "PLZ"},
      {"Ort", false, "ORT"},
      {"Datum", false, "DOCDATUM"},
      {"Betrag", true, "EBETRAG"},
      {"Bez.über", false, "BEZAHLTU"},
      {"Bez.am", false, "BEZAM"},
      {"Versandart", false, "VERSAND"},
      {"Anm.-Betreff-Ref.", false, "AMERKUNG"},
      {"MwSt", true, ""},
  };
  ASSERT_EQ(std::size(kList), OverviewColumns().size());
  for (size_t c = 0; c < std::size(kList); ++c) {
    EXPECT_EQ(OverviewColumns()[c].caption, std::string(kList[c].caption)) << c;
    EXPECT_EQ(OverviewColumns()[c].rightAligned, kList[c].right) << c;
    const std::string sort = OverviewSortText(int(c));
    // For an empty sort text find returns npos and substr gives back the empty string, which
    // matches the "" of the column without a sort.
    EXPECT_EQ(sort.substr(0, sort.find(' ')), kList[c].sortedBy) << c;
  }
  // The query has its own order, ID before DOCTYPE where the list begins with the type. It also
  // fetches columns without a caption, among them STORNO, HANDY and REFERENZ, which the state
  // image and the combined texts need.
  EXPECT_EQ(OverviewHeaderColumns(),
            (std::vector<std::string>{"ID",       "DOCTYPE",  "DOCNR",    "DOCDATUM", "NAME1",
                                      "NAME2",    "NAME3",    "LAND",     "PLZ",      "ORT",
                                      "KUNDENNR", "BEZAHLTU", "EBETRAG",  "BEZAM",    "VERSAND",
                                      "AMERKUNG", "STORNO",   "HANDY",    "EMAIL",    "DOCZEIT",
                                      "MAHNUNG",  "AUSGABE",  "KOPIEVER", "ZEICHEN1", "REFERENZ"}));
}

// Goes back from the text of column 14 to the dispatch number, with or without the " OK" behind
// it. An empty text gives -1, because 0 would be a number like the others.
TEST_F(OverviewRows, DispatchFromTheVersandartText) {
  EXPECT_EQ(DispatchFromText("E-Mail OK"), 3);
  EXPECT_EQ(DispatchFromText("Post"), 1);
  EXPECT_EQ(DispatchFromText("SMS OK"), 4);
  EXPECT_EQ(DispatchFromText("Fax"), 5);
  EXPECT_EQ(DispatchFromText(""), -1);
}

TEST_F(OverviewRows, SumsAndSummaryLine) {
  // Add takes type, cancelled, paid and amount. The receipt goes into a sum of its own: although
  // it is paid, paidTotal stays at 50.25. The open amount in the summary is the difference, 150.25
  // - 50.25 = 100.
  OverviewSums s;
  s.Add(0, 0, 0, 100.0);          // open invoice
  s.Add(0, 0, 20260301, 50.25);   // paid invoice
  s.Add(0, 1, 20260301, 1000.0);  // cancelled: in no sum
  s.Add(6, 0, 0, 77.0);           // an offer counts nowhere
  s.Add(13, 0, 20260301, 20.0);   // receipt
  EXPECT_DOUBLE_EQ(s.invoiceTotal, 150.25);
  EXPECT_DOUBLE_EQ(s.paidTotal, 50.25);
  EXPECT_EQ(OverviewSummaryText(5, s, 1280, 0),
            "5 Einträge gefunden; GesRechn. Summe: 150,25; Bezahlt: 50,25; Offen: 100,00");
  // Called with 1024 and 14 instead of 1280 and 0, the line uses shorter labels and ends with the
  // receipts' 20,00.
  EXPECT_EQ(OverviewSummaryText(5, s, 1024, 14),
            "5 Eintr.gef.; GesReSumme:150,25; Bezahlt:50,25; Offen:100,00; Quittungssumme: 20,00");
  EXPECT_EQ(OverviewSummaryText(0, OverviewSums(), 1280, 0),
            "0 Einträge gefunden; GesRechn. Summe: 0,00; Bezahlt: 0,00; Offen: 0,00");
}

TEST_F(OverviewRows, ColumnWidthsFromTheConfiguredList) {
  std::vector<std::string> positions = {"20", "40", "60"};
  EXPECT_EQ(OverviewColumnWidth(positions, 0), 20);
  EXPECT_EQ(OverviewColumnWidth(positions, 2), 60);
  // A column behind the end of the configured list gets 100, so a list that is too short doesn't
  // lead to a read past its end.
  EXPECT_EQ(OverviewColumnWidth(positions, 3), 100);
  EXPECT_EQ(OverviewColumns()[11].caption, std::string("Betrag"));
  EXPECT_TRUE(OverviewColumns()[11].rightAligned);
}

}  // namespace
}  // namespace kalvo
