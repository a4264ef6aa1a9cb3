/*
 * Gets the published digest out of a text and computes a file's own; both come out as 64
 * lower-case hex digits, so they can be compared as plain strings.
 */
#include "updater/ArchiveChecksum.h"

#include <QCryptographicHash>
#include <QFile>
#include <cctype>

namespace kalvoupd {

std::optional<std::string> ParsePublishedChecksum(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  size_t end = start;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  std::string word = text.substr(start, end - start);
  // In sha256sum's line the file name follows the digest after a blank, so only the first word
  // counts; empty or blank text gives an empty word and ends here.
  if (word.size() != 64) return std::nullopt;
  for (char& c : word) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  return word;
}

std::optional<std::string> FileSha256(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&f)) return std::nullopt;
  return hash.result().toHex().toStdString();
}

}  // namespace kalvoupd
