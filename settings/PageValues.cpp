/*
 * Converts between the values of the profile and what the settings pages show and take back. Most
 * of the work is plain text and number conversion on the arguments; the country list and the
 * letter service names come from shared data. Where two functions form a pair, such as
 * MailInterfaceRadio and MailInterfaceCode, they must change together, or confirming an untouched
 * page would alter the profile.
 */
#include "settings/PageValues.h"

#include <cstdio>

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/PrintLayout.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Byte offset of the character at position n of a UTF-8 text (its size when shorter).
size_t CharacterOffset(const std::string& text, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. In "Aä.B" the position
    // 2 is the dot, at byte offset 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == n) return i;
  }
  return text.size();
}

std::string TrimLineEnds(std::string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && (line[b] == ' ' || line[b] == '\r')) ++b;
  while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\r')) --e;
  return std::string(line.substr(b, e - b));
}

}  // namespace

// Puts a blank between a dot and the number after it: "Firma A.1010 Wien" becomes "Firma A. 1010
// Wien". Dots within the first seven characters are passed over, and only the first dot after them
// is looked at. The line stays unchanged when that dot ends it or no number other than zero
// follows.
std::string SenderLineWithBlank(const std::string& line) {
  const size_t from = CharacterOffset(line, 7);
  if (from >= line.size()) return line;
  const size_t dot = line.find('.', from);
  if (dot == std::string::npos || dot + 1 >= line.size()) return line;
  const std::string rest = line.substr(dot + 1);
  if (rest[0] == ' ' || LeadingInteger(rest) == 0) return line;
  return line.substr(0, dot + 1) + " " + rest;
}

// Exchanges the text of a print element and keeps its first three parts. Stored "10,20" with a
// centred element in use and the text "UID" gives "10,20,center,UID"; whatever stood from the
// fourth part on is dropped.
std::string ElementWithText(const std::string& stored, const PrintElement& inUse,
                            const std::string& text) {
  std::vector<std::string> parts = SplitText(stored, ",", true);
  const std::string own[3] = {LongToText(inUse.X), LongToText(inUse.Y),
                              inUse.flags == kAlignRight    ? "right"
                              : inUse.flags == kAlignCenter ? "center"
                                                            : "left"};
  // An empty value splits into one empty part, which is no part at all.
  if (stored.empty()) parts.clear();
  std::string value;
  for (size_t i = 0; i < 3; ++i) value += (i < parts.size() ? parts[i] : own[i]) + ",";
  return value + text;
}

std::vector<std::string> SenderCountryEntries() {
  std::vector<std::string> entries = CountryList();
  // The last entry of the country list is not offered as a sender country. The test is needed
  // because pop_back on an empty vector is undefined.
  if (!entries.empty()) entries.pop_back();
  return entries;
}

std::string CountryEntryForCode(const std::vector<std::string>& entries, int code) {
  // The brackets keep code 4 from matching "(43)".
  const std::string wanted = "(" + std::to_string(code) + ")";
  for (const std::string& e : entries)
    if (e.find(wanted) != std::string::npos) return e;
  return entries.empty() ? std::string() : entries.front();
}

int CountryCodeOfEntry(const std::string& entry) {
  const size_t open = entry.find('(');
  // An entry without a bracket counts as 43; otherwise the number right after the first bracket is
  // taken.
  if (open == std::string::npos) return 43;
  return int(LeadingInteger(entry.substr(open + 1)));
}

std::array<std::string, 2> SlipTextLines(const std::string& running) {
  std::vector<std::string> lines = SplitText(running, "\n");
  std::array<std::string, 2> shown;
  for (size_t i = 0; i < lines.size() && i < 2; ++i) shown[i] = TrimLineEnds(lines[i]);
  return shown;
}

// Writes a backslash and an "n", not a line break, so both lines stay within one profile line.
// SlipTextLines, by contrast, splits the running value at real line breaks.
std::string SlipTextValue(const std::string& line1, const std::string& line2) {
  return line1 + "\\n" + line2;
}

std::string ReceiptTemplateValue(const std::string& typed) {
  std::vector<std::string> lines = SplitText(typed, "\n");
  // A text that ends with a line break has no further line: taking the empty rest as one would
  // add an empty line every time the page is confirmed.
  if (lines.size() > 1 && TrimLineEnds(lines.back()).empty() && EndsWith(typed, "\n"))
    lines.pop_back();
  std::string value;
  for (const std::string& line : lines) value += TrimLineEnds(line) + "\\n";
  // The equals sign is stored as "¿", so "A=1" becomes "A¿1" followed by a backslash and "n".
  return ReplaceAll(std::move(value), "=", "\u00BF");
}

// The comma separates the parts, so a decimal comma in the fee has to become a point.
std::string DunningStageValue(const std::string& days, const std::string& fee,
                              const std::string& file) {
  return days + "," + ReplaceAll(fee, ",", ".") + "," + file;
}

// Code 0 is position 1, code 2 is position 2 and any other code position 0, which
// MailInterfaceCode writes back as 1.
int MailInterfaceRadio(int code) { return code == 0 ? 1 : code == 2 ? 2 : 0; }

int MailInterfaceCode(int radio) { return radio == 1 ? 0 : radio == 2 ? 2 : 1; }

std::array<int, 4> CopyDocumentSwitches(int value) {
  return {value & 1 ? 1 : 0, value & 2 ? 1 : 0, value & 4 ? 1 : 0, value & 8 ? 1 : 0};
}

// Reverses CopyDocumentSwitches for 0 to 15; higher bits are lost, so 23 comes back as 7.
int CopyDocumentValue(const std::array<int, 4>& s) {
  return (s[0] ? 1 : 0) + 2 * (s[1] ? 1 : 0) + 4 * (s[2] ? 1 : 0) + 8 * (s[3] ? 1 : 0);
}

std::string AppendColumn(const std::string& field, const std::string& column) {
  return field.empty() ? column : field + "," + column;
}

// Each part is cut to one byte, red lowest: 255, 128, 0 gives 33023.
unsigned ColorRef(int red, int green, int blue) {
  return unsigned(red & 0xFF) | unsigned(green & 0xFF) << 8 | unsigned(blue & 0xFF) << 16;
}

std::array<int, 3> ColorRefRgb(unsigned c) {
  return {int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)};
}

bool FontSizeNeedsWarning(int points) { return points > 12 || points < 10; }

// The tests for empty names matter: searching for an empty string succeeds in any text, so an
// unset partner would let every user name through.
bool LetterServiceUserAccepted(const std::string& user) {
  const ConfigValues& c = Config();
  return user.empty() ||
         (!c.BRIEFDIENSTPARTNER.empty() && user.find(c.BRIEFDIENSTPARTNER) != std::string::npos) ||
         (!c.BRIEFDIENSTTESTKONTO.empty() && user.find(c.BRIEFDIENSTTESTKONTO) != std::string::npos);
}

}  // namespace kalvo
