// Which INSERT texts may be written for many rows, and how: only a text ending in VALUES and a
// list of plain markers, so each row binds exactly its own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/RowInserts.h"

namespace kalvo {
namespace {

struct ShapeCase {
  const char* text;
  size_t markers;  // 0: not a row insert
};

TEST(RowInserts, OnlyAPlainListOfMarkersAfterValuesIsTaken) {
  const ShapeCase cases[] = {
      {"INSERT INTO protpr (ADRID, KURZBEZ) values  (?, ?)", 2},
      {"insert into t (a) VALUES (?)", 1},
      {"  INSERT INTO t (a, b, c) VALUES(?,?, ?)  ", 3},
      {"INSERT INTO t (a, b) VALUES (?, 1)", 0},
      {"INSERT INTO t (a, b) VALUES (?, ?), (?, ?)", 0},
      {"INSERT INTO t (a, b) VALUES (?, ?,)", 0},
      {"INSERT INTO t (a, b) VALUES (, ?)", 0},
      {"INSERT INTO t (a) VALUES ()", 0},
      {"INSERT INTO t (a) SELECT MAX(?)", 0},
      {"INSERT INTO t (a) myvalues (?)", 0},
      {"UPDATE t SET a = ? WHERE b IN (?)", 0},
      {"INSERTED (?)", 0},
      {"", 0},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(FindRowInsert(c.text).markers, c.markers) << c.text;
}

TEST(RowInserts, TheListComesOncePerRow) {
  const std::string text = "INSERT INTO t (a, b) values  (?, ?) ";
  const RowInsertShape shape = FindRowInsert(text);
  ASSERT_EQ(shape.markers, 2u);
  EXPECT_EQ(RowsInsertText(text, shape, 1), "INSERT INTO t (a, b) values  (?, ?)");
  EXPECT_EQ(RowsInsertText(text, shape, 3), "INSERT INTO t (a, b) values  (?, ?), (?, ?), (?, ?)");
}

// The rows left go out in full statements, then in a few of falling powers of two, so that a
// connection keeps few statement texts whatever the count.
TEST(RowInserts, RowsSplitIntoFullStatementsThenPowersOfTwo) {
  struct Case {
    size_t left, most;
    std::vector<size_t> statements;
  };
  const Case cases[] = {{1000, 124, {124, 124, 124, 124, 124, 124, 124, 124, 8}},
                        {300, 124, {124, 124, 32, 16, 4}},
                        {124, 124, {124}},
                        {7, 124, {4, 2, 1}},
                        {5, 1, {1, 1, 1, 1, 1}},
                        {3, 0, {1, 1, 1}}};
  for (const Case& c : cases) {
    std::vector<size_t> statements;
    for (size_t left = c.left; left > 0 && statements.size() < 2 * c.left;) {
      const size_t rows = RowsOfNextInsert(left, c.most);
      statements.push_back(rows);
      left -= std::min(rows, left);
    }
    EXPECT_EQ(statements, c.statements) << c.left << " rows, at most " << c.most;
  }
}

}  // namespace
}  // namespace kalvo
