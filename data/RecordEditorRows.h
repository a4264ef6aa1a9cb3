#pragma once
// What the record editor shows and writes, apart from its widgets: the row labels built from the
// column catalog, the record it opens and the stored form of a typed value.
#include <string>
#include <vector>

namespace kalvo {

// The name shown for an SQL type number ("VarChar" for 12, "SamlInt" for 5, as the labels always
// read); empty for a type without a name.
std::string SqlTypeName(int sqlType);

// "NAME1 [VarChar:50]"; an auto-valued column "ID [Integer:10 [AUTOWERT]"; a type without a
// name shows its whole type text ("-09 020" gives "X [-09 020]"). Auto columns match letter case
// aside.
std::string RecordEditorLabel(const std::string& name, const std::string& typeText,
                              const std::vector<std::string>& autoColumns);

// A typed "\n" (backslash, n) becomes a line break (CR LF).
std::string StoredRecordValue(const std::string& typed);

// The ID of the record the editor opens: kind 1 addresses (a negative reference is minus the ID,
// otherwise a row of the address results), kind 2 products (a row of the product results).
// 0 when the referenced row does not exist.
int RecordEditorId(int kind, int recordRef);

}  // namespace kalvo
