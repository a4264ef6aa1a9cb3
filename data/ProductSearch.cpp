/*
 * Runs one product search: clears the shared result lists, builds and executes a single SELECT,
 * and feeds each fetched row through the field mapping into those lists. The lists, the column
 * index and the record values are reached through accessor functions, so every search replaces
 * what the last one left there. For each row TakeProductRow runs before BuildProductListLines, and
 * the optional row check comes after both. Most failures return early with an Outcome, but an
 * error while fetching is reported together with the rows already read.
 */
#include "data/ProductSearch.h"

#include <cstdio>

#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CommaParts.h"
#include "data/DataConnection.h"
#include "data/FieldMapping.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/SearchValue.h"
#include "data/SqlStatementLog.h"
#include "data/TableFields.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The row check gets pointers to the live lists, not copies, and tells them apart by position
// alone. Changing this order changes what every check sees.
std::array<std::vector<std::string>*, 7> ResultListPointers() {
  ProductResultLists& r = ProductResultColumns();
  return {&r[ProductResult::ID],      &r[ProductResult::STUECK], &r[ProductResult::STAFFEL],
          &r[ProductResult::KURZBEZ], &r[ProductResult::BEZ],    &r[ProductResult::MWST],
          &r[ProductResult::PREIS]};
}

// Counts the entries in the result list, not the rows fetched, so the number reflects whatever the
// row check did to the lists.
void LogSearch(const ProductSearchTerms& terms) {
  LogToEventLog(0, "Produktsuche nach: '" + terms.number + "', '" + terms.description +
                       "'. Gefunden: " +
                       std::to_string(ProductResultColumns()[ProductResult::KURZBEZ].size()));
}

}  // namespace

bool ProductNumbersUnique() { return Config().PRODUKTNREINDEUTIG == 0; }

ProductSearchResult SearchProducts(const ProductSearchTerms& terms) {
  const ConfigValues& c = Config();
  // Cleared before connecting, so a data source that cannot be opened does not leave the previous
  // search's rows on show.
  ProductTableColumns().clear();
  ProductTableColumnTypes().clear();
  ClearProductResultLists();

  DataConnection db;
  if (!db.Open(DataArea::Product)) {
    LogSearch(terms);
    return {0, Outcome::Failed(FailureKind::Unreachable, db.LastError())};
  }
  // 0 stands for "no ID filter": an empty filter and one that reads as 0 both let the terms apply.
  const long long id = terms.idFilter.empty() ? 0 : LeadingInteger(terms.idFilter);

  // The condition, unless the ID filter replaces it. A term whose configured column list is
  // empty empties the whole condition.
  SqlCommand condition;
  if (!terms.number.empty()) {
    std::string column = FirstCommaPart(c.ODBCPRKURZBEZ);
    if (!column.empty() && ProductNumbersUnique()) {
      condition.Sql(" WHERE " + column + " =");
      // With an ID the condition is never sent, so the column type is not looked up and 0 is
      // passed instead.
      AppendComparedValue(condition, terms.number,
                          id == 0 ? DescribeColumnType(db, c.ODBCPRTABLE, column) : 0);
    } else if (!column.empty()) {
      // Exact unless the user typed wildcards; a number column compared as its text.
      const int type = id == 0 ? DescribeColumnType(db, c.ODBCPRTABLE, column) : 0;
      condition.Sql(" WHERE " + LikeComparedColumn(column, type) + " " + db.LikeOperator() + " ")
          .Text(terms.number);
    }
  }
  if (!terms.description.empty() && !terms.lastNumber) {
    std::vector<std::string> columns = SplitText(c.ODBCPRBEZ, ",", true);
    // Empty entries go, so that a list like "A,,B" does not produce a comparison without a column.
    std::erase(columns, std::string());
    if (columns.empty()) {
      condition = SqlCommand();
    } else {
      condition.Sql(condition.Empty() ? " WHERE " : " AND ");
      // Without a number term, the columns "A,B" and the term "%abc%" give WHERE A LIKE '%abc%' OR
      // B LIKE '%abc%', with the operator the connection names. Columns after the third are not
      // searched.
      for (size_t i = 0; i < columns.size() && i < 3; ++i) {
        if (i) condition.Sql(" OR ");
        condition.Sql(columns[i] + " " + db.LikeOperator() + " ").Text(terms.description);
      }
    }
  }

  SqlCommand sql("SELECT " + std::string(terms.lastNumber ? db.FirstRowsPrefix(1) : "") +
                 "* FROM " + c.ODBCPRTABLE);
  if (!condition.Empty() && id == 0) sql.Append(condition);
  if (!terms.lastNumber) {
    // No sorting with an ID: its WHERE is appended last and could not follow an ORDER BY.
    if (!c.ODBCPRSORT.empty() && id == 0) sql.Sql(" ORDER BY " + c.ODBCPRSORT);
  } else if (!c.ODBCPRKURZBEZ.empty()) {
    // The limit to one row stands either in front of the column list or here at the end, depending
    // on the database. Descending order makes that row the highest number.
    sql.Sql(" ORDER BY " + c.ODBCPRKURZBEZ + " DESC " + (db.UsesTopForm() ? "" : " LIMIT 1 "));
  }
  // Only the parsed integer is written into the statement, not the filter text.
  if (id != 0) sql.Sql(" WHERE " + c.ODBCPRID + "=" + std::to_string(id));

  auto stmt = db.Query(sql);
  if (!stmt) {
    std::string text = StatementErrorText(db.LastError(), sql.Logged());
    LogToEventLog(0, text);
    LogSqlStatement(sql.Logged());
    LogSqlResult(-1);
    LogSearch(terms);
    return {0, Outcome::Failed(FailureKind::Statement, std::move(text))};
  }
  LogSqlResult(0);

  std::vector<std::string> columns;
  for (const auto& info : stmt->Columns()) columns.push_back(info.name);
  // The column index has to exist before the first row is taken, since TakeProductRow reads
  // through it.
  MapProductResultColumns(columns);
  ProductRecordValues().clear();
  int rows = 0;
  std::vector<std::string> row;
  while (stmt->Fetch()) {
    row.clear();
    // NULL becomes an empty text, which keeps each value at the position of its column.
    for (size_t i = 0; i < columns.size(); ++i) row.push_back(stmt->GetText(int(i)).value_or(""));
    const auto& names = ProductFieldNames();
    const auto& index = ProductColumnIndex();
    for (size_t i = 0; i < index.size() && i < names.size(); ++i) {
      // Checked inside the loop, so a missing field is reported only when the search finds at
      // least one row.
      if (index[i] != kNoColumn) continue;
      // The statement is released before its connection closes, here and at the normal end.
      stmt.reset();
      db.Close();
      return {0,
              Outcome::Failed(FailureKind::Refused,
                              "Ungültiges Feld '" + names[i] + "' aus Konfiguration!"),
              SearchEnd::AtOnce};
    }
    TakeProductRow(row);
    if (Outcome built = BuildProductListLines(); !built.Ok())
      return {0, std::move(built), SearchEnd::AfterMissingField};
    ++rows;
    if (id == 0 && condition.Empty() && terms.rowCheck)
      terms.rowCheck(terms.number, terms.description, ResultListPointers());
    ProductRecordValues().clear();
  }
  ProductSearchResult result;
  // Fetch ends the loop on an error as it does after the last row, and only Failed tells the two
  // apart. The text has to be read before the statement is released.
  if (stmt->Failed()) result.failure = Outcome::Failed(FailureKind::Statement, stmt->LastError());
  stmt.reset();
  db.Close();
  LogSearch(terms);
  if (terms.lastNumber) {
    const auto& ids = ProductResultColumns()[ProductResult::ID];
    result.found = ids.empty() ? 0 : int(LeadingInteger(ids.front()));
  } else {
    result.found = rows;
  }
  return result;
}

}  // namespace kalvo
