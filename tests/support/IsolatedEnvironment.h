#pragma once
// Points HOME, the XDG folders and TMPDIR of this test program, and of every program it starts,
// into a fresh folder, removed with this object: a run leaves nothing in the real HOME or the
// system's temporary folder. A program started with the folder already set (a test's second
// process) keeps it and leaves the removal to its starter.
#include <string>

namespace kalvo::test {

class IsolatedEnvironment {
 public:
  IsolatedEnvironment();
  ~IsolatedEnvironment();
  IsolatedEnvironment(const IsolatedEnvironment&) = delete;
  IsolatedEnvironment& operator=(const IsolatedEnvironment&) = delete;

 private:
  std::string root_;  // empty when inherited
};

}  // namespace kalvo::test
