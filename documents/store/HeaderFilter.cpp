/*
 * Keeps a condition as pieces in the order they were added; Command replays them into a new
 * SqlCommand and leaves them unchanged, so one filter can be rendered repeatedly.
 */
#include "documents/store/HeaderFilter.h"

namespace kalvo {

// Empty text adds no piece, so empty() still holds afterwards.
HeaderFilter& HeaderFilter::Sql(const std::string& text) {
  if (!text.empty()) m_pieces.push_back({Kind::Sql, text});
  return *this;
}

HeaderFilter& HeaderFilter::Text(const std::string& value) {
  m_pieces.push_back({Kind::Text, value});
  return *this;
}

HeaderFilter& HeaderFilter::Like() {
  m_pieces.push_back({Kind::Like, {}});
  return *this;
}

SqlCommand HeaderFilter::Command(const std::string& likeOperator) const {
  SqlCommand out;
  for (const Piece& p : m_pieces) {
    if (p.kind == Kind::Sql) out.Sql(p.text);
    else if (p.kind == Kind::Text) out.Text(p.text);
    else out.Sql(" " + likeOperator + " ");
  }
  return out;
}

}  // namespace kalvo
