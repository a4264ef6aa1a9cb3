#pragma once
// Where the members of an overview row stand in a row format (the overview's header query, the
// network's row record), and which members it shares with a document record: one table each
// instead of a copy of assignments per format or record.
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "documents/OverviewRows.h"
#include "platform/Decimal.h"

namespace kalvo {

// A member of an overview row and its position in one of the row's formats (the overview's
// header query, the network's row record).
using OverviewRowMember =
    std::variant<int OverviewRowData::*, double OverviewRowData::*, std::string OverviewRowData::*>;
struct OverviewRowPosition {
  int position;
  OverviewRowMember member;
};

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

// Sets each member from textAt(position).
template <class TextAt>
void SetOverviewRowMembers(OverviewRowData& row, std::span<const OverviewRowPosition> positions,
                           TextAt textAt) {
  for (const OverviewRowPosition& p : positions) SetOverviewRowMember(row, p.member, textAt(p.position));
}

// The columns of the overview's header query, in their order, and the row member each fills;
// none for the two the remark is made of. The query's select list, the row read from a result
// row and every position read in the overview's results come from this one list, so a column
// the overview needs is added here.
struct OverviewQueryColumn {
  std::string_view name;
  std::optional<OverviewRowMember> member;
};
inline constexpr OverviewQueryColumn kOverviewQueryColumns[] = {
    {"ID", &OverviewRowData::ID},
    {"DOCTYPE", &OverviewRowData::DOCTYPE},
    {"DOCNR", &OverviewRowData::DOCNR},
    {"DOCDATUM", &OverviewRowData::DOCDATUM},
    {"NAME1", &OverviewRowData::NAME1},
    {"NAME2", &OverviewRowData::NAME2},
    {"NAME3", &OverviewRowData::NAME3},
    {"LAND", &OverviewRowData::LAND},
    {"PLZ", &OverviewRowData::PLZ},
    {"ORT", &OverviewRowData::ORT},
    {"KUNDENNR", &OverviewRowData::KUNDENNR},
    {"BEZAHLTU", &OverviewRowData::BEZAHLTU},
    {"EBETRAG", &OverviewRowData::EBETRAG},
    {"BEZAM", &OverviewRowData::BEZAM},
    {"VERSAND", &OverviewRowData::VERSAND},
    {"AMERKUNG", std::nullopt},
    {"STORNO", &OverviewRowData::STORNO},
    {"HANDY", &OverviewRowData::HANDY},
    {"EMAIL", &OverviewRowData::EMAIL},
    {"DOCZEIT", &OverviewRowData::DOCZEIT},
    {"MAHNUNG", &OverviewRowData::MAHNUNG},
    {"AUSGABE", &OverviewRowData::AUSGABE},
    {"KOPIEVER", &OverviewRowData::KOPIEVER},
    {"ZEICHEN1", &OverviewRowData::ZEICHEN1},
    {"REFERENZ", std::nullopt},
};

// The position of a column in the overview's header query, -1 when it does not fetch it.
constexpr int OverviewQueryField(std::string_view name) {
  for (size_t i = 0; i < std::size(kOverviewQueryColumns); ++i)
    if (kOverviewQueryColumns[i].name == name) return int(i);
  return -1;
}

// Sets the members the row shares by name with a document record (ID, DOCTYPE, NAME1 ...) from
// the record: every one of them, or only those named in `only`.
void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to);
void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to,
                         std::span<const OverviewRowMember> only);

}  // namespace kalvo
