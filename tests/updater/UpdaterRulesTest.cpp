/*
 * Checks the updater's pure rules, which need no network or files: splitting the command line,
 * accepting an address, deriving the checksum address, reading a published checksum and turning a
 * progress report into display text. Most tests walk a table of inputs and expected results, and
 * print the input or code when a row fails. An empty optional in a table means that the function
 * must give no value.
 */
#include <gtest/gtest.h>

#include "updater/ArchiveChecksum.h"
#include "updater/UpdaterCommandLine.h"
#include "updater/DownloadProgress.h"
#include "updater/UpdateAddress.h"

using namespace kalvoupd;

// Blanks after the first belong to the target, so paths may contain them. A lone blank gives no
// order, but two do: the first one separates, leaving an empty address and the target " ".
TEST(UpdaterCommandLine, SplitsAtTheFirstBlankOnlyWhenThereIsOne) {
  struct Case {
    std::string line;
    bool order;
    std::string address, target;
  } cases[] = {
      {"", false, "", ""},
      {" ", false, "", ""},
      {"x", false, "", ""},
      {"http://h/KALVO.ZIP", false, "", ""},
      {"a b", true, "a", "b"},
      {"http://h/u?DATUM=1&RES=2x3 /home/a b/kalvo/Update/KALVO.ZIP", true,
       "http://h/u?DATUM=1&RES=2x3", "/home/a b/kalvo/Update/KALVO.ZIP"},
      {"  ", true, "", " "},
  };
  for (const auto& c : cases) {
    auto order = SplitCommandLine(c.line);
    ASSERT_EQ(order.has_value(), c.order) << "'" << c.line << "'";
    if (!order) continue;
    EXPECT_EQ(order->address, c.address);
    EXPECT_EQ(order->target, c.target);
  }
  // Puts back the blank at which a shell cut the path in two; splitting the result gives the
  // target "/home/a b/KALVO.ZIP" again.
  EXPECT_EQ(JoinArguments({"http://h/u", "/home/a", "b/KALVO.ZIP"}), "http://h/u /home/a b/KALVO.ZIP");
}

TEST(UpdaterAddress, OnlyWebAddressesWithAHost) {
  struct Case {
    const char* address;
    bool accepted;
  } cases[] = {
      {"http://127.0.0.1:8080/KALVO.ZIP", true},
      {"https://updates.example.org/kalvo/KALVO.ZIP?DATUM=20240101120000&RES=1920x1080", true},
      {"HTTP://example.org/a", true},
      {"ftp://example.org/KALVO.ZIP", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://", false},
      {"http:///KALVO.ZIP", false},
      {"KALVO.ZIP", false},
      {"http://exa mple.org/a", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAcceptedAddress(c.address), c.accepted) << c.address;
}

// The suffix must follow the path: appended to the whole address it would end up in the query, as
// "RES=1x2.sha256".
TEST(UpdaterAddress, TheChecksumStandsBesideTheArchiveWithoutTheQuery) {
  EXPECT_EQ(ChecksumAddress("http://h/u/KALVO.ZIP?DATUM=20240101120000&RES=1x2"),
            "http://h/u/KALVO.ZIP.sha256");
  EXPECT_EQ(ChecksumAddress("http://h/KALVO.ZIP"), "http://h/KALVO.ZIP.sha256");
  EXPECT_EQ(ChecksumAddress("http://h/KALVO.ZIP#x"), "http://h/KALVO.ZIP.sha256");
}

TEST(UpdaterChecksum, ReadsTheHashOfAPublishedLine) {
  const std::string hash = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
  std::string upper = hash;
  // toupper is undefined for negative values other than EOF, hence the cast.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string text;
    // Upper-case input comes back in lower case. 63 or 65 digits are refused, not padded or cut,
    // and "g" replaces one digit so that the length stays right and only the character is wrong.
    std::optional<std::string> hash;
  } cases[] = {
      {hash, hash},
      {hash + "  KALVO.ZIP\n", hash},
      {"\r\n " + upper + " *KALVO.ZIP", hash},
      {hash.substr(1), std::nullopt},
      {hash + "0", std::nullopt},
      {"g" + hash.substr(1), std::nullopt},
      {"<html>not found</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePublishedChecksum(c.text), c.hash) << c.text;
}

TEST(UpdaterProgress, EachReportIsLoggedOrShownUnderTheBar) {
  struct Case {
    int code;
    uint64_t progress, max;
    std::string text;
    std::optional<std::string> log, count;
    // The bar counts in hundreds of bytes, rounded down: 710123 gives a maximum of 7101, 1024 a
    // position of 10, and 1 a position of 0. Only code 4 sets the maximum; 5, 6 and 9 just move
    // the position.
    std::optional<int> barMax, barPos;
  } cases[] = {
      {1, 0, 0, "127.0.0.1", "Finding resource...  127.0.0.1  0 of 0", {}, {}, {}},
      {11, 0, 0, "", "Sending request...    0 of 0", {}, {}, {}},
      {13, 0, 0, "application/zip", "MIME type available  application/zip  0 of 0", {}, {}, {}},
      {14, 0, 0, "/tmp/kalvoupd-ab12", {}, {}, {}, {}},
      {4, 1024, 710123, "u", {}, "  1024 of 710123 Bytes", 7101, 10},
      {5, 500000, 710123, "u", {}, "  500000 of 710123 Bytes", {}, 5000},
      {6, 710123, 710123, "u", {}, "  710123 of 710123 Bytes", {}, 7101},
      {9, 1, 2, "", {}, "  1 of 2 Bytes", {}, 0},
      {0, 0, 0, "x", "???  x  0 of 0", {}, {}, {}},
      {26, 0, 0, "x", "???  x  0 of 0", {}, {}, {}},
      {24, 0, 0, "", "Decoding...    0 of 0", {}, {}, {}},
  };
  for (const auto& c : cases) {
    // The struct takes the code after the two byte counts, unlike the table's rows.
    DownloadProgressInfo info{c.progress, c.max, c.code, c.text};
    ProgressDisplay d = DescribeProgress(&info);
    EXPECT_EQ(d.logLine, c.log) << c.code;
    EXPECT_EQ(d.byteCount, c.count) << c.code;
    EXPECT_EQ(d.barMaximum, c.barMax) << c.code;
    EXPECT_EQ(d.barPosition, c.barPos) << c.code;
  }
  EXPECT_EQ(DescribeProgress(nullptr).logLine, "Canceled.");
  EXPECT_EQ(StatusName(22), "Verfied MIME type available");
}
