#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "DbfDump.h"
#include "core/dbase/DbfTable.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::DumpDbf;
using kalvo::test::Str;

namespace {

const std::vector<DbfField> kFields = {
    {"NR", 'N', 6, 0}, {"NAME", 'C', 12, 0}, {"BETRAG", 'N', 8, 2}};

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

}  // namespace

class DbfTableTest : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    FixClock(20260314, 90507);
    path_ = Dir().File("kunden.xx1");
  }
  std::string path_;
};

TEST_F(DbfTableTest, WritesAStandardDbase3FileThatAnotherReaderOpens) {
  DbfTable t;
  ASSERT_TRUE(t.Create(path_, kFields));
  const struct {
    long long nr;
    const char* name;
  } rows[] = {{1, "Müller"}, {-42, "Größe € äöüßX"}, {123456, "abcdefghijklmnop"}};
  for (const auto& r : rows) {
    t.AppendStart();
    t.AssignNumber(0, r.nr);
    t.Assign(1, r.name);
    t.AssignNumber(2, r.nr);
    ASSERT_EQ(t.Append(), kDbfOk);
  }
  ASSERT_EQ(t.Flush(), kDbfOk);
  t.Close();

  std::string b = kalvo::test::ReadBytes(path_);
  const size_t headerLength = 32 + 32 * 3 + 1, recordLength = 1 + 6 + 12 + 8;
  ASSERT_EQ(b.size(), headerLength + 3 * recordLength + 1);
  EXPECT_EQ(uint8_t(b[0]), 0x03);  // dBASE III, no memo
  EXPECT_EQ(uint8_t(b[1]), 126);   // 2026, counted from 1900
  EXPECT_EQ(uint8_t(b[2]), 3);
  EXPECT_EQ(uint8_t(b[3]), 14);
  EXPECT_EQ(Le32(b, 4), 3u);
  EXPECT_EQ(uint8_t(b[29]), 0x03);  // language driver: Windows-1252
  EXPECT_EQ(b[headerLength - 1], '\x0D');
  EXPECT_EQ(b.back(), '\x1A');
  EXPECT_EQ(b.substr(headerLength + recordLength, recordLength), std::string(" ") + "   -42" +
                                                                     "Gr\xF6\xDF"
                                                                     "e \x80 \xE4\xF6\xFC\xDF" +
                                                                     "  -42.00");

  QJsonObject d = DumpDbf(path_);
  ASSERT_FALSE(d.isEmpty());
  EXPECT_EQ(Str(d["encoding"]), "cp1252");
  EXPECT_EQ(d["numrecords"].toInt(), 3);
  QJsonArray fields = d["fields"].toArray();
  ASSERT_EQ(fields.size(), 3);
  EXPECT_EQ(fields[2].toArray(), (QJsonArray{"BETRAG", "N", 8, 2}));
  QJsonArray recs = d["records"].toArray();
  ASSERT_EQ(recs.size(), 3);
  EXPECT_EQ(recs[0].toArray()[1].toString(), QString("Müller"));
  EXPECT_EQ(recs[1].toArray()[0].toInt(), -42);
  EXPECT_EQ(recs[1].toArray()[1].toString(), QString("Größe € äöüß"));
  EXPECT_EQ(recs[2].toArray()[1].toString(), QString("abcdefghijkl"));
  EXPECT_DOUBLE_EQ(recs[1].toArray()[2].toDouble(), -42.0);
  EXPECT_TRUE(recs[2].toArray()[2].isNull());  // 123456.00 does not fit 8 places: "*" filled
}

TEST_F(DbfTableTest, PositionsRewritesInPlaceAndReportsWhatItCannotReach) {
  DbfTable t;
  ASSERT_TRUE(t.Create(path_, kFields));
  for (int i = 0; i < 5; ++i) ASSERT_EQ(t.AppendBlank(), kDbfOk);
  EXPECT_EQ(t.RecordCount(), 5);

  ASSERT_EQ(t.Go(3), kDbfOk);
  t.Assign(1, "dritter");
  t.AssignNumber(0, 1234567);  // does not fit six places
  ASSERT_EQ(t.Flush(), kDbfOk);
  EXPECT_EQ(t.Go(0), kDbfNoRecord);
  EXPECT_EQ(t.Go(6), kDbfNoRecord);
  ASSERT_EQ(t.Go(3), kDbfOk);
  EXPECT_EQ(t.FieldText(1), "dritter     ");
  EXPECT_EQ(t.FieldText(0), "******");
  EXPECT_EQ(t.FieldIndex("name"), 1);
  EXPECT_EQ(t.FieldIndex("FEHLT"), -1);
  t.Close();
  EXPECT_EQ(t.RecordCount(), kDbfError);
  EXPECT_EQ(t.Go(1), kDbfError);

  // The rewrite changed nothing but that record.
  EXPECT_EQ(DumpDbf(path_)["numrecords"].toInt(), 5);
}

TEST_F(DbfTableTest, ZapRemovesARangeAndMovesTheRestUp) {
  DbfTable t;
  ASSERT_TRUE(t.Create(path_, kFields));
  for (int i = 1; i <= 10; ++i) {
    t.AppendStart();
    t.AssignNumber(0, i);
    ASSERT_EQ(t.Append(), kDbfOk);
  }
  ASSERT_EQ(t.Zap(1, 4), kDbfOk);
  EXPECT_EQ(t.RecordCount(), 6);
  ASSERT_EQ(t.Go(1), kDbfOk);
  EXPECT_EQ(t.FieldText(0), "     5");
  ASSERT_EQ(t.Zap(5, 99), kDbfOk);  // the end is clamped to the last record
  EXPECT_EQ(t.RecordCount(), 4);
  ASSERT_EQ(t.Zap(3, 2), kDbfOk);  // an empty range removes nothing
  EXPECT_EQ(t.RecordCount(), 4);
  t.Close();

  struct stat st;
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(size_t(st.st_size), 32 + 32 * 3 + 1 + 4 * 27 + 1);
  QJsonArray recs = DumpDbf(path_)["records"].toArray();
  ASSERT_EQ(recs.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(recs[i].toArray()[0].toInt(), 5 + i);
}

TEST_F(DbfTableTest, NeverReplacesAFileAndRefusesWhatIsNoTable) {
  kalvo::test::WriteBytes(path_, "kein dBASE\r\n");
  DbfTable t;
  errno = 0;
  EXPECT_FALSE(t.Create(path_, kFields));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(kalvo::test::ReadBytes(path_), "kein dBASE\r\n");
  EXPECT_FALSE(t.Open(path_));
  EXPECT_FALSE(t.Open(Dir().File("fehlt")));
  EXPECT_FALSE(t.Create(Dir().File("x"), {{"ZU_LANGER_NAME", 'C', 5, 0}}));
  EXPECT_FALSE(t.IsOpen());
}

TEST_F(DbfTableTest, ATableAppearsWholeAndAnEmptyLeftoverIsReplaced) {
  {
    DbfTable t;
    ASSERT_TRUE(t.Create(path_, kFields));
  }
  // Written aside and linked into place: nothing else is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Dir().Path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{FileNamePart(path_)});
  EXPECT_GT(kalvo::test::ReadBytes(path_).size(), 32u);

  // The empty file an interrupted creation of older days left holds nothing to keep.
  kalvo::test::WriteBytes(path_, "");
  DbfTable t;
  ASSERT_TRUE(t.Create(path_, kFields));
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_EQ(t.Fields().size(), kFields.size());
}
