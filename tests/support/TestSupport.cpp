/*
 * Gives tests a folder of their own, a known program state and small tools for files, event logs
 * and a second process. The fixture resets the globals before and after each test and puts a
 * scripted prompter in place, so that no test sees what another left behind. The file functions
 * work on raw bytes, since the data files are not UTF-8.
 */
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/Globals.h"
#include "core/dbase/DbfTable.h"

namespace kalvo::test {

TempDir::TempDir() {
  // mkdtemp writes the chosen name over the X's, so it needs a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "kalvo-test-XXXXXX").string();
  char* p = ::mkdtemp(tmpl.data());
  path_ = std::string(p ? p : "/tmp") + "/";
}

TempDir::~TempDir() {
  // KALVO_KEEP_TEST_FILES keeps what a test wrote, to look at its PDFs and files by hand.
  if (std::getenv("KALVO_KEEP_TEST_FILES")) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void KalvoTest::SetUp() {
  ResetAllGlobals();
  prompter_ = std::make_shared<ScriptedPrompter>();
  SetPrompter(prompter_);
  dir_ = std::make_unique<TempDir>();
  char buf[4096];
  oldCwd_ = ::getcwd(buf, sizeof buf) ? buf : "/";
}

void KalvoTest::TearDown() {
  // Leaves the test's folder before dir_.reset() removes it.
  if (::chdir(oldCwd_.c_str()) != 0) {
  }
  Clock::SetFixed(std::nullopt);
  Host::SetForTest(std::nullopt);
  SetPrompter(nullptr);
  dir_.reset();
  ResetAllGlobals();
}

void KalvoTest::FixClock(int date, int time) {
  // Takes the digits apart: 20260314 and 90507 become 14 March 2026, 09:05:07.
  Clock::SetFixed(LocalDateTime{date / 10000, date / 100 % 100, date % 100, time / 10000,
                                time / 100 % 100, time % 100});
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void WriteMinimalDataFolder(const std::string& folder) {
  std::filesystem::create_directories(folder + "DocData");
  WriteBytes(folder + "kalvo.cfg", "Standard=standard.cfg\r\n");
  // The literal is split after \xDF because the following "e" would be read as a further hex
  // digit.
  WriteBytes(folder + "standard.cfg", "ABSTEXTZEILE=Test GmbH, Hauptstra\xDF" "e 1, 1010 Wien\r\n");
}

std::vector<std::string> EventLogTexts(const std::string& dataFolder) {
  std::vector<std::string> texts;
  for (const auto& e : std::filesystem::directory_iterator(dataFolder)) {
    std::string name = e.path().filename().string();
    if (name.size() < 4 || name.substr(name.size() - 4) != ".xxd") continue;
    DbfTable t;
    if (!t.Open(e.path().string())) continue;
    int field = t.FieldIndex("TEXT");
    // Records count from 1, so the last one is RecordCount() itself.
    for (long r = 1; r <= t.RecordCount(); ++r) {
      t.Go(r);
      std::string s = t.FieldText(field);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      texts.push_back(s);
    }
  }
  return texts;
}

int StartSecondProcess(const std::string& test, const std::vector<std::string>& extraEnv) {
  // The extra entries come first, so a lookup that stops at the first match finds them before an
  // inherited entry of the same name.
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  // These pointers lead into the strings of env, which must not change from here on.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=" + test;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {const_cast<char*>("second"), filter.data(), disabled.data(), nullptr};
  pid_t child = ::fork();
  if (child == 0) {
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(127);
  }
  return child;
}

bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 600; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string ProgramPath(const std::string& name) {
  return std::string(KALVO_BINARY_DIR_FOR_SUPPORT) + "/bin/" + name;
}

std::string NoiseWithLines(unsigned seed, size_t size) {
  std::string bytes;
  unsigned state = seed;
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += char(state >> 16);
  }
  // Overwrites every 61st byte, starting with a line end: 0 is a line end, 61 is "=", 122 a line
  // end again.
  for (size_t i = 0; i < size; i += 61) bytes[i] = (i / 61) % 2 ? '=' : '\n';
  return bytes;
}

std::string Utf16WithoutBom(const std::string& ascii) {
  std::string bytes;
  // Low byte first: "A" becomes 41 00.
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

}  // namespace kalvo::test
