#pragma once
// Windows habits on a case-sensitive file system: names are found exactly first, then
// case-insensitively in the same folder; wildcards match as on Windows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

// The existing path for a file name: exact, else the first case-insensitive match (in sorted
// order) in the same folder. nullopt when neither exists.
std::optional<std::string> FindFile(const std::string& path);

// Same, but returns the exact path when nothing matches (for callers about to create the file).
std::string ResolveFile(const std::string& path);

// "*" any run, "?" one character, case-insensitive (ASCII and Latin-1 letters); "*.*" matches
// every name, also one without a dot.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Regular files in a folder matching a pattern, names only, sorted so "the last match" is stable.
// Names that begin with "." are skipped.
std::vector<std::string> ListMatchingFiles(const std::string& folder, std::string_view pattern);

// Case-insensitive comparison of UTF-8 names (ASCII and Latin-1 letters).
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToUpperLatin1(std::string_view s);
std::string ToLowerLatin1(std::string_view s);

}  // namespace kalvo
