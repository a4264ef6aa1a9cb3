#pragma once
// Where the members of an overview row stand in a row format: one position table per format
// instead of a copy of assignments per format.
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

}  // namespace kalvo
