/*
 * Checks the small helpers behind the record editor: labels made from column name and type, typed
 * line breaks, the ID of the record to open, and the parts of comma lists. They are plain lookups
 * and conversions; only the record ID depends on shared state, the result lists.
 */
#include "data/CommaParts.h"
#include "data/RecordEditorRows.h"
#include "data/ResultLists.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::KalvoTest;
using Strings = std::vector<std::string>;

TEST(RecordEditorLabels, TypeNamesPrecisionAndAutoColumns) {
  const Strings autos = {"ID", "NR_AUTO"};
  // The type text holds a type code and a precision: "012 050" becomes VarChar:50. A code without
  // a name leaves the text as it is. Auto columns are matched without regard to letter case.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"NAME1", "012 050", "NAME1 [VarChar:50]"},
      {"ID", "004 010", "ID [Integer:10 [AUTOWERT]"},
      {"id", "004 010", "id [Integer:10 [AUTOWERT]"},
      {"NR", "004 010", "NR [Integer:10]"},
      {"N", "005 005", "N [SamlInt:5]"},
      {"D", "011 019", "D [TimeStamp:19]"},
      {"G", "-11 016", "G [Guid:16]"},
      {"W", "-09 020", "W [-09 020]"},
      {"X", "093 019", "X [093 019]"},
  };
  for (const auto& [name, type, label] : cases) EXPECT_EQ(RecordEditorLabel(name, type, autos), label);
  EXPECT_EQ(SqlTypeName(0), "Unbek.");
  EXPECT_EQ(SqlTypeName(-8), "");
}

TEST(RecordEditorValues, ATypedBackslashNBecomesALineBreak) {
  EXPECT_EQ(StoredRecordValue("Zeile 1\\nZeile 2\\n"), "Zeile 1\r\nZeile 2\r\n");
  EXPECT_EQ(StoredRecordValue("C:\\neu"), "C:\r\neu") << "on purpose: every backslash-n";
  EXPECT_EQ(StoredRecordValue("ohne"), "ohne");
}

class RecordEditorRecord : public KalvoTest {};

TEST_F(RecordEditorRecord, TheOpenedRecordComesFromTheReference) {
  AddressResultColumns()[AddressResult::ID] = {"11", "12"};
  ProductResultColumns()[ProductResult::ID] = {"21"};
  // For addresses a negative reference is the ID itself with its sign turned, others are a row
  // index. Index 2 lies beyond the two rows and gives 0, as does a negative reference for
  // products.
  EXPECT_EQ(RecordEditorId(1, -5), 5);
  EXPECT_EQ(RecordEditorId(1, 1), 12);
  EXPECT_EQ(RecordEditorId(1, 2), 0);
  EXPECT_EQ(RecordEditorId(2, 0), 21);
  EXPECT_EQ(RecordEditorId(2, -21), 0);
}

TEST(CommaPartsOfLists, FirstAndSecondItem) {
  EXPECT_EQ(FirstCommaPart("A"), "A");
  EXPECT_EQ(SecondCommaPart("A"), "");
  EXPECT_EQ(FirstCommaPart("A,B,C"), "A");
  EXPECT_EQ(SecondCommaPart("A,B,C"), "B");
  // The blank after the comma is not part of the name.
  EXPECT_EQ(SecondCommaPart("MENGE, EINHEIT"), "EINHEIT");
  EXPECT_EQ(FirstCommaPart(""), "");
  EXPECT_EQ(SecondCommaPart("A,"), "");
}

}  // namespace
}  // namespace kalvo
