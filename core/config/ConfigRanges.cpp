#include "core/config/ConfigRanges.h"

#include <array>
#include <variant>

#include "core/Globals.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"

namespace kalvo {
namespace {

const std::vector<ConfigRange> kRanges = {
    {"EINZELPREISNACHKOMMASTELLEN", 0, 10},
    {"PRODUKTZEILEN", 1, 3},
    {"STARTRECHNUNGSNUMMER", 0, 99999},
    // The counter of one year: a larger start value runs into the invoice numbers.
    {"STARTDOCNUMMER", 0, 99999},
    {"SMSTEXTLEN", 1, 9999},
    {"MAXDOKUSANZEIGEN", 1, 1000000},
    // 0 would trim every entry at the next start.
    {"LOGMAX", 1, 10000000},
    {"STANDARDFONTGROESSE", 4, 72},
    {"ENDETEXTFONTGROESSE", 0, 72},
    {"BRIEFTEXTZEILEN", 1, 999},
    {"RECHPRODUKTLAENGEN", 1, 999},
    {"SERVERPORT", 1, 65535},
    // 0 would let an unattended run wait for ever for a workstation that holds the store.
    {"DOKUSPERRWARTEZEIT", 1, 3600},
};

// The integers a key fills, and their start values, in part order.
struct Parts {
  std::vector<int*> values;
  std::vector<int> starts;
};

Parts PartsOf(const ConfigKey& key) {
  Parts p;
  static const ConfigValues kStart;
  if (auto m = std::get_if<int ConfigValues::*>(&key.target)) {
    p.values = {&(Config().**m)};
    p.starts = {kStart.**m};
  } else if (auto a = std::get_if<std::array<int, 2> ConfigValues::*>(&key.target)) {
    for (size_t i = 0; i < 2; ++i) {
      p.values.push_back(&(Config().**a)[i]);
      p.starts.push_back((kStart.**a)[i]);
    }
  } else if (key.name == "RECHPRODUKTLAENGEN") {
    for (size_t i = 0; i < 4; ++i) {
      p.values.push_back(&Layout().itemRowCounts[i]);
      p.starts.push_back(kDefaultItemRowCounts[i]);
    }
  }
  return p;
}

std::string Joined(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

}  // namespace

const std::vector<ConfigRange>& ConfigRanges() { return kRanges; }

std::vector<std::string> EnforceConfigRanges(const std::string& profilePath) {
  std::vector<std::string> messages;
  for (const ConfigRange& range : kRanges) {
    const ConfigKey* key = FindConfigKey(range.key);
    if (!key) continue;
    Parts parts = PartsOf(*key);
    bool outside = false;
    std::vector<int> read;
    for (int* v : parts.values) {
      read.push_back(*v);
      outside = outside || *v < range.min || *v > range.max;
    }
    if (!outside) continue;
    // All parts go back together: half of a pair from the profile would make no sense either.
    for (size_t i = 0; i < parts.values.size(); ++i) *parts.values[i] = parts.starts[i];
    messages.push_back("Konfigurationsdatei '" + profilePath + "': Der Wert " +
                       std::string(range.key) + "=" + Joined(read) +
                       " liegt außerhalb des zulässigen Bereichs von " + std::to_string(range.min) +
                       " bis " + std::to_string(range.max) + "; es gilt der Standardwert " +
                       Joined(parts.starts) + ".");
  }
  return messages;
}

}  // namespace kalvo
