/*
 * Prepares one item row for storing in two steps: StoredItemRow takes the values from the line and
 * tidies the texts, then ItemRowInsert builds the INSERT with these values bound.
 */
#include "documents/store/DocumentLineRows.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "documents/ItemLine.h"

namespace kalvo {

ItemRowValues StoredItemRow(const ItemLine& line, int itemRowLines) {
  ItemRowValues row;
  row.quantity = line.MENGE;
  row.unit = line.MEINHEIT;
  row.KURZBEZ = line.KURZBEZ;
  row.BEZEICH = line.BEZEICH;
  // The break is removed without a blank in its place: "A", CRLF, "B" becomes "AB".
  if (itemRowLines == 1) row.BEZEICH = ReplaceAll(row.BEZEICH, "\r\n", "");
  row.vat = line.MWST;
  row.price = line.PREIS;
  // A STAFFEL of blanks becomes empty here, and ItemRowInsert then leaves the column out.
  row.STAFFEL = Trim(ReplaceAll(line.STAFFEL, ",", "."));
  return row;
}

SqlCommand ItemRowInsert(const std::string& table, int documentId, const ItemRowValues& row,
                         const std::optional<std::string>& stamp) {
  const bool withScale = !row.STAFFEL.empty();
  std::string head = "INSERT INTO ";
  head.reserve(head.size() + table.size() + 96);
  head += table;
  head += " (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, ";
  if (stamp) head += "PR_TIMESTAMP, ";
  head += withScale ? "MEINHEIT, STAFFEL) values  (" : "MEINHEIT) values  (";
  // Every value bound, so the rows of a document (and of the next) share one prepared statement
  // on their connection; the log still shows the numbers written in.
  SqlCommand sql;
  // Nine is the largest number of values, with both stamp and STAFFEL present. They must follow in
  // the order of the column names in head, the stamp between MWST and MEINHEIT.
  sql.Reserve(9, head.size() + 128).Sql(head);
  sql.Number(LongToText(documentId), SQL_INTEGER).Sql(", ");
  sql.Text(row.KURZBEZ).Sql(", ").Text(row.BEZEICH).Sql(", ");
  sql.Number(FormatFixed(row.quantity, 4), SQL_NUMERIC).Sql(", ");
  sql.Number(FormatFixed(row.price, 4), SQL_NUMERIC).Sql(", ");
  sql.Number(FormatFixed(row.vat, 4), SQL_NUMERIC);
  if (stamp) sql.Sql(", ").Text(*stamp);
  sql.Sql(", ").Text(row.unit);
  if (withScale) sql.Sql(", ").Text(row.STAFFEL);
  sql.Sql(")");
  return sql;
}

}  // namespace kalvo
