/*
 * Pins the country table and the lookups on it. Each list entry has the form Name(code)Shorthand,
 * and the phone codes stand in a second list at the same index, so the index links a lookup result
 * to both. The order is part of the contract: inserting or moving an entry shifts the indexes
 * expected here, including the fallback index 4.
 */
#include "data/CountryTable.h"

#include <set>

#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::KalvoTest;

class CountryTable : public KalvoTest {};

TEST_F(CountryTable, HoldsTheFiftyEntriesInOrder) {
  const std::vector<std::string> expected = {
      "Albanien(355)AL",      "Andorra(376)AN",      "Armenien(374)AM",
      "Aserbaidschan(994)AZ", "Austria(43)AT",       "Belgien(32)BE",
      "Bosnien-Herzegowina(387)BA", "Bulgarien(359)BG", "Dänemark(45)DK",
      "Deutschland(49)DE",    "Estland(372)EE",      "Finnland(358)FI",
      "Frankreich(33)FR",     "Georgien(995)GE",     "Gibraltar(350)GI",
      "Griechenland(30)GR",   "Großbritanien(44)GB", "Irland(353)IE",
      "Island(354)IS",        "Italien(39)IT",       "Jugoslavien(381)YU",
      "Kroatien(385)HR",      "Lettland(371)LV",     "Lichtenstein(423)FL",
      "Litauen(370)LT",       "Luxemburg(352)LU",    "Malta(356)MT",
      "Mazedonien(389)MK",    "Moldavien(373)MD",    "Monaco(377)MC",
      "Niederlande(31)NL",    "Norwegen(47)NO",      "Polen(48)PL",
      "Portugal(351)PT",      "Rumänien(40)RO",      "Russland(7)RU",
      "San Marino(378)SM",    "Schweden(46)SE",      "Schweiz(41)CH",
      "Slowakei(421)SK",      "Slowenien(386)SI",    "Spanien(34)ES",
      "Tschechien(420)CZ",    "Türkei(90)TR",        "Ukraine(380)UA",
      "Ungarn(36)HU",         "Vatikan(396)VA",      "Weißrussland(375)BY",
      "Zypern(357)CY",        "Weltzone(9999)WE"};
  EXPECT_EQ(CountryList(), expected);
  ASSERT_EQ(CountryPhoneCodes().size(), 50u);
  // Spot checks that both lists run in parallel: index 4 is "Austria(43)AT" in one and 43 in the
  // other.
  EXPECT_EQ(CountryPhoneCodes()[4], 43u);
  EXPECT_EQ(CountryPhoneCodes()[35], 7u);
  EXPECT_EQ(CountryPhoneCodes()[49], 9999u);
  std::set<unsigned> codes(CountryPhoneCodes().begin(), CountryPhoneCodes().end());
  EXPECT_EQ(codes.size(), 50u);  // every code once
  // CountryList() hands out the shared list itself, so clear() really empties it and
  // FillCountryTable has to build it anew.
  CountryList().clear();
  FillCountryTable();
  EXPECT_EQ(CountryList().size(), 50u);
}

TEST_F(CountryTable, FindsByCodeLetterOrShorthand) {
  struct Case {
    std::string text;
    int index;
    std::string name;
  };
  // A miss returns index 4, the same as a hit on Austria; only the untouched name tells them
  // apart. Numbers match whole codes, so "12345" finds nothing. Single letters are not prefixes:
  // "F" gives Frankreich at 12, not Finnland at 11.
  const Case cases[] = {
      {"49", 9, "Deutschland"}, {"7", 35, "Russland"},    {"9999", 49, "Weltzone"},
      {"D", 9, "Deutschland"},  {"A", 4, "Austria"},      {"F", 12, "Frankreich"},
      {"CH", 38, "Schweiz"},    {"43", 4, "Austria"},     {"44", 16, "Großbritanien"},
      {"Deutschland", 4, "="},  {"0", 4, "="},            {"", 4, "="},
      {"12345", 4, "="},        {"de", 4, "="},
  };
  for (const auto& c : cases) {
    // The marker "=" survives only if FindCountry leaves the name alone.
    std::string name = "=";
    EXPECT_EQ(FindCountry(c.text, &name), c.index) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
  EXPECT_EQ(FindCountry("FL"), 23);
  EXPECT_EQ(CountryName("Deutschland(49)DE"), "Deutschland");
  // Text without the bracketed code yields an empty name.
  EXPECT_EQ(CountryName("Kaputt"), "");
}

}  // namespace
}  // namespace kalvo
