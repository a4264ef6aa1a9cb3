#pragma once
// The five rules of the personal salutation ("!!PERSANREDE") and the salutation for a recipient
// without first name and surname, as the salutation-rules dialog CPers edits them.
#include <array>
#include <string>

#include "core/Outcome.h"

namespace kalvo {

struct SalutationRule {
  std::string text;    // "Anredetext"
  std::string ifText;  // "wenn Text"
  std::string fields;  // "im Feld": address columns separated by ","
};

struct SalutationRules {
  std::array<SalutationRule, 5> rules;
  std::string whenNoName;  // ANREDELEER
};

// From the running values: ODBCANREDE1-5, ANREDETEXT1-5 split at the two bytes 0xBF 0xBF (a
// value without them shows both texts empty), ANREDELEER.
SalutationRules SalutationRulesFromConfig();
// ANREDETEXT as stored: the text, the two bytes 0xBF 0xBF, the if-text.
std::string SalutationRuleValue(const SalutationRule& rule);

enum class SalutationSave {
  Written,     // into the profile file
  NotWritten,  // "Die Konfigurationsdatei wird nicht aktualisiert!": running values only
  Refused,     // the lock is held elsewhere: nothing set, nothing written
};

// How the save went, and for NotWritten and Refused the text the dialog shows.
struct [[nodiscard]] SalutationSaveResult {
  SalutationSave state = SalutationSave::Written;
  Outcome failure;
};

// OK of CPers: the keys into ConfigLines and the running values, then the profile rewritten
// when ConfigLines holds at least 20 lines. Outside the settings sheet the current profile is
// read first and, in multi-user operation, the configuration lock held while it is written, so
// the lines written are the current profile's; inside, the sheet's lines and lock are used.
SalutationSaveResult SaveSalutationRules(const SalutationRules& rules, bool multiUser);

}  // namespace kalvo
