#pragma once
// A stand-in for an outside program (xdg-email, the desktop opener): a shell script that writes
// the words it was started with, each ended by a zero byte, into a file.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class RecordingProgram {
 public:
  // Writes the script at path; its words go to path + ".words".
  explicit RecordingProgram(std::string path) : path_(std::move(path)), record_(path_ + ".words") {
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    WriteBytes(path_, "#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + record_ + ".tmp'\n"
                      "mv '" + record_ + ".tmp' '" + record_ + "'\n");
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  const std::string& Path() const { return path_; }
  bool Started() const { return std::filesystem::exists(record_); }
  // The words of the last start; waits a bounded time for the program to run.
  std::vector<std::string> Words(int waitMs = 10000) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!Started() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> words;
    std::string bytes = ReadFileBytes(record_).value_or("");
    size_t start = 0, end;
    while ((end = bytes.find('\0', start)) != std::string::npos) {
      words.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    return words;
  }

 private:
  std::string path_;
  std::string record_;
};

}  // namespace kalvo::test
