/*
 * Keeps the countries as texts of the form name(telephone code)letters, with a second list of the
 * codes taken from them. Both lists are rebuilt together from one constant table, at program start
 * and at each global reset, so an index into one fits the other. Lookups go by code or by letters
 * and return such an index.
 */
#include "data/CountryTable.h"

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The order matters: kAustria below is a position in this table, so an entry added before Austria
// shifts it.
const char* const kCountries[] = {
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
    "Zypern(357)CY",        "Weltzone(9999)WE",
};

constexpr int kAustria = 4;

// Initialisers within one source file run from top to bottom, so both lists must stand above
// g_filled, which fills them.
std::vector<std::string> g_list;
std::vector<unsigned> g_codes;
const bool g_registered = RegisterGlobalReset([] { FillCountryTable(); });

// The number after the first "(" (not at the very start), 0 when none is read.
unsigned CodeOf(const std::string& entry) {
  // "Deutschland(49)DE" gives 49.
  size_t p = entry.find('(');
  if (p == std::string::npos || p == 0) return 0;
  return static_cast<unsigned>(LeadingInteger(std::string_view(entry).substr(p + 1)));
}

}  // namespace

// Filled from the start, before the first profile load refills it.
const bool g_filled = (FillCountryTable(), true);

std::vector<std::string>& CountryList() { return g_list; }
std::vector<unsigned>& CountryPhoneCodes() { return g_codes; }

void FillCountryTable() {
  g_list.assign(std::begin(kCountries), std::end(kCountries));
  g_codes.clear();
  for (const auto& entry : g_list) g_codes.push_back(CodeOf(entry));
}

std::string CountryName(const std::string& entry) {
  auto parts = SplitText(entry, "(");
  // "Austria(43)AT" gives "Austria"; an entry that does not split into exactly two parts gives an
  // empty text.
  return parts.size() == 2 ? parts[0] : std::string();
}

// A text that matches nothing returns Austria's index and leaves *name untouched, so the index
// alone does not tell a miss from a real match for Austria.
int FindCountry(const std::string& text, std::string* name) {
  int found = -1;
  long long number = LeadingInteger(text);
  // "49" is looked up as a code and finds index 9, Deutschland. A text that yields 0 is taken as
  // letters.
  if (number != 0) {
    for (size_t i = 0; i < g_list.size() && found < 0; ++i)
      if (static_cast<long long>(CodeOf(g_list[i])) == number) found = static_cast<int>(i);
  } else {
    // The ")" ties the comparison to the whole letter code: "E" looks for ")E" and so does not
    // match the end of ")DE". The single letters A, D and F are mapped to their two-letter codes
    // first.
    std::string key = text == "A" ? ")AT" : text == "D" ? ")DE" : text == "F" ? ")FR" : ")" + text;
    for (size_t i = 0; i < g_list.size() && found < 0; ++i)
      if (EndsWith(g_list[i], key)) found = static_cast<int>(i);
  }
  if (found < 0) return kAustria;
  if (name) *name = g_list[found].substr(0, g_list[found].find('('));
  return found;
}

}  // namespace kalvo
