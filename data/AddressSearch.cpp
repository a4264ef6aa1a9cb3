/*
 * Runs one query on the address table and passes its rows on. The search field is checked against
 * the table's columns, the statement is built around a bound value, and the rows are fetched one
 * by one through the field mapping. Two switches of SearchState, read once at the start, decide
 * whether the rows fill the result lists, the current address or only the last ID. Each way out
 * ends in the same closing step, which writes the last ID and the error text back to SearchState.
 */
#include "data/AddressSearch.h"

#include <cstdio>

#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "data/FieldMapping.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "data/SearchValue.h"
#include "data/TableFields.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// Names and types are index-parallel, and the shorter list bounds the loop. 0 stands for a column
// that is not listed.
int CatalogType(const std::string& column) {
  const auto& names = AddressTableColumns();
  const auto& types = AddressTableColumnTypes();
  for (size_t i = 0; i < names.size() && i < types.size(); ++i)
    if (names[i] == column) return TypeFromTypeText(types[i]);
  return 0;
}

std::string InvalidFieldMessage(const std::string& name) {
  return "Ungültiges Feld '" + name + "' aus Konfiguration!";
}

}  // namespace

std::string UnknownSearchFieldMessage(const std::string& field) {
  return "Das Suchfeld '" + field + "' ist in der Adresstabelle nicht vorhanden!";
}

ProgramCondition FullAddressListCondition() {
  // The search writes this after the field and "=". With ODBCID set to "ID" the clause reads
  // "field=0 OR ID=ID"; "=" binds tighter than OR, so the outcome of the first comparison does not
  // matter. The configuration is read when the search runs, not when the condition is made.
  return [](const std::string&) { return SqlCommand("0 OR " + Config().ODBCID + "=" + Config().ODBCID); };
}

AddressSearchOutcome SearchAddresses(const std::string& term, const ProgramCondition& condition) {
  AddressSearchOutcome outcome;
  SearchStateRecord& state = SearchState();
  const bool idOnly = state.addressSearchIdOnly != 0;
  const bool intoCurrent = state.addressSearchIntoCurrent != 0;
  const bool silent = idOnly || intoCurrent;
  if (!silent) {
    ClearAddressResultLists();
    state.selectionListMode = kListAddressResults;
  }
  // Returns a copy of outcome, so error, failure and end must be set before the call. A search
  // that is not for the ID alone resets the last found ID to 0.
  auto finish = [&](int lastId) {
    state.lastFoundAddressId = idOnly ? lastId : 0;
    state.lastAddressSearchError = outcome.error;
    return outcome;
  };
  // The database's own words: a damaged file must not read as "no such field" or "not found".
  auto failed = [&](FailureKind kind, const std::string& error) {
    outcome.error = error;
    outcome.failure = Outcome::Failed(kind, error);
    LogToEventLog(0, error);
    return finish(0);
  };

  const std::string field = EffectiveAddressSearchField();
  // Letter case aside: a field chosen from a PostgreSQL catalog comes in lower case.
  const bool customerNumber =
      !condition && !field.empty() && EqualsNoCase(field, Config().ODBCKUNDENNUMMER);
  // "!!Meier" compares with "= Meier", while "Meier" becomes LIKE "%Meier%". With a program
  // condition the term is not used at all.
  const bool exact = !condition && term.find("!!") != std::string::npos;
  const std::string value = exact ? ReplaceAll(term, "!!", "") : term;

  DataConnection db;
  if (!db.Open(DataArea::Address)) return failed(FailureKind::Unreachable, db.LastError());
  int columnType = 0;
  if (!condition) {
    // The field comes from the value table or a query file: only a column the table has.
    std::string catalogError;
    // Two refusals are kept apart: a filled catalogError means the columns could not be read,
    // while an empty one means they were read and the field is not among them.
    std::optional<std::string> column = AcceptAddressColumn(field, &catalogError);
    if (!column && !catalogError.empty()) return failed(FailureKind::Statement, catalogError);
    if (!column) {
      std::string text = UnknownSearchFieldMessage(field);
      LogToEventLog(0, text);
      outcome.failure = Outcome::Failed(FailureKind::Refused, std::move(text));
      return finish(0);
    }
    columnType = CatalogType(*column);
  }

  // A number column contains the term as its text.
  const bool contains = !condition && !exact && !customerNumber;
  // A column name cannot be bound as a parameter and goes in as text, which is why a term search
  // must pass the column check above first.
  SqlCommand sql("SELECT * FROM " + Config().ODBCTABLE + " where " +
                 (contains ? LikeComparedColumn(field, columnType) : field));
  if (condition) {
    sql.Sql("=").Append(condition(db.LikeOperator()));
  } else if (exact || customerNumber) {
    sql.Sql("=");
    AppendComparedValue(sql, value, columnType);
  } else {
    // The user's own "%" and "_" keep their meaning.
    sql.Sql(" " + db.LikeOperator() + " ").Text("%" + value + "%");
  }
  // A condition may bring its own ORDER BY; a second one would make the statement invalid.
  if (!Config().ODBCSORT.empty() && sql.Prepared().find("ORDER BY") == std::string::npos)
    sql.Sql(" ORDER BY " + Config().ODBCSORT);
  outcome.statement = sql.Logged();
  LogToEventLog(0, "Suche nach(SQL): " + sql.Logged());

  auto stmt = db.Query(sql);
  if (!stmt) return failed(FailureKind::Statement, db.LastError());
  outcome.ran = true;
  std::vector<std::string> columns;
  for (const auto& info : stmt->Columns()) columns.push_back(info.name);
  if (!idOnly) {
    // Must come before the loop, which tests the column index for each row. A missing configured
    // field is noticed there, so a search without rows does not report it.
    MapAddressResultColumns(columns);
    AddressRecordValues().clear();
  }
  int lastId = 0;
  std::vector<std::string> row;
  while (stmt->Fetch()) {
    // Each column read once, in order: a forward-only result gives every column only once.
    row.clear();
    for (size_t c = 0; c < columns.size(); ++c) row.push_back(stmt->GetText(int(c)).value_or(""));
    ++outcome.rows;
    if (idOnly) {
      // The ID is taken from the first result column. Each row overwrites the value, so the last
      // one stays.
      lastId = row.empty() ? 0 : int(LeadingInteger(row[0]));
      continue;
    }
    const auto& names = AddressFieldNames();
    const auto& index = AddressColumnIndex();
    for (size_t i = 0; i < index.size() && i < names.size(); ++i) {
      if (index[i] != kNoColumn) continue;
      // The statement is released before the connection it runs on is closed.
      stmt.reset();
      db.Close();
      outcome.failure = Outcome::Failed(FailureKind::Refused, InvalidFieldMessage(names[i]));
      outcome.end = SearchEnd::AtOnce;
      return finish(0);
    }
    TakeAddressRow(row);
    if (Outcome built = BuildAddressLines(intoCurrent); !built.Ok()) {
      outcome.failure = std::move(built);
      outcome.end = SearchEnd::AfterMissingField;
      return finish(0);
    }
    // Emptied after each row so that no value of this address carries over into the next.
    AddressRecordValues().clear();
  }
  // The loop also ends when a fetch fails, so only this check tells a broken read from the normal
  // end of the rows.
  if (stmt->Failed()) return failed(FailureKind::Statement, stmt->LastError());
  return finish(lastId);
}

}  // namespace kalvo
