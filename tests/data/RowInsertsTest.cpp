// Which INSERT texts may be written for many rows, and how: only a text ending in VALUES and a
// list of plain markers, so each row binds exactly its own values.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kalvo
