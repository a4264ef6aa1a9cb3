/*
 * Decides from the program's words whether to answer at once or to download. InformationAnswer
 * checks the separate words first and gives a text with its exit code, or nothing when the
 * downloader should run. After that JoinArguments makes one line of the words and SplitCommandLine
 * cuts it into address and target.
 */
#include "updater/UpdaterCommandLine.h"

namespace kalvoupd {

std::string JoinArguments(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& w : words) {
    if (!line.empty()) line += ' ';
    line += w;
  }
  return line;
}

std::optional<DownloadOrder> SplitCommandLine(const std::string& line) {
  if (line.size() <= 1) return std::nullopt;
  // Only the first blank separates, so a target path may hold blanks itself: "a b c" gives address
  // "a" and target "b c".
  size_t blank = line.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  return DownloadOrder{line.substr(0, blank), line.substr(blank + 1)};
}

std::optional<InformationRequest> InformationAnswer(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == "--version")
      return InformationRequest{"kalvoupd ('Kalvento' Update-Download) Version 1.0\n"};
    if (w == "--help")
      return InformationRequest{
          "Aufruf: kalvoupd [ADRESSE ZIEL]\n"
          "Lädt ein Update von Kalvento und spielt es ein.\n"
          "\n"
          "  ADRESSE ZIEL  die http- oder https-Adresse des Update-Archivs und die Datei, in\n"
          "                die es geladen wird (KALVO.ZIP im Update-Ordner); ein laufendes\n"
          "                kalvo wird zuerst gebeten, sich zu beenden. Endet mit 0, wenn das\n"
          "                Update eingespielt wurde, sonst mit 1.\n"
          "  ohne Wörter   öffnet das Fenster zum Laden einer Datei von Hand\n"
          "  --help        diese Hilfe zeigen\n"
          "  --version     die Version zeigen\n"};
  }
  // The address comes first; a word before it that begins with "-", and any word with "--",
  // is an option.
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A single "-" counts only at the start of the first word and only with more behind it; "-x"
    // as a later word passes as part of the target.
    if ((i == 0 && w.size() > 1 && w[0] == '-') || w.rfind("--", 0) == 0)
      return InformationRequest{
          "kalvoupd: unbekannte Option '" + w + "' (kalvoupd --help zeigt die Aufrufe)\n", 2};
  }
  return std::nullopt;
}

}  // namespace kalvoupd
