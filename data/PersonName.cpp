#include "data/PersonName.h"

#include <vector>

#include "core/TextHelpers.h"

namespace kalvo {
namespace {

// The text without its first n characters (UTF-8 sequences count as one character, as the
// Windows-1252 letters of the typed line did).
std::string DropCharacters(const std::string& text, size_t n) {
  size_t i = 0;
  while (n > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return text.substr(i);
}

}  // namespace

int SplitPersonName(std::string& line, std::string& salutation, std::string& title,
                    std::string& firstNames, std::string& lastName) {
  std::string firstWord = line.substr(0, line.find(' '));
  salutation.clear();
  title.clear();
  firstNames.clear();
  lastName.clear();
  // A later hit replaces an earlier one; cutting "Herrn" out leaves nothing for "Herr".
  for (const char* word : {"Herrn", "Herr", "Frau", "Fam.", "Abt."}) {
    size_t p = firstWord.find(word);
    if (p == std::string::npos) continue;
    firstWord.erase(p, std::string(word).size());
    salutation = word;
  }
  size_t saluteLength = salutation == "Herrn" ? 5 : 4;
  if (salutation.empty()) line = "Frau " + line;

  std::string rest;
  size_t open = line.find('(');
  size_t close = open == std::string::npos ? std::string::npos : line.find(')', open + 1);
  if (close != std::string::npos && close > open + 1) {
    title = line.substr(open + 1, close - open - 1);
    rest = line.substr(line.find(')') + 1);
  } else {
    rest = DropCharacters(line, saluteLength + 1);
  }

  std::vector<std::string> pieces;
  for (auto& piece : SplitText(Trim(rest), " "))
    if (!piece.empty()) pieces.push_back(std::move(piece));
  if (pieces.empty()) return 0;
  lastName = pieces.back();
  pieces.pop_back();
  for (const auto& piece : pieces) firstNames += (firstNames.empty() ? "" : " ") + piece;
  return 0;
}

}  // namespace kalvo
