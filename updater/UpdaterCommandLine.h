#pragma once
// The downloader's command line: the address and the target path, separated by the first blank.
#include <optional>
#include <string>
#include <vector>

namespace kalvoupd {

struct DownloadOrder {
  std::string address;
  std::string target;
};

// The program's words as one line, as the starter wrote it.
std::string JoinArguments(const std::vector<std::string>& words);

// An order when the line is longer than one character and holds a blank; otherwise the
// downloader is used by hand.
std::optional<DownloadOrder> SplitCommandLine(const std::string& line);

// What the words ask before anything else happens: "--help" and "--version" are answered on
// standard output, an option the program does not know is refused by name.
struct InformationRequest {
  std::string text;  // for standard output, or the refusal for standard error
  int exitCode = 0;
};
// nullopt when the words are an update's (or none): the downloader runs.
std::optional<InformationRequest> InformationAnswer(const std::vector<std::string>& words);

}  // namespace kalvoupd
