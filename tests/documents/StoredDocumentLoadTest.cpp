/*
 * Checks how the raw text columns of a loaded document become a typed record, without a database.
 * The helpers build a DocumentTable as a query would fill it, RecordFromTable converts header and
 * item rows and applies the rules per type, and TakeDocumentValues then copies the settings a
 * document brings along into DocumentValues.
 */
#include <gtest/gtest.h>

#include "documents/DocumentRecord.h"
#include "documents/StoredDocumentLoad.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

class DocumentLoadTest : public test::KalvoTest {};

// One header row with the loader's 49 columns, values given by column name.
DocumentTable Header(std::initializer_list<std::pair<const char*, const char*>> values) {
  DocumentTable t;
  t.headerRows = 1;
  // The table is stored by column first and row second. Columns that a test does not name stay
  // empty, so these tests also run the conversion of empty texts.
  t.apHeaderData.resize(49, std::vector<std::string>{""});
  // The value is put where kLoadHeaderColumns has the name, which keeps the tests independent of
  // the column order. A name that is not in the list is dropped without an error.
  for (const auto& [name, value] : values)
    for (int c = 0; c < 49; ++c)
      if (std::string(kLoadHeaderColumns[c]) == name) t.apHeaderData[size_t(c)][0] = value;
  return t;
}

// Columns are only ever added, so the first row of a table must be the widest, otherwise later
// columns would hold fewer entries than lineRows says.
void AddLine(DocumentTable& t, std::vector<std::string> values) {
  if (t.apLineData.size() < values.size()) t.apLineData.resize(values.size());
  for (size_t c = 0; c < values.size(); ++c) t.apLineData[c].push_back(values[c]);
  ++t.lineRows;
}

}  // namespace

TEST_F(DocumentLoadTest, HeaderFieldsAndTheirRules) {
  DocumentTable t = Header({{"ID", "7"}, {"DOCTYPE", "6"}, {"DOCNR", "82600012"}, {"NAME1", "Huber"},
                            {"LAND", "49"}, {"RABATT", "2.5"}, {"GUELTIG", "30"}, {"NUM1", ""},
                            {"NUM2", "1"}, {"REFERENZ", "R-1"}, {"VAR5", "v5"}});
  const DocumentRecord d = RecordFromTable(t, 0);
  DocumentValues values;
  TakeDocumentValues(d, values);
  EXPECT_EQ(d.ID, 7);
  EXPECT_EQ(d.DOCNR, 82600012);
  EXPECT_EQ(d.NAME1, "Huber");
  EXPECT_EQ(d.LAND, 49);
  EXPECT_DOUBLE_EQ(d.RABATT, 2.5);
  EXPECT_EQ(d.GUELTIG, 30) << "an offer keeps its validity";
  EXPECT_EQ(d.NUM1, 3) << "an empty NUM1 takes PRODUKTZEILEN";
  EXPECT_EQ(values.itemRowLines, 3);
  EXPECT_EQ(values.grossMode, 1);
  EXPECT_EQ(d.REFERENZ, "R-1");
  EXPECT_EQ(d.VAR5, "v5");

  // The same GUELTIG of 30 that the offer kept is dropped for type 0, and STORNO of 1 sets
  // ZEICHEN1 from 9.5 to 0.
  DocumentTable inv = Header({{"DOCTYPE", "0"}, {"GUELTIG", "30"}, {"STORNO", "1"}, {"ZEICHEN1", "9.5"}});
  const DocumentRecord cancelled = RecordFromTable(inv, 0);
  EXPECT_EQ(cancelled.GUELTIG, 0);
  EXPECT_DOUBLE_EQ(cancelled.ZEICHEN1, 0.0) << "a cancelled invoice";
  DocumentTable letter = Header({{"DOCTYPE", "8"}, {"NUM1", "1"}});
  // The same values object is used again on purpose: its 3 comes from the first document and must
  // survive the letter's NUM1 of 1.
  TakeDocumentValues(RecordFromTable(letter, 0), values);
  EXPECT_EQ(values.itemRowLines, 3) << "a letter does not set the lines per item row";
}

TEST_F(DocumentLoadTest, LinesWithTotalsMarkersAndScales) {
  DocumentTable t = Header({{"DOCTYPE", "0"}});
  // The bytes C2 BF are an inverted question mark in UTF-8. Two of them in front are a marker and
  // are cut from the text. 3 times 9.999 is 29.997, and the total comes out rounded at 30.
  AddLine(t, {"1", "7", "P1", "\xC2\xBF\xC2\xBFWare", "9.999", "20", "3", "Stk", "10=9"});
  // An inverted question mark followed by an exclamation mark makes the row a continuation of the
  // one before.
  AddLine(t, {"2", "7", "", "\xC2\xBF!weiter", "0", "20", "0", "", ""});
  const DocumentRecord d = RecordFromTable(t, 0);
  ASSERT_EQ(d.lines.size(), 2u);
  EXPECT_EQ(d.lines[0].BEZEICH, "Ware");
  EXPECT_DOUBLE_EQ(d.lines[0].lineTotal, 30.0);
  EXPECT_EQ(d.lines[0].STAFFEL, "10=9");
  EXPECT_EQ(d.lines[1].isContinuation, 1);

  t.apLineData.resize(8);  // a line table without STAFFEL
  // A count of 2 reads one line and writes that back into lineRows, while the 0 used above takes
  // all rows. The missing ninth column must give an empty STAFFEL and no access beyond the table.
  const DocumentRecord shorter = RecordFromTable(t, 2);
  EXPECT_EQ(t.lineRows, 1) << "the editor's row count plus one";
  ASSERT_EQ(shorter.lines.size(), 1u);
  EXPECT_EQ(shorter.lines[0].STAFFEL, "");
}
