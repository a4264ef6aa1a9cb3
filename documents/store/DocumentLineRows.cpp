#include "documents/store/DocumentLineRows.h"

#include "documents/ItemLine.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the number C's atof reads at the start of the text ends (0 when there is none).
size_t LeadingNumberEnd(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      i = j;
    }
  }
  return i;
}

double LeadingNumber(const std::string& text) { return LeadingDecimal(WithDecimalPoint(text)); }

}  // namespace

void SplitQuantityText(const std::string& text, double& quantity, std::string& unit) {
  std::string t = WithDecimalPoint(text);
  quantity = LeadingDecimal(t);
  unit.clear();
  size_t end = LeadingNumberEnd(t);
  if (end == 0 || end >= t.size() || CharacterCount(t) >= 60) return;
  size_t start = t.find_first_not_of(" \t", end);
  if (start == std::string::npos) return;
  size_t stop = t.find_first_of(" \t\r\n", start);
  unit = t.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

ItemRowValues ParseItemRowTexts(const ItemLine& line, int itemRowLines) {
  ItemRowValues row;
  SplitQuantityText(line.QuantityText, row.quantity, row.unit);
  row.KURZBEZ = line.KURZBEZ;
  row.BEZEICH = line.BEZEICH;
  if (itemRowLines == 1) row.BEZEICH = ReplaceAll(row.BEZEICH, "\r\n", "");
  row.vat = LeadingNumber(line.VatText);
  row.price = LeadingNumber(line.PriceText);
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
