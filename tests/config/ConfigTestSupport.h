#pragma once
// Profiles written as Windows-1252 bytes into a data folder of their own, and the dumps that the
// golden files compare.
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "support/StandInServices.h"

namespace kalvo::test {

class ConfigTest : public KalvoTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the bytes as they stand (callers write Windows-1252) and returns the path.
  std::string WriteProfile(const std::string& name, const std::string& bytes);
  // Messages shown so far.
  std::vector<std::string> Messages();
  std::vector<std::string> logEntries;  // event-log texts
  kalvo::test::StandInServices services;  // installed for the test
};

// "KEY=value" for every configuration value, line ends shown as \r and \n, the data folder as
// "<DATA>/".
std::vector<std::string> DumpConfig();
std::vector<std::string> DumpLayout();
std::vector<std::string> ReadGolden(const std::string& name);
// One line per difference, empty when equal.
std::string DiffLines(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual);

}  // namespace kalvo::test
