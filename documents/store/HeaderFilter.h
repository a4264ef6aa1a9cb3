#pragma once
// The condition of the header query, without WHERE. The program's own conditions are plain text;
// a search adds what the user typed as bound values, so an answer can only be looked for, never
// change the statement. LIKE is the engine's case-insensitive operator, known once a connection
// is open, so it is put in when the statement is made.
#include <ostream>
#include <string>
#include <vector>

#include "data/SqlCommand.h"

namespace kalvo {

class HeaderFilter {
 public:
  HeaderFilter() = default;
  // The program's own condition text (numbers it computed, configured names).
  HeaderFilter(const std::string& text) { Sql(text); }
  HeaderFilter(const char* text) { Sql(text); }

  HeaderFilter& Sql(const std::string& text);
  // A value the user typed, bound.
  HeaderFilter& Text(const std::string& value);
  // " LIKE " with the connection's operator.
  HeaderFilter& Like();

  bool empty() const { return m_pieces.empty(); }
  void clear() { m_pieces.clear(); }
  SqlCommand Command(const std::string& likeOperator) const;
  // As the SQL log shows it (with LIKE).
  std::string Logged() const { return Command("LIKE").Logged(); }

  friend bool operator==(const HeaderFilter& a, const HeaderFilter& b) {
    return a.Logged() == b.Logged();
  }
  friend std::ostream& operator<<(std::ostream& out, const HeaderFilter& f) {
    return out << f.Logged();
  }

 private:
  enum class Kind { Sql, Text, Like };
  struct Piece {
    Kind kind;
    std::string text;
  };
  std::vector<Piece> m_pieces;
};

}  // namespace kalvo
