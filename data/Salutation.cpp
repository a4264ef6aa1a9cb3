/*
 * Chooses a letter's opening words by testing the configured rules against the last row of the
 * address results. A rule's text is split at the separator into the salutation and its key; if the
 * field contains the key, the salutation is taken and its placeholders are expanded. The
 * expansion's count decides whether the rule wins, so without an installed expander the fallback
 * is used.
 */
#include "data/Salutation.h"

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/ResultLists.h"

namespace kalvo {
namespace {

PlaceholderExpander g_expander = nullptr;
const bool g_registered = RegisterGlobalReset([] { g_expander = nullptr; });

// The two bytes 0xBF 0xBF of the profile, in memory.
constexpr const char* kRuleSeparator = "¿¿";

// Parallel to kRuleFields: rule n takes entry n - 1 of both, so the two must keep the same order
// and length.
const std::string ConfigValues::*const kRuleTexts[] = {
    &ConfigValues::ANREDETEXT1, &ConfigValues::ANREDETEXT2, &ConfigValues::ANREDETEXT3,
    &ConfigValues::ANREDETEXT4, &ConfigValues::ANREDETEXT5};

const AddressResult kRuleFields[] = {AddressResult::ANREDE1, AddressResult::ANREDE2,
                                     AddressResult::ANREDE3, AddressResult::ANREDE4,
                                     AddressResult::ANREDE5};

}  // namespace

void SetPlaceholderExpander(PlaceholderExpander expander) { g_expander = expander; }

int ExpandAddressPlaceholders(std::string& text) { return g_expander ? g_expander(text) : 0; }

int ApplySalutationRule(int kind, std::string& salutation) {
  if (kind < 1 || kind > 5) return 0;
  std::string value = AddressResultColumns().Last(kRuleFields[kind - 1]);
  auto parts = SplitText(Config().*kRuleTexts[kind - 1], kRuleSeparator);
  if (parts.size() < 2) return 0;
  // The key may stand anywhere in the field but must match in letter case: "Herr" is found in
  // "Herr Dr.", not in "HERR".
  if (value.find(parts[1]) == std::string::npos) return 0;
  salutation = parts[0];
  return ExpandAddressPlaceholders(salutation);
}

std::string PersonalSalutation() {
  std::string salutation;
  for (int kind = 1; kind <= 5; ++kind)
    if (ApplySalutationRule(kind, salutation) >= 1) return salutation;
  return Config().ANREDELEER;
}

}  // namespace kalvo
