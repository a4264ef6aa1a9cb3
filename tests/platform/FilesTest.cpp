/*
 * Checks the helpers that read, write, find and lock files and run programs, using the real file
 * system and real child processes. Tests that need files make a TempDir of their own and build
 * paths from it, so they share no state. One helper often measures another: what WriteFileAtomic
 * wrote is read back with ReadFileBytes, listed, looked up or examined with stat. The lock test
 * forks, since it needs a second process that holds the file and then dies.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileLock.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::TempDir;

TEST(Files, AtomicWriteReplacesWholeFileAndKeepsMode) {
  TempDir d;
  std::string p = d.File("profil.cfg");
  ASSERT_TRUE(WriteFileAtomic(p, "alt", 0600));
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // This call gives no mode, so the 0600 found afterwards shows that a replacement takes over the
  // mode of the file it replaces.
  ASSERT_TRUE(WriteFileAtomic(p, "neu\r\n"));
  EXPECT_EQ(*ReadFileBytes(p), "neu\r\n");
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ListMatchingFiles(d.Path(), "*").size(), 1u) << "no temporary file left behind";
}

TEST(Files, AtomicWriteIntoMissingFolderFails) {
  TempDir d;
  EXPECT_FALSE(WriteFileAtomic(d.File("fehlt/x.cfg"), "x"));
}

TEST(Files, LinesSplitOnCrLfAndLfAndAreWrittenCp1252) {
  // A lone CR does not end a line, so "c\rd" stays whole, and the LF at the end opens no further
  // empty line: three entries, not four.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd\n"), (std::vector<std::string>{"a", "b", "c\rd"}));
  EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  TempDir d;
  ASSERT_TRUE(WriteCp1252LinesAtomic(d.File("t.txt"), {"Jänner", "€"}));
  // In CP1252 "ä" is the byte E4 and "€" the byte 80. The last line gets its CR LF too.
  EXPECT_EQ(*ReadFileBytes(d.File("t.txt")), "J\xE4nner\r\n\x80\r\n");
  EXPECT_EQ(*ReadCp1252Lines(d.File("t.txt")), (std::vector<std::string>{"Jänner", "€"}));
}

// Files from outside (command files, templates, profiles) may be anything a path can name: only a
// plain file of the bounded size is read, and nothing makes the read wait or go on without end.
TEST(Files, OnlyAPlainFileOfTheBoundedSizeIsRead) {
  TempDir d;
  const std::string fifo = d.File("befehl.fifo");
  // Opening a FIFO to read normally waits for a writer, so a reader that did not refuse it would
  // hang the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string large = d.File("gross.txt");
  // 101 bytes is one more than the bound of 100 passed below, the smallest size that must be
  // refused.
  test::WriteBytes(large, std::string(101, 'x'));
  const std::string plain = d.File("klein.txt");
  test::WriteBytes(plain, "BRIEF\r\n");
  ::mkdir(d.File("ordner").c_str(), 0755);
  struct Case {
    std::string path;
    ReadRefusal refusal;
    std::optional<std::string> bytes;
  } cases[] = {
      {plain, ReadRefusal::None, "BRIEF\r\n"},
      {fifo, ReadRefusal::NotRegular, std::nullopt},  // no writer ever comes
      {"/dev/zero", ReadRefusal::NotRegular, std::nullopt},  // no end ever comes
      {d.File("ordner"), ReadRefusal::NotRegular, std::nullopt},
      {large, ReadRefusal::TooLarge, std::nullopt},
      // The entry says 0 bytes; what arrives is more than the bound.
      {"/proc/self/maps", ReadRefusal::TooLarge, std::nullopt},
      {d.File("fehlt.txt"), ReadRefusal::Missing, std::nullopt},
  };
  for (const Case& c : cases) {
    const BoundedRead read = ReadRegularFile(c.path, 100);
    EXPECT_EQ(int(read.refusal), int(c.refusal)) << c.path;
    EXPECT_EQ(read.bytes, c.bytes) << c.path;
  }
  EXPECT_EQ(ReadFileBytes(fifo), std::nullopt) << "the unbounded read takes no FIFO either";
  EXPECT_EQ(ReadFileBytes(large), std::string(101, 'x'));
}

TEST(Files, PathPartsTakeBackslashesAsSeparators) {
  EXPECT_EQ(FileNamePart("C:\\p\\privat.cfg"), "privat.cfg");
  EXPECT_EQ(FolderPart("/home/u/logo.bmp"), "/home/u/");
  EXPECT_EQ(FolderPart("logo.bmp"), "");
  EXPECT_EQ(EnsureTrailingSlash("/data"), "/data/");
  // A backslash at the end is turned into a slash; no second separator is added.
  EXPECT_EQ(EnsureTrailingSlash("Vorlagen\\"), "Vorlagen/");
}

TEST(FileLookup, ExactFirstThenCaseInsensitive) {
  TempDir d;
  ASSERT_TRUE(WriteFileAtomic(d.File("VORLAGE1003.QZR"), "x"));
  ASSERT_TRUE(WriteFileAtomic(d.File("Brief.txt"), "x"));
  ASSERT_TRUE(WriteFileAtomic(d.File("brief.txt"), "y"));
  EXPECT_EQ(*FindFile(d.File("vorlage1003.qzr")), d.File("VORLAGE1003.QZR"));
  EXPECT_EQ(*FindFile(d.File("brief.txt")), d.File("brief.txt"));
  // Both "Brief.txt" and "brief.txt" match without case. "B" (0x42) sorts before "b" (0x62), so
  // the capital one wins.
  EXPECT_EQ(*FindFile(d.File("BRIEF.TXT")), d.File("Brief.txt")) << "sorted: first match";
  EXPECT_FALSE(FindFile(d.File("fehlt.txt")));
  // For a name that is not there ResolveFile hands back the path asked for, where FindFile gives
  // no value.
  EXPECT_EQ(ResolveFile(d.File("neu.txt")), d.File("neu.txt"));
}

TEST(FileLookup, WildcardsMatchAsOnWindows) {
  // "*.*" also takes names without a dot, and "?" stands for exactly one character, so ".QZ?" does
  // not match ".qz". Case is ignored for umlauts as well.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README", true},       {"*.*", "a.b", true},         {"*.sql", "Kunden.SQL", true},
      {"VORLAGE*.QZ?", "vorlage12.qzr", true}, {"VORLAGE*.QZ?", "vorlage12.qz", false},
      {"?bc", "abc", true},          {"?bc", "bc", false},         {"*", "", true},
      {"ä*", "Ärger.txt", true},     {"a*b*c", "axxbyyc", true},   {"a*b*c", "axxbyy", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(FileLookup, ListingIsSortedAndSkipsDotFilesAndFolders) {
  TempDir d;
  ASSERT_TRUE(WriteFileAtomic(d.File("b.pdf"), "x"));
  ASSERT_TRUE(WriteFileAtomic(d.File("a.pdf"), "x"));
  ASSERT_TRUE(WriteFileAtomic(d.File(".c.pdf"), "x"));
  ::mkdir(d.File("d.pdf").c_str(), 0755);
  EXPECT_EQ(ListMatchingFiles(d.Path(), "*.pdf"), (std::vector<std::string>{"a.pdf", "b.pdf"}));
}

TEST(FileLock, SecondProcessIsRefusedUntilTheHolderDies) {
  TempDir d;
  std::string p = d.File("kalvo.GL");
  // The child reports on fromChild once it has tried the lock. Nothing is ever written to toChild,
  // so the child stays in its read, holding the file.
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    HeldFile held;
    char ok = held.Acquire(p) ? 'y' : 'n';
    (void)!::write(fromChild[1], &ok, 1);
    char c;
    (void)!::read(toChild[0], &c, 1);  // wait until killed
    // _exit skips destructors, so a child that got here would not remove the parent's temporary
    // folder.
    _exit(0);
  }
  char ok = 0;
  // This read waits for the child's answer, so the parent's own attempt cannot come before the
  // child's.
  ASSERT_EQ(::read(fromChild[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  HeldFile mine;
  EXPECT_FALSE(mine.Acquire(p));
  EXPECT_TRUE(IsFileHeldElsewhere(p));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // The child has been reaped by waitpid by now, so its descriptors are closed and the file can be
  // taken.
  EXPECT_TRUE(mine.Acquire(p, "ich", true));
  EXPECT_EQ(*ReadFileBytes(p), "ich");
  mine.Release(true);
  EXPECT_FALSE(FindFile(p)) << "the holder deletes the file";
}

TEST(Process, RunsWithArgumentListAndReportsExitCodes) {
  auto r = RunProcess("sh", {"-c", "exit 3"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 3);
  // An argument with shell characters reaches the program untouched.
  TempDir d;
  // A shell would split this name at the space and the ";" and run the part in "$( )".
  std::string odd = d.File("a b;$(echo x)");
  r = RunProcess("touch", {odd});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(FindFile(odd));
  // A program that cannot be found is told by started, not by an exit code.
  EXPECT_FALSE(RunProcess("kalvo-no-such-program", {}).started);
  r = RunProcess("sleep", {"5"}, 200);
  EXPECT_TRUE(r.timedOut);
}
