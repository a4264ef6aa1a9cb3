/*
 * Composes and runs the INSERT, UPDATE and DELETE statements for single records of the configured
 * tables. WriteRecordToTable does the writing from parallel lists of names, type texts and values.
 * The Save functions first read the table catalog for just their columns, pass that shared catalog
 * on as names and types, and read the whole table's catalog again afterwards. Every write or
 * delete opens its own connection, and the write's problems come back as an Outcome while a delete
 * gives only true or false.
 */
#include "data/RecordWriter.h"

#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "data/FieldNames.h"
#include "data/SelectMaxValue.h"
#include "data/TableFields.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// The table and key names are references, not copies, so an AreaItems is for use within one call
// while the configuration stays in place.
struct AreaItems {
  DataArea area;
  const std::string& table;
  const std::string& key;
};

// Any kind other than 2 means addresses; an unknown kind is not reported.
AreaItems Items(int kind) {
  if (kind == 2) return {DataArea::Product, Config().ODBCPRTABLE, Config().ODBCPRID};
  return {DataArea::Address, Config().ODBCTABLE, Config().ODBCID};
}

bool IsDateOrTime(int type) { return type == SQL_DATE || type == SQL_TIME || type == SQL_TIMESTAMP; }

// Ask IsDateOrTime first: every type that is neither SQL_DATE nor SQL_TIME comes out as a
// timestamp here.
int BoundDateType(int type) {
  return type == SQL_DATE ? SQL_TYPE_DATE : type == SQL_TIME ? SQL_TYPE_TIME : SQL_TYPE_TIMESTAMP;
}

// Types or values may be shorter than the names; the missing entries read as empty text. The empty
// string is static because the function returns a reference to it.
const std::string& At(const std::vector<std::string>& list, size_t i) {
  static const std::string empty;
  return i < list.size() ? list[i] : empty;
}

bool IsAutoValued(const std::vector<std::string>& autoColumns, const std::string& column) {
  // An entry that begins with the column's name counts (ID_AUTO also covers ID).
  for (const auto& a : autoColumns)
    if (a.size() >= column.size() && EqualsNoCase(a.substr(0, column.size()), column)) return true;
  return false;
}

}  // namespace

// "-12.5", ".5" and "5." pass, blanks around them are ignored; "12,50", "1e3" and empty text fail.
bool IsSqlNumber(const std::string& text) {
  std::string t = Trim(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A sign or a point without a digit, such as "-" or ".", is no number.
  return digit;
}

// Finds the key, opens the source, composes the whole statement and only then runs it. Values are
// attached according to their column type, and a refused value stops the run but not the
// composing.
RecordWrite WriteRecordToTable(int kind, bool isUpdate, const std::vector<std::string>& names,
                               const std::vector<std::string>& types,
                               const std::vector<std::string>& values,
                               const std::vector<std::string>& autoColumns) {
  AreaItems items = Items(kind);
  // The key by its exact name, letter case aside: PostgreSQL reports its columns in lower case.
  std::string keyValue;
  for (size_t i = 0; i < names.size(); ++i)
    if (EqualsNoCase(names[i], items.key)) {
      keyValue = At(values, i);
      break;
    }
  bool keyIsAuto = false;
  for (const auto& a : autoColumns) keyIsAuto = keyIsAuto || EqualsNoCase(a, items.key);

  DataConnection db;
  if (!db.Open(items.area)) return {0, Outcome::Failed(FailureKind::Unreachable, db.LastError())};
  // A source that opens but is read-only is refused before any statement is composed.
  if (!db.IsUpdatable()) {
    db.Close();
    return {0, Outcome::Failed(FailureKind::Refused,
                               "Das Bearbeiten dieser Datenbank ist nicht möglich!")};
  }
  long long highest = 0;
  // An update keeps its key and an auto key comes from the database, so only the remaining inserts
  // need the highest key. With 41 as the highest, the new record gets 42.
  if (!isUpdate && !keyIsAuto) {
    const MaxValue max = SelectMaxValue(db, items.table, items.key);
    if (!max.ok) return {0, LoggedStatementFailure(max.error, max.statement)};
    highest = max.value;
  }

  std::string columnList;
  SqlCommand valueList;  // insert: the values; update: the assignments
  // Keeps the first bad value only. The loop still goes on, so that the statement logged with the
  // refusal is complete.
  std::string refusal;
  bool first = true;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (IsAutoValued(autoColumns, name)) continue;
    int type = TypeFromTypeText(At(types, i));
    std::string value = Trim(At(values, i));
    SqlCommand piece;
    // On insert, a key value passed by the caller is ignored in favour of the next number. On
    // update the key column is treated like any other column.
    if (!isUpdate && EqualsNoCase(name, items.key)) {
      piece.Sql(std::to_string(highest + 1));
    } else if (IsDateOrTime(type)) {
      // A blank date is no value: PostgreSQL refuses '' for it.
      if (value.empty()) {
        // Skipping the column leaves the stored date as it was on update and the column out of the
        // statement on insert. Only a blank timestamp of an insert gets a fixed date instead.
        if (isUpdate || type != SQL_TIMESTAMP) continue;
        piece.Sql("'1900-01-01 00:00:00'");
      } else {
        piece.Typed(value, BoundDateType(type));
      }
    } else if (SqlTypeNeedsQuotes(type) == 0) {
      // A cleared numeric field is written as 0, not as NULL.
      if (value.empty()) {
        piece.Sql("0");
      } else if (IsSqlNumber(value)) {
        piece.Number(value, type);
      } else {
        // Refused before it runs: SQLite would keep "12,50" as text and read back 12.
        if (refusal.empty())
          refusal = "Der Wert '" + value + "' im Feld '" + name + "' ist keine gültige Zahl!";
        // This piece never runs; it shows the bad value in the logged statement.
        piece.Text(value);
      }
    } else {
      // The value is handed over untrimmed, unlike dates and numbers, so blanks around a text are
      // not lost here.
      piece.Text(At(values, i));
    }
    // The comma depends on what was already written, not on i, because skipped columns would
    // otherwise leave a comma at the front. An auto-valued ID followed by NAME1 and ORT gives
    // "NAME1, ORT".
    if (!first) {
      columnList += ", ";
      valueList.Sql(", ");
    }
    first = false;
    std::string column = db.ColumnName(name);
    if (isUpdate) {
      valueList.Sql(column + "=").Append(piece);
    } else {
      columnList += column;
      valueList.Append(piece);
    }
  }

  // The key is reduced to an integer before it enters the WHERE part. An update of table T with
  // key ID and value "7" ends in " where ID=7".
  SqlCommand statement;
  if (isUpdate)
    statement.Sql("UPDATE " + items.table + " SET " + " ")
        .Append(valueList)
        .Sql(" where " + items.key + "=" + std::to_string(LeadingInteger(keyValue)));
  else
    statement.Sql("INSERT INTO " + items.table + " (" + columnList + ") values (")
        .Append(valueList)
        .Sql(")");
  // Holds the statement by reference and logs its text, so it may be called only once the
  // statement is composed.
  auto failed = [&](FailureKind kind, const std::string& error) {
    std::string text = StatementErrorText(error, statement.Logged());
    LogToEventLog(0, text);
    return RecordWrite{0, Outcome::Failed(kind, std::move(text))};
  };
  // The refusal is checked here, after composing and before running, so a bad number never reaches
  // the table.
  if (!refusal.empty()) return failed(FailureKind::Refused, refusal);
  if (!db.ExecuteQuietly(statement)) return failed(FailureKind::Statement, db.LastError());
  if (isUpdate) return {static_cast<int>(LeadingInteger(keyValue)), {}};
  // The key is read back rather than taken from highest, since a key assigned by the database is
  // not known here. The INSERT has already run at this point: a failure of this read does not mean
  // that the record is missing.
  const MaxValue written = SelectMaxValue(db, items.table, items.key);
  if (!written.ok) return {written.value, LoggedStatementFailure(written.error, written.statement)};
  return {written.value, {}};
}

namespace {

// The connection is local to the call. A source that cannot be opened and one that is read-only
// both give false, without telling them apart.
bool DeleteRecord(DataArea area, const std::string& table, const std::string& key, int id) {
  DataConnection db;
  if (!db.Open(area) || !db.IsUpdatable()) return false;
  return db.ExecuteQuietly(
      SqlCommand("DELETE FROM " + table + " where " + key + "=" + std::to_string(id)));
}

// Always inserts, never updates. The values must be in the order in which the catalog lists the
// requested columns, because they are paired with it by index.
RecordWrite SaveToDatabase(int kind, const std::vector<std::string>& columns,
                           const std::vector<std::string>& values) {
  std::string list;
  for (const auto& c : columns) list += (list.empty() ? "" : ",") + c;
  bool product = kind == 2;
  TableFieldsRequest request;
  request.columns = list;
  // Must come before the write: this read fills the column names and types that are passed on
  // below.
  const TableFieldsRead read =
      product ? ReadProductTableFields(request) : ReadAddressTableFields(request);
  if (!read.failure.Ok())
    return {0, Outcome::Failed(FailureKind::Statement, read.failure.Message())};
  RecordWrite result =
      product ? WriteRecordToTable(2, false, ProductTableColumns(), ProductTableColumnTypes(),
                                   values, ProductAutoColumns())
              : WriteRecordToTable(1, false, AddressTableColumns(), AddressTableColumnTypes(),
                                   values, AddressAutoColumns());
  // Afterwards the catalog describes the whole table again; should that read fail, the next use
  // of the catalog reads it once more.
  static_cast<void>(product ? ReadProductTableFields() : ReadAddressTableFields());
  return result;
}

}  // namespace

bool DeleteAddressRecord(int id) {
  return DeleteRecord(DataArea::Address, Config().ODBCTABLE, Config().ODBCID, id);
}

bool DeleteProductRecord(int id) {
  return DeleteRecord(DataArea::Product, Config().ODBCPRTABLE, Config().ODBCPRID, id);
}

RecordWrite SaveAddressToDatabase(const std::vector<std::string>& columns,
                                  const std::vector<std::string>& values) {
  return SaveToDatabase(1, columns, values);
}

RecordWrite SaveProductToDatabase(const std::vector<std::string>& columns,
                                  const std::vector<std::string>& values) {
  return SaveToDatabase(2, columns, values);
}

// Table T, columns A and B, values 1 and 'x' give "INSERT INTO T (A, B) values (1, 'x')", or for
// an update "UPDATE T SET A=1, B='x' WHERE " and the condition. An insert ignores where.
size_t BuildInsertOrUpdateSql(std::string& sql, bool isUpdate, const std::string& table,
                              const std::vector<std::string>& columns,
                              const std::vector<std::string>& values, const std::string& where) {
  auto join = [](const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
    return out;
  };
  if (isUpdate) {
    sql = "UPDATE " + table + " SET ";
    for (size_t i = 0; i < columns.size(); ++i)
      sql += (i ? ", " : "") + columns[i] + "=" + At(values, i);
    sql += " WHERE " + where;
  } else {
    sql = "INSERT INTO " + table + " (" + join(columns) + ") values (" + join(values) + ")";
  }
  return sql.size();
}

}  // namespace kalvo
