/*
 * Exercises a dBASE III table class by writing small tables and checking them three ways: through
 * the class itself, as raw bytes at computed offsets, and through a separate Python reader. Later
 * tests alter the file behind the class, either through a second handle while ours stays open or
 * by rewriting the bytes between closing and reopening. They pin that an append follows what the
 * file really holds, that header damage is repaired on opening, and that an unreadable file is
 * moved aside instead of being lost. The byte offsets depend on the one field list the tests
 * share.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "DbfDump.h"
#include "core/dbase/DamagedTable.h"
#include "core/dbase/DbfTable.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::DumpDbf;
using kalvo::test::Str;

namespace {

// The widths fix the numbers used throughout: a record is 1 + 6 + 12 + 8 = 27 bytes, its first
// byte being the deletion flag, and the header is 32 + 3 x 32 + 1 = 129 bytes. A changed field
// here shifts the offsets the tests compute.
const std::vector<DbfField> kFields = {
    {"NR", 'N', 6, 0}, {"NAME", 'C', 12, 0}, {"BETRAG", 'N', 8, 2}};

// Each byte goes through uint8_t first, because a plain char may be signed and a value from 0x80
// up would spread its sign over the higher bytes.
uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

}  // namespace

class DbfTableTest : public kalvo::test::KalvoTest {
 protected:
  // The base set-up runs first. The clock is then fixed because the header stores the date of the
  // last write, which the byte checks compare.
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
  // The texts probe the 12-character field. The second has 13 characters and loses its X, although
  // its UTF-8 form is longer still: the cut counts characters of the one-byte code page, not UTF-8
  // bytes.
  const struct {
    long long nr;
    const char* name;
  } rows[] = {{1, "Müller"}, {-42, "Größe € äöüßX"}, {123456, "abcdefghijklmnop"}};
  for (const auto& r : rows) {
    // AppendStart begins a new record, the assignments fill it and Append writes it, so the three
    // steps must keep this order.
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
  // The one byte beyond header and records is the end-of-file mark: 129 + 3 x 27 + 1 = 211.
  ASSERT_EQ(b.size(), headerLength + 3 * recordLength + 1);
  EXPECT_EQ(uint8_t(b[0]), 0x03);  // dBASE III, no memo
  EXPECT_EQ(uint8_t(b[1]), 126);   // 2026, counted from 1900
  EXPECT_EQ(uint8_t(b[2]), 3);
  EXPECT_EQ(uint8_t(b[3]), 14);
  EXPECT_EQ(Le32(b, 4), 3u);
  EXPECT_EQ(uint8_t(b[29]), 0x03);  // language driver: Windows-1252
  EXPECT_EQ(b[headerLength - 1], '\x0D');
  EXPECT_EQ(b.back(), '\x1A');
  // The second record starts at 129 + 27 = 156, and its leading blank marks it as not deleted. The
  // literal is split after \xDF because the following e is a hex digit and would be taken into the
  // escape.
  EXPECT_EQ(b.substr(headerLength + recordLength, recordLength), std::string(" ") + "   -42" +
                                                                     "Gr\xF6\xDF"
                                                                     "e \x80 \xE4\xF6\xFC\xDF" +
                                                                     "  -42.00");

  QJsonObject d = DumpDbf(path_);
  // DumpDbf gives an empty object when the reader cannot start, fails or leaves no output, so this
  // check tells a failed dump from wrong contents.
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

  // Go makes record 3 current, so the assignments that follow change that record and Flush writes
  // it back in place; no AppendStart is involved.
  ASSERT_EQ(t.Go(3), kDbfOk);
  t.Assign(1, "dritter");
  t.AssignNumber(0, 1234567);  // does not fit six places
  ASSERT_EQ(t.Flush(), kDbfOk);
  // Records are numbered from 1. Both 0 and one past the last give kDbfNoRecord, which stays
  // distinct from the kDbfError a closed table gives below.
  EXPECT_EQ(t.Go(0), kDbfNoRecord);
  EXPECT_EQ(t.Go(6), kDbfNoRecord);
  ASSERT_EQ(t.Go(3), kDbfOk);
  EXPECT_EQ(t.FieldText(1), "dritter     ");
  // A number too wide for its field is shown as asterisks over the full width instead of being cut
  // to a wrong value.
  EXPECT_EQ(t.FieldText(0), "******");
  // The name is looked up without regard to case, and an unknown one gives -1.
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
  // Both ends of the range are included: records 1 to 4 go, and the old record 5 becomes record 1.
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
  // Zap must shorten the file as well as lower the count. Of 5 to 10, the second call removed 9
  // and 10, which leaves 129 + 4 x 27 + 1 = 238 bytes.
  EXPECT_EQ(size_t(st.st_size), 32 + 32 * 3 + 1 + 4 * 27 + 1);
  QJsonArray recs = DumpDbf(path_)["records"].toArray();
  ASSERT_EQ(recs.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(recs[i].toArray()[0].toInt(), 5 + i);
}

// Whatever another writer did to the file between two of our appends, the next one follows the
// records the file holds and numbers after them: an append of its own, a record it wrote before
// it crashed (no count), a cut of the first records, a header whose count it set wrong.
TEST_F(DbfTableTest, AnAppendAfterAnotherWriterFollowsWhatTheFileHolds) {
  const size_t headerLength = 32 + 32 * 3 + 1, recordLength = 27;
  struct Case {
    const char* other;
    std::function<void(DbfTable& other, int fd)> apply;
    std::vector<std::string> names;  // the records after our third append
  };
  // Only the name is assigned here; the number in field 0 is left to SetRecordNumberField, which
  // is what the last record's check relies on.
  auto append = [](DbfTable& t, const std::string& name) {
    t.AppendStart();
    t.Assign(1, name);
    return t.Append();
  };
  const std::vector<Case> cases = {
      {"appended", [&](DbfTable& o, int) { ASSERT_EQ(append(o, "fremd"), kDbfOk); },
       {"eins", "zwei", "fremd", "drei"}},
      {"crashed after its record",
       [&](DbfTable&, int fd) {
         // A whole 27-byte record plus a new end mark is written at 129 + 2 x 27 = 183, over the
         // old end mark. The header still counts 2, so only the file's size reveals the third
         // record.
         std::string record = " " + std::string("     0") + "verwaist    " + "    0.00";
         record += char(0x1A);
         ASSERT_EQ(::pwrite(fd, record.data(), record.size(), off_t(headerLength + 2 * recordLength)),
                   ssize_t(record.size()));
       },
       {"eins", "zwei", "verwaist", "drei"}},
      {"cut the first record", [&](DbfTable& o, int) { ASSERT_EQ(o.Zap(1, 1), kDbfOk); },
       {"zwei", "drei"}},
      {"set the count too high",
       [&](DbfTable&, int fd) {
         // The count sits at offset 4, low byte first. It now claims 9 records while the file
         // still holds 2.
         const char count[4] = {9, 0, 0, 0};
         ASSERT_EQ(::pwrite(fd, count, 4, 4), 4);
       },
       {"eins", "zwei", "drei"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    // Create refuses a file that already has contents, so each case has to clear the table and the
    // copy a repair may have left.
    std::filesystem::remove(path_);
    std::filesystem::remove(path_ + ".defekt");
    DbfTable ours;
    ASSERT_TRUE(ours.Create(path_, kFields));
    ours.SetRecordNumberField(0);
    ASSERT_EQ(append(ours, "eins"), kDbfOk);
    ASSERT_EQ(append(ours, "zwei"), kDbfOk);
    {
      DbfTable other;
      ASSERT_TRUE(other.Open(path_));
      other.SetRecordNumberField(0);
      // The change happens after the second handle has opened the file, so a repair on opening
      // cannot hide it. Our own handle, open all along, has to notice it during its next append.
      c.apply(other, other.Descriptor());
    }
    ASSERT_EQ(append(ours, "drei"), kDbfOk);
    // The new record's number is its position in the file, not a counter kept in memory: 4 after
    // the foreign append, but 2 once the first record was cut away.
    EXPECT_EQ(ours.RecordNumber(), long(c.names.size()));
    EXPECT_EQ(ours.RecordCount(), long(c.names.size()));
    ours.Close();
    QJsonObject d = DumpDbf(path_);
    EXPECT_EQ(d["numrecords"].toInt(), int(c.names.size()));
    QJsonArray recs = d["records"].toArray();
    ASSERT_EQ(recs.size(), int(c.names.size()));
    for (int i = 0; i < recs.size(); ++i)
      EXPECT_EQ(Str(recs[i].toArray()[1]), c.names[size_t(i)]) << "record " << i + 1;
    // Our record is numbered after everything before it.
    EXPECT_EQ(recs[recs.size() - 1].toArray()[0].toInt(), int(c.names.size()));
    // The exact size shows that the append overwrote the old end mark and left a single one behind
    // the last record.
    EXPECT_EQ(std::filesystem::file_size(path_), headerLength + c.names.size() * recordLength + 1);
  }
}

TEST_F(DbfTableTest, NeverReplacesAFileAndRefusesWhatIsNoTable) {
  kalvo::test::WriteBytes(path_, "kein dBASE\r\n");
  DbfTable t;
  // Cleared beforehand so that EEXIST can only come from the Create below.
  errno = 0;
  EXPECT_FALSE(t.Create(path_, kFields));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(kalvo::test::ReadBytes(path_), "kein dBASE\r\n");
  EXPECT_FALSE(t.Open(path_));
  EXPECT_FALSE(t.Open(Dir().File("fehlt")));
  // dBASE III field names hold at most 10 characters. This one has 14, and Create refuses it
  // instead of cutting it.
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
  // Comparing the whole folder listing also catches a temporary file left behind by Create.
  EXPECT_EQ(names, std::vector<std::string>{FileNamePart(path_)});
  EXPECT_GT(kalvo::test::ReadBytes(path_).size(), 32u);

  // The empty file an interrupted creation of older days left holds nothing to keep.
  kalvo::test::WriteBytes(path_, "");
  DbfTable t;
  ASSERT_TRUE(t.Create(path_, kFields));
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_EQ(t.Fields().size(), kFields.size());
}

// The header length is checked against the field descriptors and their end marker before
// anything else: a damaged one is set right without losing or shifting a record, and every repair
// that changes more than the count keeps the original beside the table.
TEST_F(DbfTableTest, HeaderDamageIsRepairedWithoutShiftingARecordAndTheOriginalIsKept) {
  const size_t headerLength = 32 + 32 * 3 + 1, recordLength = 27;
  // The header length is a 16-bit number at offsets 8 and 9, low byte first.
  auto setLength = [](std::string& b, uint32_t n) {
    b[8] = char(n & 0xFF);
    b[9] = char(n >> 8);
  };
  auto setCount = [](std::string& b, uint32_t n) {
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = char(n >> (8 * i));
  };
  struct Case {
    const char* damage;
    std::function<void(std::string&)> apply;
    long records;        // whole records after the repair
    long lengthBefore;   // the header length reported as found; -1: none reported
    long countBefore;    // the count reported as found; -1: none reported
    bool copyKept;
  };
  // The number of whole records follows from the file's size. The cut file has 129 + 4 x 27 + 10
  // bytes, so 4 records survive although the header says 5. With length 300 and count 2 the header
  // is wrong twice, yet (265 - 129) / 27 still gives 5. Correcting the count alone keeps no copy.
  const std::vector<Case> cases = {
      {"header length 40 too long", [&](std::string& b) { setLength(b, headerLength + 40); }, 5,
       long(headerLength) + 40, -1, true},
      {"header length 0", [&](std::string& b) { setLength(b, 0); }, 5, 0, -1, true},
      {"header length one short", [&](std::string& b) { setLength(b, headerLength - 1); }, 5,
       long(headerLength) - 1, -1, true},
      {"cut inside the last record",
       [&](std::string& b) { b.resize(headerLength + 4 * recordLength + 10); }, 4, -1, 5, true},
      {"count beyond the file", [&](std::string& b) { setCount(b, 9); }, 5, -1, 9, false},
      {"header length and count", [&](std::string& b) { setLength(b, 300), setCount(b, 2); }, 5,
       300, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // A leftover copy would push the next one to a higher number, and the checks below expect the
    // plain .defekt name.
    for (const std::string& f : {path_, path_ + ".defekt", path_ + ".defekt2"})
      std::filesystem::remove(f);
    {
      DbfTable t;
      ASSERT_TRUE(t.Create(path_, kFields));
      for (int i = 1; i <= 5; ++i) {
        t.AppendStart();
        t.AssignNumber(0, i);
        t.Assign(1, "Satz " + std::to_string(i));
        ASSERT_EQ(t.Append(), kDbfOk);
      }
    }
    // The table went out of scope above, so its file is complete before the raw bytes are read and
    // damaged.
    std::string bytes = kalvo::test::ReadBytes(path_);
    c.apply(bytes);
    kalvo::test::WriteBytes(path_, bytes);

    DbfTable t;
    ASSERT_TRUE(t.Open(path_));
    // Opening succeeds in spite of the damage; what was repaired has to be fetched separately
    // through TakeRepair, which is empty when nothing was.
    std::optional<DbfRepair> repair = t.TakeRepair();
    ASSERT_TRUE(repair);
    EXPECT_EQ(repair->headerLengthBefore, c.lengthBefore);
    EXPECT_EQ(repair->countBefore, c.countBefore);
    EXPECT_EQ(t.RecordCount(), c.records);
    for (long r = 1; r <= c.records; ++r) {
      ASSERT_EQ(t.Go(r), kDbfOk);
      // The text is padded to 12 characters, so a record read even one byte off would not match.
      EXPECT_EQ(t.FieldText(1), "Satz " + std::to_string(r) + "      ") << "not shifted";
    }
    t.Close();
    EXPECT_EQ(repair->keptCopy.empty(), !c.copyKept);
    if (c.copyKept) {
      EXPECT_EQ(repair->keptCopy, path_ + ".defekt");
      EXPECT_EQ(kalvo::test::ReadBytes(repair->keptCopy), bytes) << "the original, byte for byte";
    }
    EXPECT_FALSE(std::filesystem::exists(path_ + ".defekt2")) << "one copy per repair";
    QJsonObject d = DumpDbf(path_);
    EXPECT_EQ(d["numrecords"].toInt(), c.records);
    QJsonArray recs = d["records"].toArray();
    ASSERT_EQ(recs.size(), c.records);
    for (int i = 0; i < recs.size(); ++i) EXPECT_EQ(recs[i].toArray()[0].toInt(), i + 1);
    // A second opening that reports nothing shows that the repair reached the file and was not
    // just applied in memory.
    DbfTable again;
    ASSERT_TRUE(again.Open(path_));
    EXPECT_FALSE(again.TakeRepair()) << "repaired once";
  }
}

// A header that other writers pad behind the end marker stands as it is.
TEST_F(DbfTableTest, APaddedHeaderThatTheFileBearsOutIsNoDamage) {
  {
    DbfTable t;
    ASSERT_TRUE(t.Create(path_, kFields));
    t.AppendStart();
    t.Assign(1, "einzig");
    ASSERT_EQ(t.Append(), kDbfOk);
  }
  const size_t headerLength = 32 + 32 * 3 + 1;
  std::string b = kalvo::test::ReadBytes(path_);
  // The padding goes between the 0x0D marker and the first record, and the length below grows by
  // the same 32 to 161. Since the records do start there, the larger length is right and must not
  // be repaired to 129.
  b.insert(headerLength, std::string(32, '\0'));
  b[8] = char((headerLength + 32) & 0xFF);
  b[9] = char((headerLength + 32) >> 8);
  kalvo::test::WriteBytes(path_, b);
  DbfTable t;
  ASSERT_TRUE(t.Open(path_));
  EXPECT_FALSE(t.TakeRepair());
  ASSERT_EQ(t.Go(1), kDbfOk);
  EXPECT_EQ(t.FieldText(1), "einzig      ");
  t.Close();
  // Opening, reading and closing must leave the file unchanged to the byte, including its header
  // date.
  EXPECT_EQ(kalvo::test::ReadBytes(path_), b);
}

// What is no table, or not the table asked for, goes aside whole under a free name; a file that
// merely cannot be opened stays where it is.
TEST_F(DbfTableTest, ATableThatCannotBeReadIsMovedAsideWhole) {
  const std::vector<std::string> names = {"NR", "NAME"};
  std::string kept;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string noMarker;
  {
    DbfTable t;
    ASSERT_TRUE(t.Create(path_, kFields));
  }
  // Keeps the first 128 bytes, which is the header with its three descriptors but without the 0x0D
  // that ends them.
  noMarker = kalvo::test::ReadBytes(path_).substr(0, 32 + 32 * 3);
  std::string otherFields;
  {
    DbfTable t;
    // The table made above still lies at this path, and Create would refuse it.
    std::filesystem::remove(path_);
    ASSERT_TRUE(t.Create(path_, {{"ANDERS", 'C', 5, 0}}));
  }
  otherFields = kalvo::test::ReadBytes(path_);
  const Case cases[] = {{"no dBASE file", "kein dBASE\r\n"},
                        {"descriptors without their end marker", noMarker},
                        {"other fields", otherFields}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kalvo::test::WriteBytes(path_, c.bytes);
    DbfTable t;
    // Renew tells the caller that the path is free for a new table. The third case is a sound
    // dBASE file, refused only because its fields do not match the names asked for.
    ASSERT_EQ(OpenOrMoveAside(t, path_, names, kept), TableOpening::Renew);
    // The copies pile up here on purpose: the first is .defekt, then .defekt2 and .defekt3, so an
    // earlier copy is not overwritten.
    EXPECT_EQ(kept, path_ + ".defekt" + (++n > 1 ? std::to_string(n) : ""));
    EXPECT_EQ(kalvo::test::ReadBytes(kept), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_FALSE(t.IsOpen());
  }
  // An empty file a crash left holds nothing to keep.
  kalvo::test::WriteBytes(path_, "");
  DbfTable t;
  EXPECT_EQ(OpenOrMoveAside(t, path_, names, kept), TableOpening::Renew);
  // The variable still held the last copy's name, so this also shows that the call resets it when
  // nothing was kept.
  EXPECT_EQ(kept, "");
  std::filesystem::remove(path_);
  // A missing file counts as Failed, not Renew. A caller that wants to create it has to look at
  // errno for ENOENT.
  EXPECT_EQ(OpenOrMoveAside(t, path_, names, kept), TableOpening::Failed);
  EXPECT_EQ(errno, ENOENT);
  std::filesystem::create_directory(path_);
  EXPECT_EQ(OpenOrMoveAside(t, path_, names, kept), TableOpening::Failed);
  EXPECT_TRUE(std::filesystem::is_directory(path_)) << "not ours to move";
  std::filesystem::remove(path_);
  ASSERT_TRUE(t.Create(path_, kFields));
  t.Close();
  EXPECT_EQ(OpenOrMoveAside(t, path_, names, kept), TableOpening::Opened);
  EXPECT_TRUE(t.IsOpen());
}
