/*
 * Connects the placeholder code to the address search results. InstallPlaceholderSources registers
 * a source that reads the result columns at the moment a placeholder asks, and an expander that
 * runs ExpandPlaceholders in address mode, which in turn reads that source. Nothing is copied at
 * installation, so a later search is seen without installing again.
 */
#include "documents/PlaceholderSources.h"

#include <memory>
#include <string_view>
#include <utility>

#include "documents/Placeholders.h"
#include "core/config/ConfigValues.h"
#include "data/ResultLists.h"
#include "data/Salutation.h"

namespace kalvo {
namespace {

// The result lists a placeholder reads, by the names the placeholder table uses.
constexpr std::pair<std::string_view, AddressResult> kLists[] = {
    {"ID", AddressResult::ID},           {"NAME1", AddressResult::NAME1},
    {"NAME2", AddressResult::NAME2},     {"NAME3", AddressResult::NAME3},
    {"STRASSE", AddressResult::STRASSE}, {"ORT", AddressResult::ORT},
    {"PLZ", AddressResult::PLZ},         {"LAND", AddressResult::LAND},
    {"TITEL", AddressResult::TITEL},     {"VORNAME", AddressResult::VORNAME},
    {"ZUNAME", AddressResult::ZUNAME},   {"TELEFON", AddressResult::TELEFON},
    {"HANDY", AddressResult::HANDY},     {"EMAIL", AddressResult::EMAIL},
    {"OPTIONAL", AddressResult::OPTIONAL}, {"UID", AddressResult::UID},
    {"PERSANREDE", AddressResult::PERSANREDE}, {"VAR1", AddressResult::VAR1},
    {"VAR2", AddressResult::VAR2},       {"VAR3", AddressResult::VAR3},
    {"VAR4", AddressResult::VAR4},       {"VAR5", AddressResult::VAR5},
};

class SearchResultSource : public PlaceholderAddressSource {
 public:
  bool Empty() const override { return AddressResultColumns().Rows() == 0; }
  std::string LastValue(std::string_view list) const override {
    // The names must match the addressList entries of the placeholder table; a name not found here
    // yields an empty text.
    for (const auto& [name, field] : kLists)
      if (name == list) return AddressResultColumns().Last(field);
    return {};
  }
};

}  // namespace

void InstallPlaceholderSources() {
  SetPlaceholderAddressSource(std::make_shared<SearchResultSource>());
  SetPlaceholderExpander([](std::string& text) {
    // Address mode reads the search results alone; the record is never looked at.
    const DocumentRecord none;
    // No receipt amount is passed, so "!!QUITTUNGSBETRAG!!" is replaced by nothing.
    return ExpandPlaceholders(Config(), 1, text, none);
  });
}

}  // namespace kalvo
