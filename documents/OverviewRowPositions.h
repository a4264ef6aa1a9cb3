#pragma once
// Where the members of an overview row stand in a row format, and which members it shares with a
// document record: one table each instead of a copy of assignments per format or record.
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

// Sets each member from textAt(position): numbers from their leading digits, "" read as 0.
template <class TextAt>
void SetOverviewRowMembers(OverviewRowData& row, std::span<const OverviewRowPosition> positions,
                           TextAt textAt) {
  for (const OverviewRowPosition& p : positions) {
    const std::string_view text = textAt(p.position);
    std::visit(
        [&](auto member) {
          auto& value = row.*member;
          using Value = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, int>)
            value = int(LeadingInteger(text));
          else if constexpr (std::is_same_v<Value, double>)
            value = LeadingDecimal(text);
          else
            value = std::string(text);
        },
        p.member);
  }
}

// Sets the members the row shares by name with a document record (ID, DOCTYPE, NAME1 ...) from
// the record: every one of them, or only those named in `only`.
void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to);
void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to,
                         std::span<const OverviewRowMember> only);

}  // namespace kalvo
