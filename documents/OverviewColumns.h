#pragma once
// The overview's columns, one description each: its column of the header query, the row member
// it fills and the document member of the same name, its caption, alignment, sort and text in
// the list, and its field of the row record other workstations receive. The query, the list, its
// sorts, the record and its reader are all built from this one table.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/DateHelpers.h"
#include "core/NumberText.h"
#include "core/Vocabulary.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewRowData.h"
#include "platform/Decimal.h"

namespace kalvo {

// A member of an overview row, and a member of a document record.
using OverviewRowMember =
    std::variant<int OverviewRowData::*, double OverviewRowData::*, std::string OverviewRowData::*>;
using DocumentMember =
    std::variant<int DocumentRecord::*, double DocumentRecord::*, std::string DocumentRecord::*>;

// Sets a member from a stored text: numbers from their leading digits, "" read as 0.
inline void SetOverviewRowMember(OverviewRowData& row, const OverviewRowMember& member,
                                 std::string_view text) {
  std::visit(
      [&](auto m) {
        auto& value = row.*m;
        using Value = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, int>)
          value = int(LeadingInteger(text));
        else if constexpr (std::is_same_v<Value, double>)
          value = LeadingDecimal(text);
        else
          value = std::string(text);
      },
      member);
}

// The country code the list shows for a phone code ("AT" for 43), empty for none known.
std::string OverviewCountryCode(int phoneCode);
// The dispatch way the list names: messages go their own way.
int ShownDispatchWay(const OverviewRowData& r);

// One column. name and query: its column of the header query and the place there, kept apart
// from the list's order so a column shown in between is appended to the query; empty and -1 for
// a field only the record carries. caption: its column of the list, which shows the captioned
// columns in the table's order. field: its position in the row record, -1 when the record does
// not carry it; other workstations read the record by position, so a field keeps its place.
struct OverviewColumn {
  std::string_view name;
  int query = -1;
  std::optional<OverviewRowMember> member;
  std::optional<DocumentMember> document;  // what a saved document's row takes
  const char* caption = nullptr;
  bool rightAligned = false;
  const char* sort = nullptr;  // the ORDER BY of a click on the column's header
  std::string (*text)(const OverviewRowData&) = nullptr;
  int field = -1;
};

namespace overview_columns {

template <auto member>
std::string Plain(const OverviewRowData& r) {
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r.*member)>, std::string>)
    return r.*member;
  else
    return LongToText(r.*member);
}

using R = OverviewRowData;
using D = DocumentRecord;

// The columns, the list's in its order first.
inline constexpr OverviewColumn kColumns[] = {
    {"DOCTYPE", 1, &R::DOCTYPE, &D::DOCTYPE, "Type", true,
     "DOCTYPE XXSORTIERUNGXX, ID XXSORTIERUNGXX", nullptr, 4},
    {"ID", 0, &R::ID, &D::ID, "LNR", true, "ID XXSORTIERUNGXX", Plain<&R::ID>, 5},
    {"KUNDENNR", 10, &R::KUNDENNR, &D::KUNDENNR, "KundenNr", true,
     "KUNDENNR XXSORTIERUNGXX, ID XXSORTIERUNGXX", Plain<&R::KUNDENNR>, 6},
    {"DOCNR", 2, &R::DOCNR, &D::DOCNR, "Dok-Nr", true, "DOCNR XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     Plain<&R::DOCNR>, 7},
    {"NAME1", 4, &R::NAME1, &D::NAME1, "Name1", false, "NAME1 XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     Plain<&R::NAME1>, 8},
    {"NAME2", 5, &R::NAME2, &D::NAME2, "Name2", false, "NAME2 XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     Plain<&R::NAME2>, 9},
    {"NAME3", 6, &R::NAME3, &D::NAME3, "Name3", false, "NAME3 XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     Plain<&R::NAME3>, 10},
    {"LAND", 7, &R::LAND, &D::LAND, "Land", false, "LAND XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     [](const OverviewRowData& r) { return OverviewCountryCode(r.LAND); }, 11},
    {"PLZ", 8, &R::PLZ, &D::PLZ, "Plz", true, "PLZ XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     Plain<&R::PLZ>, 12},
    {"ORT", 9, &R::ORT, &D::ORT, "Ort", false, "ORT XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     Plain<&R::ORT>, 13},
    {"DOCDATUM", 3, &R::DOCDATUM, &D::DOCDATUM, "Datum", false,
     "DOCDATUM XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     [](const OverviewRowData& r) { return FormatDateText(r.DOCDATUM, r.DOCZEIT); }, 14},
    {"EBETRAG", 12, &R::EBETRAG, &D::EBETRAG, "Betrag", true,
     "EBETRAG XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     [](const OverviewRowData& r) { return FormatAmount(r.EBETRAG, AmountDecimals); }, 15},
    // A message shows where it went instead of how it is paid.
    {"BEZAHLTU", 11, &R::BEZAHLTU, &D::BEZAHLTU, "Bez.über", false,
     "BEZAHLTU XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     [](const OverviewRowData& r) {
       return r.DOCTYPE == kSms     ? r.HANDY
              : r.DOCTYPE == kEmail ? r.EMAIL
                                    : GetPaymentMethodName(r.BEZAHLTU);
     },
     16},
    {"BEZAM", 13, &R::BEZAM, &D::BEZAM, "Bez.am", false, "BEZAM XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     [](const OverviewRowData& r) { return FormatDateText(r.BEZAM, 0); }, 17},
    {"VERSAND", 14, &R::VERSAND, &D::VERSAND, "Versandart", false,
     "VERSAND XXSORTIERUNGXX, ID XXSORTIERUNGXX",
     [](const OverviewRowData& r) {
       return GetDispatchWayName(ShownDispatchWay(r), r.AUSGABE, r.KOPIEVER);
     },
     18},
    // The remark is read with AMERKUNG and completed by REFERENZ (OverviewRemark).
    {"AMERKUNG", 15, &R::remark, std::nullopt, "Anm.-Betreff-Ref.", false,
     "AMERKUNG XXSORTIERUNGXX, REFERENZ XXSORTIERUNGXX", Plain<&R::remark>, 21},
    // Only an invoice in force owes its tax.
    {"ZEICHEN1", 23, &R::ZEICHEN1, &D::ZEICHEN1, "MwSt", true, nullptr,
     [](const OverviewRowData& r) {
       return r.DOCTYPE == kInvoice && r.STORNO == 0 ? FormatAmount(r.ZEICHEN1, AmountDecimals)
                                                     : std::string();
     },
     26},
    {"STORNO", 16, &R::STORNO, &D::STORNO, nullptr, false, nullptr, nullptr, 22},
    {"HANDY", 17, &R::HANDY, &D::HANDY, nullptr, false, nullptr, nullptr, 23},
    {"EMAIL", 18, &R::EMAIL, &D::EMAIL, nullptr, false, nullptr, nullptr, 24},
    {"DOCZEIT", 19, &R::DOCZEIT, &D::DOCZEIT, nullptr, false, nullptr, nullptr, 25},
    {"MAHNUNG", 20, &R::MAHNUNG, &D::MAHNUNG, nullptr, false, nullptr, nullptr, 27},
    {"AUSGABE", 21, &R::AUSGABE, &D::AUSGABE, nullptr, false, nullptr, nullptr, 19},
    {"KOPIEVER", 22, &R::KOPIEVER, &D::KOPIEVER, nullptr, false, nullptr, nullptr, 20},
    {"REFERENZ", 24, std::nullopt, std::nullopt, nullptr, false, nullptr, nullptr, -1},
    // The record's own: the receiver asks about earlier dunning letters, and the row it writes.
    {"", -1, &R::askEarlierDunning2, std::nullopt, nullptr, false, nullptr, nullptr, 1},
    {"", -1, &R::row, std::nullopt, nullptr, false, nullptr, nullptr, 2},
};

}  // namespace overview_columns

inline constexpr const auto& kOverviewColumns = overview_columns::kColumns;

namespace overview_columns {

constexpr bool Queried(const OverviewColumn& c) { return c.query >= 0; }
constexpr bool Listed(const OverviewColumn& c) { return c.caption != nullptr; }

consteval size_t Count(bool (*keep)(const OverviewColumn&)) {
  size_t n = 0;
  for (const OverviewColumn& c : kOverviewColumns) n += keep(c) ? 1 : 0;
  return n;
}

// The columns `keep` holds, in the table's order.
template <size_t count>
consteval std::array<OverviewColumn, count> Pick(bool (*keep)(const OverviewColumn&)) {
  std::array<OverviewColumn, count> out{};
  size_t i = 0;
  for (const OverviewColumn& c : kOverviewColumns)
    if (keep(c)) out[i++] = c;
  return out;
}

// The queried columns at their places in the query.
template <size_t count>
consteval std::array<OverviewColumn, count> InQueryOrder() {
  std::array<OverviewColumn, count> out{};
  for (const OverviewColumn& c : kOverviewColumns)
    if (Queried(c)) out[size_t(c.query)] = c;
  return out;
}

// Each query place and record field is held once, a field by a member, and a document member is
// of its row member's kind.
consteval bool Consistent() {
  const int queried = int(Count(Queried));
  for (const OverviewColumn& c : kOverviewColumns) {
    if (c.name.empty() != (c.query < 0) || c.query >= queried) return false;
    if (c.document && (!c.member || c.document->index() != c.member->index())) return false;
    if (c.field >= 0 && !c.member) return false;
    for (const OverviewColumn& other : kOverviewColumns)
      if (&other != &c &&
          ((c.query >= 0 && other.query == c.query) || (c.field >= 0 && other.field == c.field)))
        return false;
  }
  return true;
}
static_assert(Consistent());

}  // namespace overview_columns

// The header query's columns in its order, and the list's columns in theirs.
inline constexpr auto kOverviewQueryColumns =
    overview_columns::InQueryOrder<overview_columns::Count(overview_columns::Queried)>();
inline constexpr int kOverviewColumnCount = int(overview_columns::Count(overview_columns::Listed));
inline constexpr auto kOverviewListColumns =
    overview_columns::Pick<size_t(kOverviewColumnCount)>(overview_columns::Listed);

// The position of a column in the overview's header query, -1 when it does not fetch it.
constexpr int OverviewQueryField(std::string_view name) {
  for (size_t i = 0; i < kOverviewQueryColumns.size(); ++i)
    if (kOverviewQueryColumns[i].name == name) return int(i);
  return -1;
}

// The field of a column in the row record, -1 when the record does not carry it.
constexpr int OverviewRecordField(std::string_view name) {
  for (const OverviewColumn& c : kOverviewColumns)
    if (c.name == name) return c.field;
  return -1;
}

// The row record's fields; the document notice and the reader stop before the dunning level.
inline constexpr int kOverviewRecordFields = [] {
  int last = -1;
  for (const OverviewColumn& c : kOverviewColumns) last = c.field > last ? c.field : last;
  return last + 1;
}();
inline constexpr int kOverviewNoticeFields = OverviewRecordField("MAHNUNG");

// Sets the members the row shares by name with a document record (ID, DOCTYPE, NAME1 ...) from
// the record: every one of them, or only those named in `only`.
void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to);
void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to,
                         std::span<const OverviewRowMember> only);

}  // namespace kalvo
