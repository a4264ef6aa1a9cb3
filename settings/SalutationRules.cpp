#include "settings/SalutationRules.h"

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigKeyRules.h"
#include "core/config/ConfigLock.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileEditing.h"
#include "core/config/TextFileLines.h"

namespace kalvo {
namespace {

constexpr std::string_view kSeparator = "\u00BF\u00BF";

struct RuleKeys {
  std::string ConfigValues::*text;
  std::string ConfigValues::*fields;
  const char* textKey;
  const char* fieldsKey;
};
using C = ConfigValues;
constexpr RuleKeys kRuleKeys[] = {
    {&C::ANREDETEXT1, &C::ODBCANREDE1, "ANREDETEXT1", "ODBCANREDE1"},
    {&C::ANREDETEXT2, &C::ODBCANREDE2, "ANREDETEXT2", "ODBCANREDE2"},
    {&C::ANREDETEXT3, &C::ODBCANREDE3, "ANREDETEXT3", "ODBCANREDE3"},
    {&C::ANREDETEXT4, &C::ODBCANREDE4, "ANREDETEXT4", "ODBCANREDE4"},
    {&C::ANREDETEXT5, &C::ODBCANREDE5, "ANREDETEXT5", "ODBCANREDE5"},
};

// Written and set at once. The form alone sets the running value: the reader's action for the
// column keys would add the columns to the address field list a second time, and no reload
// follows here to put it right.
void WriteKey(const char* key, const std::string& value) {
  GetOrSetConfigValue(key, value);
  StoreByForm(*FindConfigKey(key), value);
}

}  // namespace

SalutationRules SalutationRulesFromConfig() {
  const ConfigValues& c = Config();
  SalutationRules r;
  for (size_t i = 0; i < 5; ++i) {
    SalutationRule& rule = r.rules[i];
    rule.fields = c.*kRuleKeys[i].fields;
    std::vector<std::string> parts = SplitText(c.*kRuleKeys[i].text, kSeparator, true);
    if (parts.size() > 1) {
      rule.text = parts[0];
      rule.ifText = parts[1];
    }
  }
  r.whenNoName = c.ANREDELEER;
  return r;
}

std::string SalutationRuleValue(const SalutationRule& rule) {
  return rule.text + std::string(kSeparator) + rule.ifText;
}

SalutationSaveResult SaveSalutationRules(const SalutationRules& rules, bool multiUser) {
  const bool ownEdit = !ProfileEditInProgress();
  if (ownEdit) {
    if (multiUser && !CreateConfigLockFile(Paths().configLockPath))
      return {SalutationSave::Refused, Outcome::Failed(FailureKind::Locked, kConfigLockedMessage)};
    // Another profile may have been loaded since ConfigLines was filled: its lines must not
    // end up in this one. An unreadable profile leaves nothing to write.
    if (ReadTextFileLines(Paths().currentConfigPath, ConfigLines()) == 0) ConfigLines().clear();
  }
  for (size_t i = 0; i < 5; ++i) WriteKey(kRuleKeys[i].fieldsKey, rules.rules[i].fields);
  for (size_t i = 0; i < 5; ++i) WriteKey(kRuleKeys[i].textKey, SalutationRuleValue(rules.rules[i]));
  WriteKey("ANREDELEER", rules.whenNoName);
  SalutationSaveResult result;
  if (ConfigLines().size() >= 20) {
    // The rules are in the running values all the same; only the file is behind.
    const Outcome written = WriteConfigFile();
    if (!written.Ok()) result = {SalutationSave::NotWritten, written};
  } else {
    const char* text = "Die Konfigurationsdatei wird nicht aktualisiert!";
    result = {SalutationSave::NotWritten, Outcome::Failed(FailureKind::Refused, text)};
  }
  if (ownEdit && multiUser) CloseConfigLockFile();
  return result;
}

}  // namespace kalvo
