/*
 * Runs the file work of a program start on real folders: choosing and seeding the data folder,
 * testing that it can be written, taking over updates, creating the working folders and finding or
 * placing the mailer. Each test builds its own tree with Make, whose results end in a slash, so
 * file names are simply appended. The functions report through return values, and where a message
 * is shown or must not be shown, the prompter's transcript is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ReadBytes;
using kalvo::test::WriteBytes;

class DataFolder : public kalvo::test::KalvoTest {
 protected:
  // Creates every level of a path relative to the test folder and returns the full path with a
  // slash at the end. The slashes become line ends so that SplitLines can cut the path:
  // "start/DocData" creates start/ and then start/DocData/. A level that already exists does no
  // harm, as the result of mkdir is not looked at.
  std::string Make(const std::string& rel) {
    std::string p = Dir().File(rel);
    std::string cur;
    for (const auto& part : SplitLines(ReplaceSlashes(rel))) {
      cur += part + "/";
      ::mkdir(Dir().File(cur).c_str(), 0755);
    }
    return EnsureTrailingSlash(p);
  }
  static std::string ReplaceSlashes(std::string s) {
    for (char& c : s)
      if (c == '/') c = '\n';
    return s;
  }
};

TEST_F(DataFolder, StartFolderWithDocDataStays) {
  std::string start = Make("start");
  Make("start/DocData");
  std::string home = Make("home");
  EXPECT_EQ(ChooseDataFolder(start, home, start + "StartDat/"), start);
  // The home folder must stay untouched when the start folder already serves.
  EXPECT_FALSE(FileExists(home + "kalvo"));
}

TEST_F(DataFolder, FirstRunSeedsTheHomeFolderAndNeverOverwrites) {
  std::string start = Make("start");
  std::string seed = Make("start/StartDat");
  Make("start/StartDat/Vorlagen");
  WriteBytes(seed + "kalvo.cfg", "Standard=standard.cfg\r\n");
  WriteBytes(seed + "standard.cfg", "neu");
  WriteBytes(seed + "Vorlagen/VORLAGE1.QZR", "v");
  std::string home = Make("home");
  Make("home/kalvo");
  // The user already has a standard.cfg, and the seed brings one of the same name with other
  // content.
  WriteBytes(home + "kalvo/standard.cfg", "mein eigenes");

  std::string data = ChooseDataFolder(start, home, seed);
  EXPECT_EQ(data, home + "kalvo/");
  EXPECT_EQ(ReadBytes(data + "standard.cfg"), "mein eigenes");
  EXPECT_EQ(ReadBytes(data + "kalvo.cfg"), "Standard=standard.cfg\r\n");
  EXPECT_EQ(ReadBytes(data + "Vorlagen/VORLAGE1.QZR"), "v");
  // Sql and Hilfe are not in the seed, so they are created and not copied.
  for (const char* sub : {"DocData", "Sql", "Vorlagen", "Hilfe"}) EXPECT_TRUE(FileExists(data + sub)) << sub;
  // A name that begins with a dot would be a copy that was never moved to its final name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    EXPECT_NE(entry.path().filename().string().front(), '.') << "left staged: " << entry.path();

  // The second start finds DocData and copies nothing again.
  WriteBytes(seed + "neu.txt", "x");
  EXPECT_EQ(ChooseDataFolder(start, home, seed), data);
  EXPECT_FALSE(FileExists(data + "neu.txt"));
}

// A clone made as ~/kalvo is a source checkout: its clean would delete the business data.
TEST_F(DataFolder, ASourceCheckoutIsRefusedByNameAndGetsNothing) {
  struct Case {
    const char* marker;
    bool startFolder;  // the start folder with DocData, else $HOME/kalvo
  };
  for (const Case c : {Case{".git", false}, Case{"CMakeLists.txt", false}, Case{".git", true}}) {
    SCOPED_TRACE(std::string(c.marker) + (c.startFolder ? " in the start folder" : " in ~/kalvo"));
    // Marker and letter give each case a tree of its own, so no round sees the folders of another.
    const std::string root = Make(std::string("case") + c.marker + (c.startFolder ? "s" : "h"));
    // Make wants a path relative to the test folder, so the front part of the full path is cut off
    // again, here and below.
    std::string seed = Make(root.substr(Dir().Path().size()) + "StartDat");
    WriteBytes(seed + "kalvo.cfg", "Standard=standard.cfg\r\n");
    std::string start = Make(root.substr(Dir().Path().size()) + "start");
    std::string home = Make(root.substr(Dir().Path().size()) + "home");
    const std::string checkout = c.startFolder ? start : Make(home.substr(Dir().Path().size()) + "kalvo");
    // With DocData the start folder would normally be chosen, so only the marker can be the reason
    // for the refusal.
    if (c.startFolder) Make(start.substr(Dir().Path().size()) + "DocData");
    if (std::string(c.marker) == ".git")
      Make(checkout.substr(Dir().Path().size()) + ".git");
    else
      WriteBytes(checkout + c.marker, "project(x)\n");
    const auto before = std::distance(std::filesystem::directory_iterator(checkout), {});
    // The transcript runs on through the loop; without clearing it, the count of one message would
    // hold only in the first round.
    Prompter().ClearTranscript();
    EXPECT_EQ(ChooseDataFolder(start, home, seed), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(checkout), {}), before)
        << "nothing seeded into the checkout";
    ASSERT_EQ(Prompter().Transcript().size(), 1u);
    EXPECT_EQ(Prompter().Transcript()[0].text, SourceCheckoutMessage(checkout));
    EXPECT_NE(Prompter().Transcript()[0].text.find("'" + checkout + "'"), std::string::npos);
  }
}

TEST_F(DataFolder, WriteTestNeedsTheProfileListAndAWritableFolder) {
  std::string data = Make("data");
  // The folder can be written, but without kalvo.cfg it does not pass as a data folder.
  EXPECT_FALSE(WriteTest(data, "pc"));
  WriteBytes(data + "kalvo.cfg", "x");
  EXPECT_TRUE(WriteTest(data, "pc"));
  // The trial file is named after the second argument and is removed again.
  EXPECT_FALSE(FileExists(data + "pc.tes"));
  if (::geteuid() != 0) {  // root writes everywhere
    ::chmod(data.c_str(), 0555);
    EXPECT_FALSE(WriteTest(data, "pc"));
    ::chmod(data.c_str(), 0755);
  }
  EXPECT_EQ(WriteTestFailedMessage("/d/"),
            "Bitte starten Sie das Programm mit als Administrator! (ERROR:1)\n\nIm Verzeichnis: "
            "'/d/' besitzen Sie keine Schreibrechte!");
}

TEST_F(DataFolder, AWriteTestThatFailsForAnotherReasonNamesIt) {
  std::string data = Make("data");
  WriteBytes(data + "kalvo.cfg", "Standard=standard.cfg\r\n");
  // The start value -1 is no errno, so the check below shows that WriteTest filled it in.
  int error = -1;
  // Files may not grow here: the write fails the way a full disk makes it fail.
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the size limit raises SIGXFSZ, which ends the process by default. Once it is
  // ignored, the write returns EFBIG instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  // The result is kept and the limit restored before anything is checked, since a test report
  // written to a file would run into the same limit.
  const bool written = WriteTest(data, "pc", &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, EFBIG);
  std::string text = WriteTestFailedMessage(data, error);
  EXPECT_EQ(text.find("Administrator"), std::string::npos) << text;
  EXPECT_NE(text.find(std::strerror(EFBIG)), std::string::npos) << text;
  EXPECT_NE(text.find(data), std::string::npos);
  // The trial file must go even when writing to it failed.
  EXPECT_FALSE(FileExists(data + "pc.tes"));

  // Missing rights give the same text as a call without an error number; other errors name their
  // cause.
  EXPECT_EQ(WriteTestFailedMessage("/d/", EACCES), WriteTestFailedMessage("/d/"));
  EXPECT_NE(WriteTestFailedMessage("/d/", ENOSPC).find(std::strerror(ENOSPC)), std::string::npos);
}

TEST_F(DataFolder, UpdaterIsReplacedOnlyAtItsExactSize) {
  std::string update = Make("data/Update");
  std::string program = Make("program");
  // One byte too few and one too many are both refused, and the update file stays where it is.
  for (long long size : {9LL, 11LL}) {
    WriteBytes(update + "kalvoupd", std::string(size_t(size), 'n'));
    EXPECT_FALSE(ReplaceUpdater(update, program, 10));
    EXPECT_TRUE(FileExists(update + "kalvoupd"));
  }
  WriteBytes(update + "kalvoupd", std::string(10, 'n'));
  WriteBytes(program + "kalvoupd", "alt");
  EXPECT_TRUE(ReplaceUpdater(update, program, 10));
  EXPECT_EQ(ReadBytes(program + "kalvoupd"), std::string(10, 'n'))
      << "the copy the update command starts is the new one";
  EXPECT_FALSE(FileExists(update + "kalvoupd"));
  EXPECT_FALSE(ReplaceUpdater(update, program, 0)) << "no size recorded: nothing is replaced";
}

TEST_F(DataFolder, UpdatePickUpAndWorkingFolders) {
  std::string data = Make("data");
  Make("data/Update");
  WriteBytes(data + "Update/marke.bmp", "neu");
  WriteBytes(data + "quolmer.bmp", "alt");
  WriteBytes(data + "Update/quolmer.bmp", "neu");
  // A file the data folder lacks is taken from Update, while one it already has keeps its content.
  PickUpUpdateFiles(data);
  EXPECT_EQ(ReadBytes(data + "marke.bmp"), "neu");
  EXPECT_EQ(ReadBytes(data + "quolmer.bmp"), "alt");
  EXPECT_TRUE(CreateWorkingFolders(data).empty());
  for (const char* sub : {"postie", "DocData", "Sql", "Vorlagen", "PdfSich", "PdfSich/Vorlagen",
                          "Update", "Data", "autopdf"})
    EXPECT_TRUE(FileExists(data + sub)) << sub;
  EXPECT_TRUE(Prompter().Transcript().empty());
  // The parent folder is missing, so creating the folders fails and the texts come back to the
  // caller instead of being shown.
  const std::vector<std::string> failures = CreateWorkingFolders(Dir().File("fehlt/"));
  EXPECT_TRUE(Prompter().Transcript().empty()) << "the start shows what comes back";
  ASSERT_FALSE(failures.empty());
  // Searching backwards from position 0 can match only at the start, so this tests how the text
  // begins.
  EXPECT_EQ(failures[0].rfind("Fehler:Das Verzeichnis '", 0), 0u);
}

TEST_F(DataFolder, HtmlMailStartsTheMailerWhereItIsWithoutACopy) {
  const std::string data = Make("data"), program = Make("program");
  Make("data/postie");
  EXPECT_EQ(FindPostie(data, program), "") << "no mailer anywhere";
  WriteBytes(data + "postie/kalvopostie", "alt");
  ::chmod((data + "postie/kalvopostie").c_str(), 0755);
  // The copy in the data folder serves only as long as the program folder has none.
  EXPECT_EQ(FindPostie(data, program), data + "postie/kalvopostie") << "one placed earlier";
  WriteBytes(program + "kalvopostie", "neu");
  ::chmod((program + "kalvopostie").c_str(), 0755);
  EXPECT_EQ(FindPostie(data, program), program + "kalvopostie") << "the program's own first";
  EXPECT_EQ(ReadBytes(data + "postie/kalvopostie"), "alt") << "nothing copied";
}

TEST_F(DataFolder, TheMailerIsPlacedWhereHtmlMailLooksForIt) {
  std::string data = Make("data"), program = Make("program");
  Make("data/postie");
  EXPECT_EQ(PlacePostie(data, program), "") << "no mailer beside the program, none placed";

  WriteBytes(program + "kalvopostie", "v1");
  EXPECT_EQ(PlacePostie(data, program), data + "postie/kalvopostie");
  EXPECT_EQ(ReadBytes(data + "postie/kalvopostie"), "v1");
  struct stat st;
  ASSERT_EQ(::stat((data + "postie/kalvopostie").c_str(), &st), 0);
  // No chmod is done here, so the right to start the file has to come from PlacePostie.
  EXPECT_TRUE(st.st_mode & S_IXUSR) << "it can be started";

  // A newer program brings its newer mailer; an older one leaves the placed one alone.
  WriteBytes(program + "kalvopostie", "v2");
  // The time is set outright because two writes in quick succession could carry the same one. Five
  // seconds later counts as newer and replaces the placed copy.
  std::filesystem::last_write_time(program + "kalvopostie",
                                   std::filesystem::last_write_time(data + "postie/kalvopostie") +
                                       std::chrono::seconds(5));
  PlacePostie(data, program);
  EXPECT_EQ(ReadBytes(data + "postie/kalvopostie"), "v2");
  WriteBytes(program + "kalvopostie", "v0");
  std::filesystem::last_write_time(program + "kalvopostie",
                                   std::filesystem::last_write_time(data + "postie/kalvopostie") -
                                       std::chrono::seconds(5));
  // The older mailer is not copied, yet the path of the placed one is still returned.
  EXPECT_EQ(PlacePostie(data, program), data + "postie/kalvopostie");
  EXPECT_EQ(ReadBytes(data + "postie/kalvopostie"), "v2");
}
