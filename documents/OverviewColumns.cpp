// The helpers the overview's column table calls, and the copy of a document's members into a row
// along that table.
#include "documents/OverviewColumns.h"

#include <algorithm>

#include "data/CountryTable.h"

namespace kalvo {

// Walks two parallel lists and takes the last two characters of the first name whose code matches.
// A negative code matches nothing; without the check its unsigned form would be compared.
std::string OverviewCountryCode(int phoneCode) {
  const std::vector<std::string>& names = CountryList();
  const std::vector<unsigned>& codes = CountryPhoneCodes();
  for (size_t i = 0; i < names.size() && i < codes.size(); ++i) {
    if (phoneCode < 0 || codes[i] != unsigned(phoneCode)) continue;
    const std::string& n = names[i];
    return n.size() >= 2 ? n.substr(n.size() - 2) : n;
  }
  return {};
}

int ShownDispatchWay(const OverviewRowData& r) {
  return r.DOCTYPE == kSms ? 4 : r.DOCTYPE == kEmail ? 3 : r.VERSAND;
}

namespace {

template <class Wanted>
void CopySharedMembers(const DocumentRecord& from, OverviewRowData& to, Wanted wanted) {
  // Reading column.member without a check relies on Consistent(), which demands a row member of
  // the same kind wherever a document member is set.
  for (const OverviewColumn& column : kOverviewColumns) {
    if (!column.document || !wanted(*column.member)) continue;
    std::visit(
        [&](auto source, auto target) {
          // std::visit compiles every pairing of kinds, so this keeps pairs such as int to string
          // from being compiled as assignments.
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(from.*source)>,
                                       std::remove_cvref_t<decltype(to.*target)>>)
            to.*target = from.*source;
        },
        *column.document, *column.member);
  }
}

}  // namespace

void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to) {
  CopySharedMembers(from, to, [](const OverviewRowMember&) { return true; });
}

void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to,
                         std::span<const OverviewRowMember> only) {
  // Members match when both kind and member pointer are equal; an empty list copies nothing.
  CopySharedMembers(from, to, [only](const OverviewRowMember& member) {
    return std::find(only.begin(), only.end(), member) != only.end();
  });
}

}  // namespace kalvo
