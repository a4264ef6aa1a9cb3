#pragma once
// The built-in country table: documents store a recipient's country as its telephone code.
#include <string>
#include <vector>

namespace kalvo {

// "Name(code)XX" per country, and index-parallel the telephone codes.
std::vector<std::string>& CountryList();
std::vector<unsigned>& CountryPhoneCodes();

// Refills both lists with the 50 countries (part of every profile load's defaults).
void FillCountryTable();

// The index of the country a text names: a telephone code, a two-letter code, or one of the
// letters A, D, F; 4 (Austria) when nothing matches. name receives the entry's text before "("
// when a country was found and is left alone otherwise.
int FindCountry(const std::string& text, std::string* name = nullptr);
// The name part of an entry ("Deutschland" of "Deutschland(49)DE"); empty unless the entry
// splits into exactly two parts at "(".
std::string CountryName(const std::string& entry);

}  // namespace kalvo
