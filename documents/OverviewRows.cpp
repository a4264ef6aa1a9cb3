/*
 * Turns documents into rows of the overview list and carries those rows between workstations as
 * tab-separated records. A DocumentRecord becomes an OverviewRowData, from which one path leads to
 * the column texts and another to the record that ParseOverviewRowRecord reads back. Writing and
 * reading both walk kOverviewColumns, so a column's member and its field position must stay paired
 * there. The only state carried from call to call is the OverviewSums object held by the caller.
 */
#include "documents/OverviewRows.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/DateHelpers.h"
#include "core/NumberText.h"
#include "core/Vocabulary.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The last field gets its tab too: {"5", "0"} becomes "5\t0\t".
std::string Tabbed(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& f : fields) out += f + '\t';
  return out;
}

std::string Int(long long v) { return LongToText(v); }

// The fields of the row record; a field no column holds stands as 0.
std::vector<std::string> RowRecordFields(const OverviewRowData& r) {
  // Readers find a field by its position, so the full length is laid out first and gaps keep their
  // place.
  std::vector<std::string> fields(size_t(kOverviewRecordFields), "0");
  for (const OverviewColumn& column : kOverviewColumns) {
    // A negative field number marks a column that is not part of the record.
    if (column.field < 0) continue;
    fields[size_t(column.field)] = std::visit(
        [&](auto m) -> std::string {
          const auto& value = r.*m;
          using Value = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, double>)
            return FormatFixed(value, AmountDecimals);
          else if constexpr (std::is_same_v<Value, int>)
            return Int(value);
          else
            return value;
        },
        *column.member);
  }
  return fields;
}

}  // namespace

const std::array<OverviewColumn, kOverviewColumnCount>& OverviewColumns() {
  return kOverviewListColumns;
}

int OverviewColumnWidth(const std::vector<std::string>& positions, int column) {
  // With three positions in the list, column 2 reads the last of them and column 3 falls back to
  // 100.
  if (column >= 0 && size_t(column) < positions.size()) return int(LeadingInteger(positions[size_t(column)]));
  return 100;
}

std::string OverviewRemark(int type, const std::string& remark, const std::string& reference) {
  std::string out = remark;
  if (!reference.empty() && !IsTextDocumentType(type)) {
    // Remark "Anzahlung" with reference "A12" gives "Anzahlung R:A12"; without a remark the result
    // is just "A12".
    if (!out.empty()) out += " R:";
    out += reference;
  }
  return out;
}

int OverviewStateImage(int type, int cancelled, int paidDate) {
  const bool paid = paidDate != 0;
  switch (type) {
    // Cancelled wins over paid, and only the value 1 counts as cancelled. No other type looks at
    // the flag.
    case kInvoice: return cancelled == 1 ? 6 : paid ? 3 : 0;
    case kDunning1: return paid ? 13 : 11;
    case kDunning2: return paid ? 14 : 12;
    case kDunning3: return paid ? 17 : 16;
    case kSms: return 4;
    case kEmail: return 5;
    case kOffer: return 7;
    case kDeliveryNote: return 8;
    case kLetter: return 9;
    case kCostEstimate: return 10;
    case kOrderConfirmation: return 15;
    case kReceipt: return 19;
    case kProformaInvoice: return 22;
    case kManualDunning: return 23;
    default: return 0;
  }
}

OverviewColumnTexts OverviewRowTexts(const OverviewRowData& r) {
  OverviewColumnTexts t;
  // A column whose table entry has no text function keeps the empty string.
  for (size_t c = 0; c < t.size(); ++c)
    if (const auto text = kOverviewListColumns[c].text) t[c] = text(r);
  return t;
}

OverviewRowData OverviewRowFromDocument(const DocumentRecord& d, int row) {
  OverviewRowData r;
  r.askEarlierDunning = r.askEarlierDunning2 = 1;
  r.select = 1;
  r.markInvoicesPaid = 1;
  r.row = row;
  CopyDocumentMembers(d, r);
  // Set after the members are copied, so the composed remark is the one that stays in the row.
  r.remark = OverviewRemark(d.DOCTYPE, d.AMERKUNG, d.REFERENZ);
  return r;
}

std::string OverviewRowRecord(const OverviewRowData& r) { return Tabbed(RowRecordFields(r)); }

std::string DocumentNoticeRecord(const DocumentRecord& d, int row) {
  // The row of the document (its ask flag set) without the dunning level.
  std::vector<std::string> fields = RowRecordFields(OverviewRowFromDocument(d, row));
  // Cuts the record to the length ParseOverviewRowRecord requires; the fields behind it are
  // dropped.
  fields.resize(size_t(kOverviewNoticeFields));
  return Tabbed(fields);
}

namespace {

// Numbers in a record from another workstation are held within the link's bound.
constexpr long long kRecordNumberLimit = 999999999;

}  // namespace

// The row is filled before the ID is judged, so a false result can leave r already overwritten;
// use r only after true.
bool ParseOverviewRowRecord(const std::vector<std::string>& f, size_t first, OverviewRowData& r) {
  if (f.size() < first + size_t(kOverviewNoticeFields)) return false;
  auto textAt = [&](int k) { return std::string_view(f[first + size_t(k)]); };
  // The record is another workstation's word: its numbers are read within the link's bound
  // before they become ints, and a record naming no possible document is none.
  for (const OverviewColumn& column : kOverviewColumns) {
    // Members without a field in this range keep what the caller had put in r.
    if (column.field < 0 || column.field >= kOverviewNoticeFields) continue;
    const std::string_view text = textAt(column.field);
    // Must run before the bounds below: the amount branch reads back the double stored here.
    SetOverviewRowMember(r, *column.member, text);
    if (const auto* member = std::get_if<int OverviewRowData::*>(&*column.member)) {
      r.** member = int(std::clamp(LeadingInteger(text), -kRecordNumberLimit, kRecordNumberLimit));
    } else if (const auto* amount = std::get_if<double OverviewRowData::*>(&*column.member)) {
      const double v = r.**amount;
      // The finite test comes first because clamp would let NaN through. 5e12 becomes 999999999,
      // while NaN and infinity become 0.
      r.**amount = std::isfinite(v) ? std::clamp(v, -double(kRecordNumberLimit), double(kRecordNumberLimit)) : 0.0;
    }
  }
  // Read again from the text, not from the clamped member: an ID of 5000000000 would there have
  // become 999999999 and pass as valid.
  const long long id = LeadingInteger(textAt(OverviewRecordField("ID")));
  return id > 0 && id <= kRecordNumberLimit;
}

std::string OverviewSortText(int column) {
  if (column < 0 || column >= kOverviewColumnCount) return {};
  const char* sort = kOverviewListColumns[size_t(column)].sort;
  // A std::string must not be built from a null pointer, hence the empty literal.
  return sort ? sort : "";
}

int DispatchFromText(const std::string& text) {
  static const std::pair<const char*, int> kWays[] = {
      {"E-Mail", 3}, {"Posvarra", 2}, {"SMS", 4}, {"Persönlich", 0}, {"Fax", 5}, {"Post", 1}};
  int way = -1;
  // No break, so the table order decides: "Fax, Post" gives 1 because Post stands last. Reordering
  // the table changes such results.
  for (const auto& [name, code] : kWays)
    if (text.find(name) != std::string::npos) way = code;
  return way;
}

int OverviewDispatchWay(const OverviewRowData& r) {
  // Through the names, so the letter service's kinds read as the letter service, as always.
  return DispatchFromText(GetDispatchWayName(ShownDispatchWay(r), 0, 0));
}

void OverviewSums::Add(int type, int cancelled, int paidDate, double amount) {
  // Paid invoices count in both sums, so the paid total is a part of the invoice total. Receipts
  // are added whatever their cancelled flag says.
  if (type == kInvoice && cancelled == 0) {
    invoiceTotal += amount;
    if (paidDate != 0) paidTotal += amount;
  } else if (type == kReceipt) {
    receiptTotal += amount;
  }
}

std::string OverviewSummaryText(int rows, const OverviewSums& s, int screenWidth, int view) {
  const std::string total = FormatAmount(s.invoiceTotal, AmountDecimals);
  const std::string paid = FormatAmount(s.paidTotal, AmountDecimals);
  // Invoices of 100 (paid) and 50 (unpaid) give a total of 150, 100 paid and 50 open.
  const std::string open = FormatAmount(s.invoiceTotal - s.paidTotal, AmountDecimals);
  std::string text =
      screenWidth <= 1048
          ? std::to_string(rows) + " Eintr.gef.; GesReSumme:" + total + "; Bezahlt:" + paid +
                "; Offen:" + open
          : std::to_string(rows) + " Einträge gefunden; GesRechn. Summe: " + total +
                "; Bezahlt: " + paid + "; Offen: " + open;
  if (view == kOverviewViewReceipts) text += "; Quittungssumme: " + FormatAmount(s.receiptTotal, AmountDecimals);
  return text;
}

}  // namespace kalvo
