/*
 * Checks the SQL log from both ends: the exact bytes that WriteSqlLog and WriteSqlLogResult
 * append, and the trimming that keeps the file small. The fixture fixes the clock, points the log
 * path into the test's own folder and switches logging on, so that each test can compare the whole
 * file with a literal. The log setting and the path are shared state that writers and trimmers
 * both consult, and turning either off must leave the disk untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/log/SqlLog.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ReadBytes;
using kalvo::test::WriteBytes;

class SqlLogTest : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // The time is a plain number HHMMSS, so 90507 is 09:05:07 in the expected header.
    FixClock(20260314, 90507);
    Paths().sqlLogPath = Dir().File("QZSQLLOGbuero.TXT");
    Config().KALVOSQLLOGFILE = 1;
  }
  std::string Log() { return ReadBytes(Paths().sqlLogPath); }
};

TEST_F(SqlLogTest, EntriesAreByteExact) {
  // The last argument asks for an empty line after the statement: 1 gives two line ends here, 0 in
  // the next call gives one.
  WriteSqlLog("SELECT * FROM protadr WHERE NAME1='Müller'", 0, 1);
  WriteSqlLog("UPDATE protadr SET BEZAHLT=1", 0, 0);
  WriteSqlLog("DELETE FROM protpr", 1, 1);  // mode 1 never has the empty line
  // With an empty text the mode carries a result, shifted up by 2: 2, 1 and 0 are logged as RET:0,
  // RET:-1 and RET:-2, without the dated header.
  WriteSqlLog("", 0 + 2, 0);
  WriteSqlLog("", -1 + 2, 0);  // the failure codes, as callers pass them
  WriteSqlLog("", -2 + 2, 0);
  WriteSqlLogResult(-1);
  WriteSqlLogResult(17);
  WriteSqlLog("ALTER TABLE x\r\nADD COLUMN STAFFEL VARCHAR(40)", 0, 1);
  // The log is a single-byte file: ä is E4 and ü is FC, although the sources pass UTF-8.
  const std::string header = "#---14. M\xE4rz 2026 09:05:07\r\n";
  EXPECT_EQ(Log(), header + "SELECT * FROM protadr WHERE NAME1='M\xFCller'\r\n\r\n" +  //
                       header + "UPDATE protadr SET BEZAHLT=1\r\n" +                   //
                       header + "DELETE FROM protpr\r\n" +                             //
                       "#---RET:0\r\n\r\n#---RET:-1\r\n\r\n#---RET:-2\r\n\r\n" +       //
                       "#---RET:-1\r\n\r\n#---RET:17\r\n\r\n" +                        //
                       header + "ALTER TABLE x\r\nADD COLUMN STAFFEL VARCHAR(40)\r\n\r\n");
}

TEST_F(SqlLogTest, NothingIsWrittenWhileTheLogIsOff) {
  Config().KALVOSQLLOGFILE = 0;
  WriteSqlLog("SELECT 1", 0, 1);
  WriteSqlLogResult(0);
  EXPECT_FALSE(std::filesystem::exists(Paths().sqlLogPath));
  Config().KALVOSQLLOGFILE = 1;
  Paths().sqlLogPath.clear();
  WriteSqlLog("SELECT 1", 0, 1);
  EXPECT_EQ(TrimSqlLogFile(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(Dir().Path()));
}

TEST_F(SqlLogTest, StartUpCutsALargeLogToItsLastThousandLines) {
  // lineCount lines of which the first `longer` are one byte longer, making `size` bytes in all.
  auto make = [](int lineCount, size_t size) {
    // For 1500 lines and 20001 bytes: 20001 / 1500 = 13, less 2 for the line end gives base 11,
    // and the remainder of 501 lines get one more byte.
    size_t base = size / lineCount - 2, longer = size % lineCount;
    std::string text;
    for (int i = 0; i < lineCount; ++i) {
      std::string line = "L" + std::to_string(i);
      line.resize(base + (size_t(i) < longer ? 1 : 0), '.');
      text += line + "\r\n";
    }
    return text;
  };
  struct Case {
    int lines;
    size_t size;
    // 1 means the file was cut, which takes both more than 20000 bytes and enough lines: 900 lines
    // or exactly 20000 bytes leave it as it was.
    int result;
  } cases[] = {{1500, 20001, 1}, {900, 20001, 0}, {1500, 20000, 0}};
  for (const auto& c : cases) {
    std::string before = make(c.lines, c.size);
    ASSERT_EQ(before.size(), c.size);
    WriteBytes(Paths().sqlLogPath, before);
    EXPECT_EQ(TrimSqlLogAtStartup(), c.result) << c.lines << " " << c.size;
    if (c.result == 0) {
      EXPECT_EQ(Log(), before);
      continue;
    }
    std::string after = Log();
    // Of lines L0 to L1499 the last thousand begin with L500.
    EXPECT_EQ(after, before.substr(before.find("L500.")));
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1000);
  }
  // The cut file replaced the old one in one step: nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir().Path()),
                          std::filesystem::directory_iterator()),
            1);
  Config().KALVOSQLLOGFILE = 0;
  WriteBytes(Paths().sqlLogPath, make(1500, 20001));
  EXPECT_EQ(TrimSqlLogAtStartup(), 0);
}
