/*
 * Checks how a DocumentRecord is cleared, sized and filled, and how a single line's text and total
 * are worked out. The parser tests feed key and value texts through ParseDocumentRecordField and
 * look at which field changed. Many tests give fields a telling value first, so that a reset or an
 * untouched field can be told from a default.
 */
#include <gtest/gtest.h>

#include "documents/DocumentRecord.h"
#include "documents/DocumentRecordParser.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

class DocumentRecordTest : public test::KalvoTest {};

TEST_F(DocumentRecordTest, ClearEmptiesTheHeaderAndKeepsWhatLoadersSet) {
  DocumentRecord d;
  d.ID = 7; d.STORNO = 1; d.DOCTYPE = 6; d.DOCNR = 2026000001; d.importedDocNr = 3;
  d.DOCDATUM = 20260314; d.MAHNUNG = 2; d.MAHNDAT = 20260401; d.LAND = 43; d.KUNDENNR = 1001;
  d.BEZAHLTU = 2; d.ZAHLUNGZ = 14; d.NUM2 = 1; d.SELDATUM = 20260101; d.BEZAM = 20260320;
  d.VERSAND = 3; d.AUSGABE = 4; d.RABATT = 5; d.SKONTO = 2; d.EBETRAG = 100; d.SEBETRAG = 98;
  d.ZEICHEN1 = 20; d.NUM1 = 1; d.NAME1 = "Huber"; d.PERSANREDE = "Hallo"; d.VAR5 = "x";
  d.AMERKUNG = "Betreff"; d.FAX = "1";
  d.DOCZEIT = 101500; d.KOPIEVER = 1; d.GUELTIG = 30; d.BEARBEITER = "Anna"; d.REFERENZ = "R1";
  d.ResizeItemLines(2);
  d.vatCount = 1;

  d.Clear();
  for (int v : {d.ID, d.STORNO, d.DOCTYPE, d.DOCNR, d.importedDocNr, d.DOCDATUM, d.MAHNUNG,
                d.MAHNDAT, d.LAND, d.KUNDENNR, d.BEZAHLTU, d.ZAHLUNGZ, d.NUM2, d.SELDATUM,
                d.BEZAM, d.VERSAND, d.AUSGABE})
    EXPECT_EQ(v, 0);
  for (double v : {d.RABATT, d.SKONTO, d.EBETRAG, d.SEBETRAG, d.ZEICHEN1}) EXPECT_EQ(v, 0.0);
  // Clear does not zero this one: NUM1 falls back to 3. It was set to 1 above, so the 3 has to
  // come from Clear.
  EXPECT_EQ(d.NUM1, 3);
  EXPECT_TRUE(d.NAME1.empty() && d.PERSANREDE.empty() && d.VAR5.empty() && d.AMERKUNG.empty() &&
              d.FAX.empty());
  // Left to the loaders.
  EXPECT_EQ(d.DOCZEIT, 101500);
  EXPECT_EQ(d.KOPIEVER, 1);
  EXPECT_EQ(d.GUELTIG, 30);
  EXPECT_EQ(d.BEARBEITER, "Anna");
  EXPECT_EQ(d.REFERENZ, "R1");
  // Clear touches neither the item lines nor vatCount, so a reused record still holds its old
  // lines until it is resized.
  EXPECT_EQ(d.lines.size(), 2u);
  EXPECT_EQ(d.vatCount, 1);
}

TEST_F(DocumentRecordTest, ResizeItemLines) {
  DocumentRecord d;
  d.ResizeItemLines(3);
  ASSERT_EQ(d.lines.size(), 3u);
  EXPECT_EQ(d.lineCount, 3);
  d.lines[1].KURZBEZ = "A1";
  // After -1 the count and the vector disagree (3 against 0), so lineCount is no loop bound once
  // the lines are released.
  d.ResizeItemLines(-1);
  EXPECT_TRUE(d.lines.empty());
  EXPECT_EQ(d.lineCount, 3) << "release keeps the count";
  d.ResizeItemLines(2);
  EXPECT_EQ(d.lines.size(), 2u);
  EXPECT_TRUE(d.lines[1].KURZBEZ.empty()) << "new lines are cleared";
  d.ResizeItemLines(0);
  EXPECT_TRUE(d.lines.empty());
  EXPECT_EQ(d.lineCount, 0);
  // Unlike -1, the value -2 is written to lineCount. RecalcTotals below therefore meets a negative
  // count and has to treat it as no lines.
  d.ResizeItemLines(-2);
  EXPECT_EQ(d.lineCount, -2);
  d.RecalcTotals();  // no lines, no harm
  EXPECT_EQ(d.total, 0.0);
}

// The bytes C2 BF are an inverted question mark in UTF-8. Two of them at the start are stripped
// and give flag 0; one followed by "!" is stripped and gives flag 1. Further inside the text the
// same characters are ordinary content and stay.
TEST_F(DocumentRecordTest, StoredDesignationMarkers) {
  struct Case {
    const char* stored;
    const char* designation;
    int continuation;
  } cases[] = {
      {"\xC2\xBF\xC2\xBFZeile 1\r\nZeile 2", "Zeile 1\r\nZeile 2", 0},
      {"\xC2\xBF!Zeile 4", "Zeile 4", 1},
      {"\xC2\xBF!", "", 1},
      {"Schraube \xC2\xBF! M6", "Schraube \xC2\xBF! M6", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    ItemLine line;
    // Starts at 1, so the cases expecting 0 show that the setter writes the flag even for a text
    // without a marker.
    line.isContinuation = 1;
    line.SetStoredDesignation(c.stored);
    EXPECT_EQ(line.BEZEICH, c.designation) << c.stored;
    EXPECT_EQ(line.isContinuation, c.continuation) << c.stored;
  }
}

// The price is rounded to the configured decimals, multiplied by the quantity, and the product
// rounded to cents. So 1.004 x 7 is 7.00 with two price decimals and 7.03 with three.
TEST_F(DocumentRecordTest, LineTotalRoundsThePriceFirst) {
  struct Case {
    int priceDecimals;
    double price, quantity, total;
  } cases[] = {
      {2, 9.999, 3, 30.00},     // 10.00 x 3, not 29.997 -> 30.00 by luck of the line
      {3, 9.999, 3, 30.00},     // 29.997 -> 30.00
      {3, 1.004, 7, 7.03},      // 7.028
      {2, 1.004, 7, 7.00},      // 1.00 x 7
      {2, 0.125, 1, 0.13},      // a true half goes up
      {2, -0.125, 1, -0.13},    // and away from zero below it
      {2, 2.675, 1, 2.67},      // 2.675 is stored below the half
      {4, 12.3456, 2.5, 30.86}, // 30.864
  };
  for (const auto& c : cases) {
    // ItemLineTotal takes the number of price decimals from the global configuration, so it has to
    // be set before the call.
    Config().EINZELPREISNACHKOMMASTELLEN = c.priceDecimals;
    EXPECT_DOUBLE_EQ(ItemLineTotal(c.price, c.quantity), c.total)
        << c.price << " x " << c.quantity << " with " << c.priceDecimals;
  }
}

// A key matches the first field name that begins with it: "DOC" reaches DOCTYPE and "MAHN" reaches
// MAHNUNG, leaving MAHNDAT alone. Numbers are read from the start of the text up to the first
// character that does not fit, so "12,5" gives 12 and " 43x" gives 43. Texts are stored with their
// blanks.
TEST_F(DocumentRecordTest, ParseDocumentRecordFieldTable) {
  struct Case {
    const char* key;
    const char* value;
    std::function<bool(const DocumentRecord&)> check;
  } cases[] = {
      {"DOCNR", "2026000042", [](auto& d) { return d.DOCNR == 2026000042 && d.importedDocNr == 2026000042; }},
      {"ID", "17", [](auto& d) { return d.ID == 17; }},
      {"", "5", [](auto& d) { return d.ID == 5; }},  // an empty key finds the first name
      {"DOC", "8", [](auto& d) { return d.DOCTYPE == 8; }},
      {"MAHN", "2", [](auto& d) { return d.MAHNUNG == 2 && d.MAHNDAT == 0; }},
      {"MAHNDAT", "20260301", [](auto& d) { return d.MAHNDAT == 20260301; }},
      {"RABATT", "12,5", [](auto& d) { return d.RABATT == 12.0; }},
      {"SKONTO", " 2.5%", [](auto& d) { return d.SKONTO == 2.5; }},
      {"EBETRAG", "-120.40", [](auto& d) { return d.EBETRAG == -120.40; }},
      {"KUNDENNR", "abc", [](auto& d) { return d.KUNDENNR == 0; }},
      {"LAND", " 43x", [](auto& d) { return d.LAND == 43; }},
      {"NAME1", " Müller & Söhne ", [](auto& d) { return d.NAME1 == " Müller & Söhne "; }},
      {"AMERKUNG", "Bestellung 4711", [](auto& d) { return d.AMERKUNG == "Bestellung 4711"; }},
      {"UID", "ATU123", [](auto& d) { return d.UID == "ATU123"; }},
      {"GUELTIG", "30", [](auto& d) { return d.GUELTIG == 30; }},
      {"DOCDATUM", "2147483647", [](auto& d) { return d.DOCDATUM == 2147483647; }},
  };
  for (const auto& c : cases) {
    DocumentRecord order;
    // The result is 0 even for "abc" in a number field, which then holds 0; only a number out of
    // range is refused, as the next test shows.
    EXPECT_EQ(ParseDocumentRecordField(order, c.key, c.value), 0);
    EXPECT_TRUE(c.check(order)) << c.key << "=" << c.value;
  }
}

// Cut to the field's limit, a number would be stored as another number.
TEST_F(DocumentRecordTest, ANumberTheFieldCannotHoldIsRefusedAndLeavesTheField) {
  // 2147483648 and -2147483649 lie one step outside the 32-bit int range; 2147483647 is still
  // accepted above. A refused DOCNR must leave importedDocNr alone too, as both are written
  // together.
  struct Case {
    const char* key;
    const char* value;
    std::function<bool(const DocumentRecord&)> unchanged;
  } cases[] = {
      {"DOCDATUM", "99999999999", [](auto& d) { return d.DOCDATUM == 20260301; }},
      {"DOCNR", "2147483648", [](auto& d) { return d.DOCNR == 7 && d.importedDocNr == 7; }},
      {"LAND", "-2147483649", [](auto& d) { return d.LAND == 43; }},
  };
  for (const auto& c : cases) {
    DocumentRecord order;
    order.DOCDATUM = 20260301, order.DOCNR = order.importedDocNr = 7, order.LAND = 43;
    EXPECT_EQ(ParseDocumentRecordField(order, c.key, c.value), 1) << c.key << "=" << c.value;
    EXPECT_TRUE(c.unchanged(order)) << c.key << "=" << c.value;
  }
}

// "id" fails where "ID" works, so keys are case-sensitive. ZEILEN must not set lineCount to 9,
// since no nine lines would stand behind it.
TEST_F(DocumentRecordTest, ZeilenAndUnknownKeysChangeNothing) {
  DocumentRecord d;
  d.NAME1 = "Huber";
  for (const char* key : {"ZEILEN", "ZEI", "VORNAME", "XYZ", "id"}) {
    ParseDocumentRecordField(d, key, "9");
    EXPECT_EQ(d.ID, 0) << key;
    EXPECT_EQ(d.NAME1, "Huber") << key;
    EXPECT_EQ(d.lineCount, 0) << key;
  }
}
