/*
 * Helpers for a record editor: the label of a field, the stored form of a typed value, and the ID
 * of the record being edited. RecordEditorLabel depends on SqlTypeName returning an empty text for
 * a number it does not know.
 */
#include "data/RecordEditorRows.h"

#include "core/TextHelpers.h"
#include "data/ResultLists.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {

std::string SqlTypeName(int sqlType) {
  static const std::pair<int, const char*> kNames[] = {
      {-11, "Guid"},    {-7, "Bit"},     {-6, "TinyInt"},      {-5, "BigInt"},
      {-4, "LongVarBinary"}, {-3, "VarBinary"}, {-2, "Binary"}, {-1, "LongVarChar"},
      {0, "Unbek."},    {1, "Char"},     {2, "Numeric"},       {3, "Decimal"},
      {4, "Integer"},   {5, "SamlInt"},  {6, "Float"},         {7, "Real"},
      {8, "Double"},    {9, "DateTime"}, {10, "Time"},         {11, "TimeStamp"},
      {12, "VarChar"},
  };
  for (const auto& [type, name] : kNames)
    if (type == sqlType) return name;
  return {};
}

std::string RecordEditorLabel(const std::string& name, const std::string& typeText,
                              const std::vector<std::string>& autoColumns) {
  std::string typeName = SqlTypeName(int(LeadingInteger(typeText)));
  std::string label = name + " [";
  if (typeName.empty()) {
    // An unknown type shows its text unchanged: "99 5" gives "[99 5]".
    label += typeText;
  } else {
    // The type text holds the type number, a blank and the precision: "12 50" is labelled
    // "VarChar:50". Without a second number the precision is 0.
    size_t blank = typeText.find(' ');
    long long precision = blank == std::string::npos ? 0 : LeadingInteger(typeText.substr(blank + 1));
    label += typeName + ":" + std::to_string(precision);
  }
  for (const auto& a : autoColumns)
    if (EqualsNoCase(a, name)) {  // PostgreSQL reports its names in lower case
      label += " [AUTOWERT";
      break;
    }
  return label + "]";
}

// A typed backslash followed by n, two characters, is stored as a CR LF line break.
std::string StoredRecordValue(const std::string& typed) { return ReplaceAll(typed, "\\n", "\r\n"); }

int RecordEditorId(int kind, int recordRef) {
  // For kind 1 a negative reference carries the ID itself: -17 means record 17. Otherwise the
  // reference is a row of the result lists.
  if (kind == 1 && recordRef < 0) return -recordRef;
  // Must precede the conversion to size_t below, which would turn a negative row into a huge one.
  // A row past the end also gives 0.
  if (recordRef < 0) return 0;
  const std::vector<std::string>& ids =
      kind == 2 ? ProductResultColumns()[ProductResult::ID] : AddressResultColumns()[AddressResult::ID];
  return size_t(recordRef) < ids.size() ? int(LeadingInteger(ids[size_t(recordRef)])) : 0;
}

}  // namespace kalvo
