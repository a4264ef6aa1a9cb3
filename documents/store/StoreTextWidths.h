#pragma once
// The widths the document tables give their text columns, read from the store's column catalog,
// and the check of a save's texts against them. A text longer than its column, or holding a NUL
// (where the driver ends a text), is refused before anything is written, with its column named:
// SQLite would keep any length and PostgreSQL refuse the whole save without naming the field,
// so both engines refuse it alike.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ConnectionStrings.h"

namespace kalvo {

class DataConnection;

// Column name in upper case -> the most characters it holds; a column without a width (SQLite's
// TEXT, PostgreSQL's text) is not listed.
using TextWidths = std::map<std::string, long long>;

// The widths of the table on the area's connection, read once per process for each connection
// string and table; read again when a column asked for is not known yet (an upgrade added it).
// A catalog that cannot be read gives no widths (nothing shown: the save reports the real fault).
const TextWidths& StoreTextWidths(DataConnection& db, DataArea area, const std::string& table,
                                  const std::vector<std::string>& columns = {});

// One text a save writes: its column and how the message names it ("BEZEICH (Zeile 3)").
struct StoredText {
  std::string column;
  std::string shownAs;
  const std::string* text;
};

// The refusal for the first text that has a NUL or is longer than its column; nullopt when all
// fit. Lengths count characters, as the engines do.
std::optional<std::string> CheckStoredTexts(const std::vector<StoredText>& texts,
                                            const TextWidths& widths);

// The same for texts of one column, its width looked up once (ColumnWidth; -1 for none): whether
// a text fits, and the refusal naming it as shownAs when it does not.
long long ColumnWidth(const TextWidths& widths, const std::string& column);
bool TextFits(const std::string& text, long long width);
std::string TextRefusal(const std::string& text, long long width, const std::string& shownAs);

}  // namespace kalvo
