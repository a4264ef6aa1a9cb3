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
  size_t blank = line.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  return DownloadOrder{line.substr(0, blank), line.substr(blank + 1)};
}

}  // namespace kalvoupd
