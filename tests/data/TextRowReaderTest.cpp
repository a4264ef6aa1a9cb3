// Rows read in blocks of bound buffers give exactly the texts that reading value by value gives:
// NULLs, empty texts, texts longer than their buffer (also cut inside a letter), numbers, dates
// and umlauts, across the ends of blocks.
#include <memory>
#include <optional>

#include "data/DataConnection.h"
#include "data/DataTestSupport.h"
#include "data/odbc/TextRowReader.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Row = std::vector<std::optional<std::string>>;

std::string Repeat(const std::string& piece, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// One row of values as SQL literals, and the texts they read back as on every engine (nullopt:
// NULL; a column left out of the expectation is compared with the value-by-value read only).
struct Case {
  std::vector<std::string> literals;  // short, longtext, memo, i, big, n, d, dt
  Row expected;
};

const std::string kCut255 = Repeat("x", 255);
const std::string kCut256 = Repeat("y", 256);
const std::string kUmlauts300 = "a" + Repeat("ä", 150);  // 301 bytes: a letter cut at byte 256
const std::string kLong5000 = Repeat("Grüße aus Wien. ", 250);

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {{"'abc'", "'Hauptstraße 1'", "'Bäckerei Größwang €'", "0", "0", "1.5", "0.1", "'2026-03-14'"},
       {"abc", "Hauptstraße 1", "Bäckerei Größwang €", "0", "0", std::nullopt, std::nullopt,
        std::nullopt}},
      {{"''", "''", "''", "-1", "-9007199254740993", "-0.25", "-0.0", "'2026-12-31'"},
       {"", "", "", "-1", "-9007199254740993", std::nullopt, std::nullopt, std::nullopt}},
      {{"NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt}},
      {{"'Größe'", Quoted(kCut255), Quoted(kCut256), "2147483647", "9007199254740993",
        "123456789.12", "1e20", "'2026-02-28'"},
       {"Größe", kCut255, kCut256, "2147483647", "9007199254740993", std::nullopt, std::nullopt,
        std::nullopt}},
      {{"'äöüÄÖÜßäöüÄÖÜßäöüÄÖÜ'", Quoted(kUmlauts300), Quoted(kLong5000), "20260314", "202600000001", "0",
        "123456789.125", "'2026-03-01'"},
       {"äöüÄÖÜßäöüÄÖÜßäöüÄÖÜ", kUmlauts300, kLong5000, "20260314", "202600000001", std::nullopt, std::nullopt,
        std::nullopt}},
      {{Quoted(Repeat("z", 20)), Quoted(kLong5000), "'x'", "7", "7", "100", "-1.5e-300",
        "'2026-01-01'"},
       {Repeat("z", 20), kLong5000, "x", "7", "7", std::nullopt, std::nullopt, std::nullopt}},
  };
  return cases;
}

constexpr int kRows = 300;  // more than a block of every size below

class TextRowReading : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    // Twenty letters of the short column may take more bytes than its buffer holds.
    Run({"CREATE TABLE t (k INTEGER, short VARCHAR(20), longtext VARCHAR(4000), memo TEXT, "
         "i INTEGER, big BIGINT, n NUMERIC(15,2), d DOUBLE PRECISION, dt DATE)"});
    std::string insert = "INSERT INTO t VALUES ";
    for (int k = 0; k < kRows; ++k) {
      const Case& c = CaseOf(k);
      insert += (k ? ", (" : "(") + std::to_string(k);
      for (const auto& literal : c.literals) insert += ", " + literal;
      insert += ")";
    }
    Run({insert});
  }
  void TearDown() override {
    db_.Close();
    DataTest::TearDown();
  }
  static const Case& CaseOf(int k) {
    return Cases()[static_cast<size_t>(k) % Cases().size()];
  }
  static constexpr const char* kSelect =
      "SELECT k, short, longtext, memo, i, big, n, d, dt FROM t ORDER BY k";

  // The statement on a connection of the data layer, as the store's queries run.
  std::unique_ptr<odbc::Statement> Select(const std::string& sql) {
    db_.Close();
    EXPECT_TRUE(db_.OpenConnectString(ConnectString(), false));
    auto stmt = db_.Query(SqlCommand(sql));
    EXPECT_TRUE(stmt) << db_.LastError();
    return stmt;
  }

  // Every row as value-by-value reading gives it.
  std::vector<Row> ReadValueByValue() {
    auto stmt = Select(kSelect);
    std::vector<Row> rows;
    if (!stmt) return rows;
    const int n = stmt->ColumnCount();
    while (stmt->Fetch()) {
      rows.emplace_back();
      for (int c = 0; c < n; ++c) rows.back().push_back(stmt->GetText(c));
    }
    EXPECT_FALSE(stmt->Failed()) << stmt->LastError();
    return rows;
  }

  std::vector<Row> ReadWithReader(int maxBlockRows, int& blockRows) {
    auto stmt = Select(kSelect);
    std::vector<Row> rows;
    if (!stmt) return rows;
    const int n = stmt->ColumnCount();
    odbc::TextRowReader reader(*stmt, n, maxBlockRows);
    blockRows = reader.BlockRows();
    while (reader.Next()) {
      rows.emplace_back();
      for (int c = 0; c < n; ++c) {
        if (reader.IsNull(c)) {
          EXPECT_TRUE(reader.Value(c).empty());
          rows.back().push_back(std::nullopt);
        } else {
          rows.back().push_back(std::string(reader.Value(c)));
        }
      }
    }
    EXPECT_FALSE(stmt->Failed()) << stmt->LastError();
    return rows;
  }

  DataConnection db_;
};

TEST_P(TextRowReading, BlocksGiveTheTextsOfValueByValueReading) {
  const std::vector<Row> reference = ReadValueByValue();
  ASSERT_EQ(reference.size(), size_t(kRows));
  for (int k = 0; k < kRows; ++k) {
    const Row& row = reference[size_t(k)];
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0], std::to_string(k));
    const Row& expected = CaseOf(k).expected;
    for (size_t c = 0; c < expected.size(); ++c)
      if (expected[c] || CaseOf(k).literals[c] == "NULL") EXPECT_EQ(row[c + 1], expected[c]) << k << "/" << c;
  }
  for (int maxBlockRows : {0, 1, 3, 64, odbc::TextRowReader::kMaxBlockRows}) {
    SCOPED_TRACE("maxBlockRows " + std::to_string(maxBlockRows));
    int blockRows = -1;
    const std::vector<Row> rows = ReadWithReader(maxBlockRows, blockRows);
    // The PostgreSQL driver reads a bound value again inside a block, the file driver only
    // row by row: both ways are what the program uses.
    if (maxBlockRows == 0) EXPECT_EQ(blockRows, 0);
    else if (IsPg()) EXPECT_EQ(blockRows > 1, maxBlockRows > 1);
    else EXPECT_EQ(blockRows, 1);
    ASSERT_EQ(rows.size(), reference.size());
    for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], reference[k]) << "row " << k;
  }
}

// Fewer columns than the result has: the rest are not read, the read ones are right.
TEST_P(TextRowReading, ReadsTheFirstColumnsOnly) {
  auto stmt = Select(kSelect);
  ASSERT_TRUE(stmt);
  odbc::TextRowReader reader(*stmt, 3);
  int k = 0;
  for (; reader.Next(); ++k) {
    EXPECT_EQ(reader.Value(0), std::to_string(k));
    const auto& longtext = CaseOf(k).expected[1];
    EXPECT_EQ(reader.Value(2), longtext.value_or(""));
  }
  EXPECT_EQ(k, kRows);
  EXPECT_FALSE(stmt->Failed());
}

TEST_P(TextRowReading, AnEmptyResultHasNoRows) {
  auto stmt = Select("SELECT k, memo FROM t WHERE k < 0");
  ASSERT_TRUE(stmt);
  odbc::TextRowReader reader(*stmt, 2);
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(stmt->Failed());
}

INSTANTIATE_TEST_SUITE_P(Engines, TextRowReading, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
