// The header column table against the header table the store creates: every column once, in the
// table's order, each stored the way its kind says and held by a member of the matching type.
#include <algorithm>
#include <map>

#include "documents/DocumentTable.h"
#include "documents/HeaderColumns.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "platform/FileLookup.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;

class HeaderColumnsTest : public StoreTest {};

// Column name -> declared type ("INTEGER", "NUMERIC(15,4)", "VARCHAR(255)") of protadr as the
// start data's script creates it.
std::vector<std::pair<std::string, std::string>> ScriptColumns() {
  // The first statement that creates protadr is taken, as its script has it. The body runs from
  // the first "(" to the last ")", so the brackets of types such as NUMERIC(15,4) stay inside it.
  for (const std::string& s : test::StartDataScript("dokumente.schema.sql")) {
    if (s.find("CREATE TABLE protadr") == std::string::npos) continue;
    std::string body = s.substr(s.find('(') + 1);
    body = body.substr(0, body.rfind(')'));
    std::vector<std::pair<std::string, std::string>> columns;
    std::string part;
    int depth = 0;
    // Line breaks become blanks, so the first two words are the column's name and its type; what
    // follows, such as NOT NULL, is dropped. A part with fewer than two words adds no column.
    auto take = [&] {
      std::vector<std::string> words = SplitText(Trim(ReplaceAll(part, "\n", " ")), " ");
      if (words.size() >= 2) columns.emplace_back(words[0], words[1]);
      part.clear();
    };
    for (char ch : body) {
      // A comma ends a column only outside brackets: in "EBETRAG NUMERIC(15,4), ORT ..." the comma
      // after 15 is met at depth 1 and stays in the type, the one after ")" at depth 0 ends the
      // part.
      depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
      if (ch == ',' && depth == 0) take();
      else part += ch;
    }
    // No comma follows the last column, so it is taken here.
    take();
    return columns;
  }
  return {};
}

// Amount compares the whole type: decimals of 4 fits "NUMERIC(15,4)" and nothing else. Text and
// NumberText both sit in a VARCHAR of some length; MemberFitsKind tells those two apart.
bool KindFitsType(const HeaderColumn& column, const std::string& type) {
  switch (column.kind) {
    case ColumnKind::Integer:
    case ColumnKind::Date: return type == "INTEGER";
    case ColumnKind::Amount: return type == "NUMERIC(15," + std::to_string(column.decimals) + ")";
    case ColumnKind::Text:
    case ColumnKind::NumberText: return StartsWith(type, "VARCHAR");
  }
  return false;
}

// A column the record has no member for holds monostate and passes with whatever kind it has.
// NumberText is text in the table but a double in the record.
bool MemberFitsKind(const HeaderColumn& column) {
  if (std::holds_alternative<std::monostate>(column.member)) return true;
  switch (column.kind) {
    case ColumnKind::Integer:
    case ColumnKind::Date: return std::holds_alternative<int DocumentRecord::*>(column.member);
    case ColumnKind::Amount:
    case ColumnKind::NumberText: return std::holds_alternative<double DocumentRecord::*>(column.member);
    case ColumnKind::Text: return std::holds_alternative<std::string DocumentRecord::*>(column.member);
  }
  return false;
}

TEST_P(HeaderColumnsTest, EveryStoredColumnOnceWithItsKind) {
  if (IsSkipped()) return;
  DataConnection db;
  ASSERT_TRUE(db.Open(DataArea::DocumentHeader)) << db.LastError();
  auto stmt = db.Query(SqlCommand("SELECT * FROM " + Config().ODBCPROTADRTABLE));
  ASSERT_TRUE(stmt) << db.LastError();
  std::vector<std::string> stored;
  // PostgreSQL folds unquoted names to lower case, so the names are raised before they are
  // compared.
  for (const auto& info : stmt->Columns()) stored.push_back(ToUpperLatin1(info.name));
  stmt.reset();

  std::vector<std::string> table;
  for (const HeaderColumn& column : HeaderColumns()) table.push_back(column.name);
  EXPECT_EQ(table, stored) << "the engine's column list";

  const auto script = ScriptColumns();
  // The loop below indexes both lists with i, so a difference in length has to end the test here.
  ASSERT_EQ(script.size(), HeaderColumns().size());
  for (size_t i = 0; i < script.size(); ++i) {
    const HeaderColumn& column = HeaderColumns()[i];
    EXPECT_EQ(column.name, script[i].first);
    EXPECT_TRUE(KindFitsType(column, script[i].second)) << column.name << " " << script[i].second;
    EXPECT_TRUE(MemberFitsKind(column)) << column.name;
    // Compares addresses, not names: of two entries with the same name, one would get the other's
    // address back and fail.
    EXPECT_EQ(FindHeaderColumn(column.name), &column);
  }
}

// Checks both directions: a selected name must be known and have a member to go to, and a column
// with a member must be selected at least once. seen[] gives 0 for a name the load leaves out.
TEST_P(HeaderColumnsTest, TheLoadSelectsOnlyColumnsTheRecordHolds) {
  if (IsSkipped()) return;
  std::map<std::string, int> seen;
  for (const char* name : kLoadHeaderColumns) {
    const HeaderColumn* column = FindHeaderColumn(name);
    ASSERT_NE(column, nullptr) << name;
    EXPECT_FALSE(std::holds_alternative<std::monostate>(column->member)) << name;
    ++seen[name];
  }
  for (const HeaderColumn& column : HeaderColumns())
    if (!std::holds_alternative<std::monostate>(column.member))
      EXPECT_GE(seen[column.name], 1) << column.name << " is held but never loaded";
}

INSTANTIATE_TEST_SUITE_P(Engines, HeaderColumnsTest,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
