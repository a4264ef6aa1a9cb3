#pragma once
// Shared test fixtures: a temporary folder per test, program-wide records reset, scripted
// prompter installed, clock and host fixed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessageBox.h"
#include "platform/Clock.h"

namespace kalvo::test {

// A fresh folder below the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }  // with trailing "/"
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

class KalvoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  ScriptedPrompter& Prompter() { return *prompter_; }
  TempDir& Dir() { return *dir_; }
  void FixClock(int date, int time);

 private:
  std::shared_ptr<ScriptedPrompter> prompter_;
  std::unique_ptr<TempDir> dir_;
  std::string oldCwd_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// A data folder the program can start in: DocData, kalvo.cfg and a one-line profile.
void WriteMinimalDataFolder(const std::string& folder);
// The TEXT column of the event-log tables in a data folder, oldest first.
std::vector<std::string> EventLogTexts(const std::string& dataFolder);
// Starts this test program again as a second process that runs only the (disabled) test named,
// with the extra environment; returns its pid. Everything is built before the fork: the child
// only executes.
int StartSecondProcess(const std::string& test, const std::vector<std::string>& extraEnv);
// Whether the file appears within about 30 seconds.
bool WaitForFile(const std::string& path);
// The program built beside the tests.
std::string ProgramPath(const std::string& name);
// What a profile reader may be handed that holds no profile: bytes of a fixed pseudo-random
// sequence with "=" and line ends among them, and a text as UTF-16 without its byte-order mark.
std::string NoiseWithLines(unsigned seed, size_t size);
std::string Utf16WithoutBom(const std::string& ascii);

}  // namespace kalvo::test
