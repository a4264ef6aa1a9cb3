/*
 * Replaces names such as !!NAME1 in a text with values from a document (mode 0) or from the
 * address source set beforehand (mode 1). ExpandPlaceholders goes through the known kinds and
 * changes the text in place, and ReplacePlaceholder does the same for a single kind. Configuration
 * and address source are shared state outside the call, so they must be set before it. The
 * document is an in-out argument, because a fallback salutation is written back into it.
 */
#include <gtest/gtest.h>

#include "documents/Placeholders.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

using namespace kalvo;

namespace {

class PlaceholdersTest : public test::KalvoTest {
 protected:
  kalvo::test::StandInServices services_;
  void SetUp() override {
    KalvoTest::SetUp();
    // Documents carry the country as a number, addresses as a letter code, so both forms lead to
    // the same name. Anything else gives an empty name, which UnknownCountryAndSelfNamingValue
    // needs.
    services_.countryName = [](const std::string& land) {
      if (land == "43" || land == "A") return std::string("Österreich");
      if (land == "49" || land == "D") return std::string("Deutschland");
      return std::string();
    };
  }

  // SELDATUM feeds two kinds, the full date (14) and the month name (19), and DOCTYPE 6 is what
  // kind 20 turns into "Angebot". The values differ from those in Address(), so a mix-up of the
  // two sources shows, except for country and customer number.
  static DocumentRecord Document() {
    DocumentRecord d;
    d.NAME1 = "Firma Huber"; d.NAME2 = "z. H. Buchhaltung"; d.NAME3 = "Herr";
    d.STRASSE = "Ringstraße 1"; d.ORT = "Wien"; d.PLZ = "1010"; d.LAND = 43;
    d.TITEL = "Dr."; d.VORNAME = "Karl"; d.ZUNAME = "Huber"; d.TELEFON = "01 234";
    d.HANDY = "0664 1"; d.EMAIL = "k@huber.at"; d.REFERENZ = "Ref-7"; d.SELDATUM = 20260314;
    d.UID = "ATU1"; d.KUNDENNR = 1042; d.DOCNR = 2026000017; d.PERSANREDE = "Lieber Karl";
    d.DOCTYPE = 6; d.VAR1 = "v1"; d.VAR2 = "v2"; d.VAR3 = "v3"; d.VAR4 = "v4"; d.VAR5 = "v5";
    return d;
  }

  // There is no entry for the date, the document number or the document type. The kinds built on
  // them stay in the text in address mode. The transparent std::less<> lets the map be searched
  // without building a std::string key.
  static std::shared_ptr<MapAddressSource> Address() {
    return std::make_shared<MapAddressSource>(std::map<std::string, std::string, std::less<>>{
        {"ID", "42"}, {"NAME1", "Maier GmbH"}, {"NAME2", "Einkauf"}, {"NAME3", "Frau"},
        {"STRASSE", "Hauptplatz 3"}, {"ORT", "Graz"}, {"PLZ", "8010"}, {"LAND", "A"},
        {"TITEL", "Mag."}, {"VORNAME", "Eva"}, {"ZUNAME", "Maier"}, {"TELEFON", "0316 1"},
        {"HANDY", "0676 2"}, {"EMAIL", "eva@maier.at"}, {"OPTIONAL", "opt"}, {"UID", "ATU2"},
        {"PERSANREDE", "Liebe Eva"}, {"VAR1", "a1"}, {"VAR2", "a2"}, {"VAR3", "a3"},
        {"VAR4", "a4"}, {"VAR5", "a5"}});
  }
};

}  // namespace

TEST_F(PlaceholdersTest, EveryKindFromDocumentAndFromAddress) {
  // In address mode the customer number is the address ID plus this value: 42 + 1000 = 1042, the
  // same as the document's own number.
  Config().ODBCKUNDENNRADDITION = 1000;
  SetPlaceholderAddressSource(Address());
  struct Case {
    int kind;
    const char* document;
    const char* address;  // nullptr: stays in the text
  } cases[] = {
      {0, "Herr", "Frau"},
      {1, "Firma Huber", "Maier GmbH"},
      {2, "z. H. Buchhaltung", "Einkauf"},
      {3, "Ringstraße 1", "Hauptplatz 3"},
      {4, "Wien", "Graz"},
      {5, "1010", "8010"},
      {6, "Österreich", "Österreich"},
      {7, "Dr.", "Mag."},
      {8, "Karl", "Eva"},
      {9, "Huber", "Maier"},
      {10, "01 234", "0316 1"},
      {11, "0664 1", "0676 2"},
      {12, "k@huber.at", "eva@maier.at"},
      {13, "Ref-7", "opt"},
      {14, "14. März 2026", nullptr},
      {15, "ATU1", "ATU2"},
      {16, "1042", "1042"},  // address mode: ID 42 + 1000
      {17, "2026000017", nullptr},
      {18, "Lieber Karl", "Liebe Eva"},
      {19, "März", nullptr},
      {20, "Angebot", nullptr},
      {21, "v1", "a1"},
      {22, "v2", "a2"},
      {23, "v3", "a3"},
      {24, "v4", "a4"},
      {25, "v5", "a5"},
  };
  for (const auto& c : cases) {
    std::string name = PlaceholderName(c.kind);
    DocumentRecord d = Document();
    // The characters around the name show that exactly the name is replaced and nothing next to it
    // is lost.
    std::string text = "<" + name + "!>";
    EXPECT_EQ(ExpandPlaceholders(0, text, d), 1) << name;
    EXPECT_EQ(text, std::string("<") + c.document + "!>") << name;

    text = "<" + name + "!>";
    ExpandPlaceholders(1, text, d);
    EXPECT_EQ(text, c.address ? std::string("<") + c.address + "!>" : "<" + name + "!>") << name;
  }
}

TEST_F(PlaceholdersTest, EmptySalutationTakesTheFallbackAndKeepsIt) {
  Config().ANREDELEER = "Sehr geehrte Damen und Herren!";
  DocumentRecord d = Document();
  // Only the salutation has a fallback. An empty ZUNAME is replaced by nothing, which leaves the
  // blank at the end of the result.
  d.PERSANREDE.clear();
  d.ZUNAME = "";
  std::string text = "!!PERSANREDE !!ZUNAME";
  ExpandPlaceholders(0, text, d);
  EXPECT_EQ(text, "Sehr geehrte Damen und Herren! ");
  // The caller's record is changed too, so a later text for the same document gets the same
  // salutation.
  EXPECT_EQ(d.PERSANREDE, "Sehr geehrte Damen und Herren!");
}

TEST_F(PlaceholdersTest, BlankRunsShortenOnlyAfterAReplacement) {
  DocumentRecord d = Document();
  std::string text = "Rechnung  für !!NAME1";
  ExpandPlaceholders(0, text, d);
  EXPECT_EQ(text, "Rechnung für Firma Huber");
  text = "Rechnung  für       alle";
  // Without a replacement the call returns 0 and leaves the text exactly as typed, wide gaps
  // included.
  EXPECT_EQ(ExpandPlaceholders(0, text, d), 0);
  EXPECT_EQ(text, "Rechnung  für       alle");
  text = "a       b   !!ORT";  // 7 blanks: six become one, then the pair
  ExpandPlaceholders(0, text, d);
  EXPECT_EQ(text, "a b Wien");
}

TEST_F(PlaceholdersTest, VariablesAreNamedByTheConfiguration) {
  // A configured label takes the place of the built-in name instead of adding to it, so !!VAR1 is
  // plain text from here on.
  Config().VARBEZ1 = "!!PROJEKT";
  DocumentRecord d = Document();
  std::string text = "!!VAR1 / !!PROJEKT";
  ExpandPlaceholders(0, text, d);
  EXPECT_EQ(text, "!!VAR1 / v1");
  // An empty string is found at position 0 of every text, so an empty label has to be skipped
  // before the search.
  Config().VARBEZ2 = "";  // an empty label names nothing
  text = "x";
  EXPECT_EQ(ExpandPlaceholders(0, text, d), 0);
  EXPECT_EQ(text, "x");
}

TEST_F(PlaceholdersTest, AddressModeWithoutResultsAndFixedPlaceholders) {
  DocumentRecord d = Document();
  std::string text = "!!NAME1 !!DOKUNR";
  // With no source set, mode 1 doesn't fall back to the document's values.
  EXPECT_EQ(ExpandPlaceholders(1, text, d), 0) << "no address results";
  EXPECT_EQ(text, "!!NAME1 !!DOKUNR");
  SetPlaceholderAddressSource(Address());
  // A 0 in address mode therefore doesn't mean the text is unchanged: NAME1 has been replaced.
  // Compare the text itself when that matters.
  EXPECT_EQ(ExpandPlaceholders(1, text, d), 0) << "the last call, DOKUNR, replaced nothing";
  EXPECT_EQ(text, "Maier GmbH !!DOKUNR");

  text = "von !!WAEHRUNG!!: ===!!QUITTUNGSBETRAG!!===.";
  // This overload takes the configuration and the receipt amount from the caller. The two fixed
  // names end in !! as well, and the signs around them stay.
  ExpandPlaceholders(Config(), 0, text, d, "1.234,50");
  EXPECT_EQ(text, "von EURO: ===1.234,50===.");
  Config().WAEHRUNGIST = 1;
  text = "!!WAEHRUNG!!";
  ExpandPlaceholders(0, text, d);
  EXPECT_EQ(text, "CHF");
}

TEST_F(PlaceholdersTest, UnknownCountryAndSelfNamingValue) {
  DocumentRecord d = Document();
  d.LAND = 999;
  std::string text = "[!!LAND] !!KUNDENNR";
  // The result is 1 although two names were replaced, so it is a flag and not a count. The unknown
  // country is removed from the text and doesn't stay as a name.
  EXPECT_EQ(ExpandPlaceholders(0, text, d), 1);
  EXPECT_EQ(text, "[] 1042");
  // A value holding its own name is not expanded again.
  d.NAME1 = "!!NAME1!!NAME1";
  text = "!!NAME1";
  // The search has to go on behind the inserted value. Starting again at the front would find the
  // name in the value each time and never end.
  EXPECT_EQ(ReplacePlaceholder(0, text, 1, d), 1);
  EXPECT_EQ(text, "!!NAME1!!NAME1");
}
