#pragma once
// Small text helpers: splitting, padding, alignment words, SQL quoting, list row colours.
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

// Removes every trailing occurrence of c; returns the new length.
size_t TrimTrailingChar(char c, std::string& text);
// Appends c until the text has n characters (bytes of the UTF-8 text counted as characters of
// the Windows-1252 form).
void PadWithChar(std::string& text, char c, size_t n);
// Cuts at every occurrence of the delimiter text; at least one piece.
size_t SplitText(std::string_view text, std::string_view delimiter,
                 std::vector<std::string>& pieces, bool trim = false);
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter,
                                   bool trim = false);
// Text after the first marker: 1 and the rest, or 0 and the whole text.
int TextAfterMarker(std::string_view text, char marker, std::string& out);
// "center"/"CENTER" 128, "right"/"RIGHT" 64, anything else 32.
int ParseAlignment(std::string_view text);
// Alternating list row background (Windows colour 0x00BBGGRR).
unsigned NextListRowColour();

std::string Trim(std::string_view text);
std::string DoubleSqlQuotes(std::string_view text);
std::string SqlQuoted(std::string_view text);
// 0 for the ODBC numeric types (2..8, -7..-5), else 1.
int SqlTypeNeedsQuotes(int sqlType);
// Replaces every occurrence of from with to.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// The digits of a text, in order.
std::string KeepDigits(std::string_view text);
// The hexadecimal digits of a text, lower-cased ("00:1A:2b" -> "001a2b").
std::string ToLowerHex(std::string_view text);

}  // namespace kalvo
