#pragma once
// Every profile key in the order the reader tests them, with its value form, the value it fills
// and its special rule. The reader walks this table for every line; the settings pages and the
// key-name lookup use it too. Start values are the members' initialisers in ConfigValues (the
// table reaches them through the target) and, for layout keys, the layout records' defaults.
#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Tell.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

struct PrintElement;

enum class ConfigForm {
  Text,              // unchanged, untrimmed
  TrimmedText,       // blanks removed at both ends
  Integer,           // leading blanks, sign, digits; no digit gives 0
  Position,          // an integer in 1/10 mm on the page, kept within the largest page side
  IntegerByDecimal,  // read as a decimal number and truncated toward zero
  Decimal,
  InvertedFlag,      // 1 when the number read is 0, else 0
  List,              // split at every ",", parts trimmed; a missing part leaves its field
  FileText,          // a file name, resolved in the account's folder while one is served
  Password,          // scrambled form (with the marker) or plain text
};

using ConfigTarget =
    std::variant<std::monostate, int ConfigValues::*, double ConfigValues::*,
                 std::string ConfigValues::*, std::vector<std::string> ConfigValues::*,
                 std::array<int, 2> ConfigValues::*, SubtotalBar ConfigValues::*>;

enum ConfigKeyFlag : unsigned {
  kProgramStart = 1,   // keeps the previous profile's value when a profile lacks the key
  kEndsLadder = 2,     // no further key is tested for the line
  kExactName = 4,      // the key text must be the name itself, not begin with it
  kNotInAccount = 8,   // ignored while the mail-job server serves a client account
};

struct ConfigKey;
// Runs after the form has stored the value (or alone, for keys without a plain target).
using ConfigKeyRule = void (*)(const ConfigKey& key, std::string_view value, const Tell& tell);

struct ConfigKey {
  std::string_view name;
  ConfigForm form;
  ConfigTarget target;
  ConfigKeyRule rule = nullptr;
  unsigned flags = 0;
  // Layout keys whose comma-separated parts fill one print element, one code per part:
  // x y w(idth) h(eight) e(xtra) a(lignment) s(ize) l(ast value) t(ext) 2 (second text)
  // f (file whose lines become the text).
  PrintElement& (*element)() = nullptr;
  std::string_view parts = {};
};

// Ladder order.
const std::vector<ConfigKey>& ConfigKeyTable();
// The key of exactly this name; nullptr when there is none.
const ConfigKey* FindConfigKey(std::string_view name);
// Whether a line's key text runs this key's test.
bool KeyMatches(const ConfigKey& key, std::string_view lineKey);
// Every key whose test a line's key text passes, in ladder order.
std::vector<const ConfigKey*> MatchingKeys(std::string_view lineKey);

// The value a key holds in values, as text ("a,b" for lists, "1,Zwischensumme:" for the
// subtotal bar); empty for keys whose value lives in the layout records.
std::string ConfigValueText(const ConfigKey& key, const ConfigValues& values);
// The start value as that text.
std::string StartValueText(const ConfigKey& key);
// Copies the key's value between two sets of values (program-start keys across a load).
void CopyConfigValue(const ConfigKey& key, const ConfigValues& from, ConfigValues& to);

}  // namespace kalvo
