#pragma once
// The numeric profile values that size or index something (decimal places, lines per page,
// counters, ports, waits) and the range each must lie in. A profile value outside it would
// crash a formatter, wrap a document number or empty the log; after a profile is read such a
// value goes back to its start value and the message names the key.
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

struct ConfigRange {
  std::string_view key;
  int min, max;
};
const std::vector<ConfigRange>& ConfigRanges();

// Puts every value outside its range back to its start value; one message per key put back,
// naming the key, the value read and the range.
std::vector<std::string> EnforceConfigRanges(const std::string& profilePath);

}  // namespace kalvo
