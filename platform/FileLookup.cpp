/*
 * Finds files by names whose case may differ from the disk's. Comparison, wildcards and case
 * changes all convert UTF-8 to Windows-1252 first, so that one byte is one character and simple
 * byte arithmetic changes its case. FindFile asks the file system for the exact path and reads the
 * folder only when that fails.
 */
#include "platform/FileLookup.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// Case folding on the Windows-1252 form keeps umlauts comparable without a locale.
unsigned char FoldByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Capitals lie 32 below their small letters, as 0xC4 (Ä) and 0xE4 (ä); 0xD7 in between is the
  // multiplication sign and stays.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16;  // Š Œ Ž
  if (c == 0x9F) return 0xFF;                               // Ÿ
  return c;
}

unsigned char UpperByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // The reverse of FoldByte; 0xF7 is the division sign, and ß (0xDF) lies below the range, so it
  // has no capital here.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16;
  if (c == 0xFF) return 0x9F;
  return c;
}

bool Match(const std::string& p, size_t pi, const std::string& n, size_t ni) {
  while (pi < p.size()) {
    if (p[pi] == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      // Tries the rest of the pattern at each remaining position, the end included: for "a*c" and
      // "abc" the star first takes nothing, then "b", and "c" matches.
      for (size_t k = ni; k <= n.size(); ++k)
        if (Match(p, pi, n, k)) return true;
      return false;
    }
    if (ni >= n.size()) return false;
    if (p[pi] != '?' && FoldByte(p[pi]) != FoldByte(n[ni])) return false;
    ++pi;
    ++ni;
  }
  return ni == n.size();
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  // readdir gives no fixed order; sorting makes the first case-insensitive match the same on each
  // call.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string ToUpperLatin1(std::string_view s) {
  std::string b = Utf8ToCp1252(s);
  for (char& c : b) c = char(UpperByte(c));
  return Cp1252ToUtf8(b);
}

std::string ToLowerLatin1(std::string_view s) {
  std::string b = Utf8ToCp1252(s);
  for (char& c : b) c = char(FoldByte(c));
  return Cp1252ToUtf8(b);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  std::string x = Utf8ToCp1252(a), y = Utf8ToCp1252(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (FoldByte(x[i]) != FoldByte(y[i])) return false;
  return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  return Match(Utf8ToCp1252(pattern), 0, Utf8ToCp1252(name), 0);
}

std::optional<std::string> FindFile(const std::string& path) {
  std::string p = NormalizeSeparators(path);
  struct stat st;
  if (::stat(p.c_str(), &st) == 0) return p;
  std::string folder = FolderPart(p), name = FileNamePart(p);
  // A path ending in a slash leaves no name to look for.
  if (name.empty()) return std::nullopt;
  for (const auto& entry : ListFolder(folder)) {
    if (EqualsNoCase(entry, name)) return folder + entry;
  }
  return std::nullopt;
}

std::string ResolveFile(const std::string& path) {
  auto found = FindFile(path);
  return found ? *found : NormalizeSeparators(path);
}

std::vector<std::string> ListMatchingFiles(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> out;
  std::string f = EnsureTrailingSlash(folder);
  for (const auto& entry : ListFolder(f)) {
    // This also drops "." and "..", whatever the pattern.
    if (entry.empty() || entry[0] == '.') continue;
    if (WildcardMatch(pattern, entry) && IsRegularFile(f + entry)) out.push_back(entry);
  }
  return out;
}

}  // namespace kalvo
