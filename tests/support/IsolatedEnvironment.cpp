/*
 * Makes one temporary root with the folders of a user's home below it, points the environment at
 * them, and deletes the root at the end. Programs started later inherit the variables, and
 * KALVO_TEST_ROOT tells them not to make a root of their own.
 */
#include "support/IsolatedEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace kalvo::test {

IsolatedEnvironment::IsolatedEnvironment() {
  // Leaves root_ empty, by which the destructor knows that the folder is not its own to remove.
  if (const char* inherited = std::getenv("KALVO_TEST_ROOT"); inherited && *inherited) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kalvo-tests-XXXXXX";
  // mkdtemp writes the final name over the six X, so it needs the string's own buffer.
  if (!::mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    std::abort();  // a test run must not fall back to the real HOME
  }
  root_ = tmpl;
  const std::pair<const char*, std::string> folders[] = {
      {"HOME", root_ + "/home"},
      {"XDG_CONFIG_HOME", root_ + "/home/.config"},
      {"XDG_DATA_HOME", root_ + "/home/.local/share"},
      {"XDG_STATE_HOME", root_ + "/home/.local/state"},
      {"XDG_CACHE_HOME", root_ + "/home/.cache"},
      {"XDG_RUNTIME_DIR", root_ + "/run"},
      {"TMPDIR", root_ + "/tmp"},
  };
  for (const auto& [name, path] : folders) {
    std::filesystem::create_directories(path);
    ::setenv(name, path.c_str(), 1);
  }
  // Qt refuses a runtime folder others may enter.
  std::filesystem::permissions(root_ + "/run", std::filesystem::perms::owner_all);
  ::setenv("KALVO_TEST_ROOT", root_.c_str(), 1);
}

IsolatedEnvironment::~IsolatedEnvironment() {
  // The variable only has to exist; even an empty value keeps the files.
  if (root_.empty() || std::getenv("KALVO_KEEP_TEST_FILES")) return;
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

}  // namespace kalvo::test
