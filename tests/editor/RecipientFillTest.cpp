/*
 * Checks the helpers that fill in a recipient and export an address: postcode padding, the contact
 * line, dates, country codes and names read from box entries, and quoted export lines. Each helper
 * is called directly with plain values, and no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "app/editor/AddressExport.h"
#include "app/editor/RecipientFill.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {
class RecipientFillTest : public test::KalvoTest {};
constexpr int kAustria = 4;
}  // namespace

TEST_F(RecipientFillTest, PostcodesByCountry) {
  // German postcodes are padded with zeros to five digits and the Swiss one to four. Without a
  // country text and with index -1 the own country code decides: 49 pads 1067 to 01067, 43 leaves
  // it, and that code becomes the lookup text.
  struct Case {
    const char* plz;
    const char* land;
    int index;
    int own;
    const char* padded;
    const char* lookup;
  } cases[] = {
      {"1010", "A", kAustria, 43, "1010", "A"},
      {"1067", "D", kGermanyCountryIndex, 43, "01067", "D"},
      {"10115", "D", kGermanyCountryIndex, 43, "10115", "D"},
      {"800", "CH", 20, 43, "0800", "CH"},
      {"1067", "", -1, 49, "01067", "49"},
      {"1067", "", -1, 43, "1067", "43"},
      {"SW1A 1AA", "GB", 12, 43, "SW1A 1AA", "GB"},  // lettered postcodes are not numbers
      {"", "A", kAustria, 43, "", "A"},                // no postcode stays none
  };
  for (const Case& c : cases) {
    PostcodeChoice p = PadPostcode(c.plz, c.land, c.index, c.own);
    EXPECT_EQ(p.postcode, c.padded) << c.plz << " " << c.land;
    EXPECT_EQ(p.countryLookup, c.lookup) << c.plz << " " << c.land;
  }
}

TEST_F(RecipientFillTest, ContactLineAndDates) {
  EXPECT_EQ(ContactLine("", "", "", ""), "");
  // The second argument, 123, does not appear when the first is filled.
  EXPECT_EQ(ContactLine("01 234", "123", "a@b.at", ""), "Telefon: 01 234   E-Mail: a@b.at");
  EXPECT_EQ(AddressDate("2001-05-03"), 20010503);
  EXPECT_EQ(AddressDate(""), 0);
}

TEST_F(RecipientFillTest, CountryCodeOfTheBoxText) {
  EXPECT_EQ(CountryCodeOfBoxText("Austria(43)AT", 49), 43);
  EXPECT_EQ(CountryCodeOfBoxText("Weltzone(9999)WE", 49), 9999);
  EXPECT_EQ(CountryCodeOfBoxText("Ferne(123456)XX", 49), 1234) << "at most four characters";
  EXPECT_EQ(CountryCodeOfBoxText("Schweiz[41]CH", 49), 41);
  // A bracket without a number after it gives 0; the fallback 49 is used only where the text has
  // no bracket.
  EXPECT_EQ(CountryCodeOfBoxText("Ende(", 49), 0);
  EXPECT_EQ(CountryCodeOfBoxText("Keine(xy)", 49), 0);
  EXPECT_EQ(CountryCodeOfBoxText("Deutschland", 49), 49);
  EXPECT_EQ(CountryCodeOfBoxText("", 49), 49);
}

TEST_F(RecipientFillTest, CountryOfAComboEntry) {
  EXPECT_EQ(CountryCodeOfEntry("Deutschland(49)DE", 43), 49);
  EXPECT_EQ(CountryCodeOfEntry("irgendwo", 43), 43);
  // Here, unlike in CountryCodeOfBoxText, brackets without a number fall back to the given code.
  EXPECT_EQ(CountryCodeOfEntry("Land()", 43), 43);
  EXPECT_EQ(CountryCodeOfEntry("Land(xy)XY", 43), 43);
  EXPECT_EQ(CountryNameOfEntry("Deutschland(49)DE", 43, 43), "Deutschland");
  EXPECT_EQ(CountryNameOfEntry("Österreich(43)AT", 43, 43), "");
  EXPECT_EQ(CountryNameOfEntry("", 49, 43), "43");
}

TEST_F(RecipientFillTest, ExportLinesQuoteOnlyWhatNeedsIt) {
  // Fields left unset are still exported as empty ones: two separators between the three filled
  // fields and 19 after them make the 21 counted below.
  AddressExportFields f;
  f[0] = "Huber; Söhne";
  f[1] = "Max \"Maxi\"";
  f[2] = "plain";
  std::string line = AddressExportLine(f);
  EXPECT_EQ(line, "\"Huber; Söhne\";\"Max \"\"Maxi\"\"\";plain" + std::string(19, ';'));
  int separators = 0;
  bool quoted = false;
  for (char c : line) {
    // A doubled quote inside a field flips the flag twice and so leaves it unchanged; the
    // semicolon in the first field is not counted.
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) ++separators;
  }
  EXPECT_EQ(separators, 21);
}
