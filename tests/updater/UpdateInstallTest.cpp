/*
 * Runs InstallUpdate on real zip archives in a temporary folder tree and checks the outcome, the
 * German message and what the disk holds afterwards. The table-driven tests set up the folders,
 * build an archive with MakeZip, fill an InstallRequest and compare file listings taken before and
 * after the call. The call deletes the archive even when it refuses it, so each run needs a new
 * one. The last test calls ReplaceFileFrom directly, without an archive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "UpdaterTestSupport.h"
#include "support/TestSupport.h"
#include "updater/ArchiveChecksum.h"
#include "updater/FileReplacement.h"
#include "updater/UpdateInstall.h"

using namespace kalvoupd;
using namespace kalvoupd::test;

namespace {

class UpdateInstall : public UpdateWorld {
 protected:
  std::string Archive() const { return Update() + "KALVO.ZIP"; }
};

}  // namespace

TEST_F(UpdateInstall, EachArchiveGivesItsOutcomeAndNothingLandsOutsideTheUpdateFolder) {
  // If run from data/Update, this would create 'ran' in the root of dir_, where each case looks
  // for it at the end. From one folder deeper it would create data/ran, which the World()
  // comparison shows.
  const std::string script = dir_.File("UPDATE.BAT");
  WriteAll(script, "#!/bin/sh\ntouch \"$(dirname \"$0\")/../../ran\"\n", 0755);
  // 64 hexadecimal digits, so it parses as a checksum and the case ends in ChecksumMismatch, not
  // ChecksumMissing.
  const std::string wrong(64, 'a');
  struct Case {
    const char* name;
    std::vector<std::string> members;  // none: the archive is no zip
    // Decides whether a missing checksum is fatal: the same archive without one is installed over
    // https and refused over http.
    bool overHttps;
    enum { Right, Wrong, Missing } checksum;
    InstallOutcome outcome;
    const char* message;
    // Size of the new program; 0 means refused, and the old program must stay. 710001 is the
    // smallest size that passes, as 710000 still gives TooSmall.
    size_t installedSize = 0;
  } cases[] = {
      {"checked over http", {"kalvo=710001"}, false, Case::Right, InstallOutcome::Installed,
       "Das Update wurde korrekt eingespielt!", 710001},
      {"over https", {"kalvo=710001"}, true, Case::Missing, InstallOutcome::Installed,
       "Das Update wurde korrekt eingespielt!", 710001},
      {"the archive's script is never run", {"UPDATE.BAT=@" + script, "kalvo=800000"}, false,
       Case::Right, InstallOutcome::Installed, "Das Update wurde korrekt eingespielt!", 800000},
      {"program name in capitals", {"KALVO=710001"}, false, Case::Right,
       InstallOutcome::Installed, "Das Update wurde korrekt eingespielt!", 710001},
      {"no checksum published", {"kalvo=710001"}, false, Case::Missing,
       InstallOutcome::ChecksumMissing,
       "Die Prüfsumme des Updates konnte nicht geladen werden. Das Update wurde nicht "
       "eingespielt!"},
      {"checksum of another archive", {"kalvo=710001"}, false, Case::Wrong,
       InstallOutcome::ChecksumMismatch,
       "Die Prüfsumme des Updates stimmt nicht. Das Update wurde nicht eingespielt!"},
      {"exactly 710000 bytes", {"kalvo=710000"}, false, Case::Right, InstallOutcome::TooSmall,
       "Die Programmdatei im Update ist zu klein (höchstens 710000 Bytes) und ist kein "
       "Kalvento-Programm. Das Update wurde nicht eingespielt!"},
      {"no program", {"liesmich.txt=20"}, false, Case::Right, InstallOutcome::NoProgramFile,
       "Updatedatei wurde nicht übertragen!"},
      {"a ../x member", {"../x=20"}, false, Case::Right, InstallOutcome::NoProgramFile,
       "Updatedatei wurde nicht übertragen!"},
      {"program as a link", {"kalvo->/bin/bash"}, false, Case::Right,
       InstallOutcome::NoProgramFile, "Updatedatei wurde nicht übertragen!"},
      {"no zip", {}, false, Case::Right, InstallOutcome::NotUnpacked,
       "Das Update-Archiv ist beschädigt und konnte nicht ausgepackt werden. Das Update wurde "
       "nicht eingespielt!"},
      {"a link beside the program", {"kalvo=710001", "verweis->/etc/passwd"}, false,
       Case::Right, InstallOutcome::Installed, "Das Update wurde korrekt eingespielt!", 710001},
      {"more than the bound", {"kalvo=710001", "gross=3000000"}, false, Case::Right,
       InstallOutcome::TooLarge,
       "Das Update-Archiv ist ausgepackt zu groß. Das Update wurde nicht eingespielt!"},
      {"a directory that claims less than it holds", {"kalvo=710001", "gross=3000000~100"},
       false, Case::Right, InstallOutcome::TooLarge,
       "Das Update-Archiv ist ausgepackt zu groß. Das Update wurde nicht eingespielt!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An installed archive leaves its other members here, such as UPDATE.BAT; the emptiness check
    // below would count them against the next refused case.
    EmptyUpdateFolder();
    WriteAll(Program(), kOldProgram, 0750);
    // The file that is no zip gets a correct checksum too, so it passes that check and fails at
    // unpacking.
    if (c.members.empty())
      WriteAll(Archive(), "PK? keine Zip-Datei");
    else
      ASSERT_TRUE(MakeZip(Archive(), c.members));
    // A program left by an earlier update must not be taken for this one.
    WriteAll(Update() + "kalvo", std::string(900000, 'o'));
    // Taken after the set-up writes. World() omits the update folder, so removing the archive does
    // not count as a change.
    auto before = World();

    InstallRequest r;
    r.archivePath = Archive();
    r.programPath = Program();
    r.overHttps = c.overHttps;
    // 2 << 20 is 2097152 bytes: 710001 fits, 710001 + 3000000 does not. With ~100 the claimed
    // sizes add up to only 710101, so a check of the claims alone would let that archive through.
    r.maxUnpackedBytes = 2 << 20;
    // Must be hashed before InstallUpdate deletes the archive. With Case::Missing neither line
    // applies and the field keeps its default.
    if (c.checksum == Case::Right) r.publishedChecksum = FileSha256(Archive()).value() + "  KALVO.ZIP\n";
    if (c.checksum == Case::Wrong) r.publishedChecksum = wrong;
    InstallResult result = InstallUpdate(r);

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);
    bool installed = c.installedSize > 0;
    auto after = World();
    if (installed) {
      EXPECT_EQ(after["prog/kalvo"].size(), c.installedSize);
      // The planted kalvo consists of 'o' only, so these ten characters show that the program came
      // from the archive.
      EXPECT_EQ(after["prog/kalvo"].substr(0, 10), "kalvo-neu-");
      // With the old bytes put back, one comparison serves both outcomes.
      after["prog/kalvo"] = kOldProgram;
    }
    EXPECT_EQ(after, before) << "only the program changes outside the update folder";
    // A new program takes over the mode of the one it replaces, so it stays executable.
    EXPECT_EQ(ModeOf(Program()), 0750);
    EXPECT_FALSE(std::filesystem::exists(Archive())) << "the archive goes, installed or refused";
    EXPECT_FALSE(std::filesystem::exists(dir_.File("ran")));
    // A failed update unpacks nothing; a good one leaves its other plain files, no link, no
    // folder of its own, and the earlier program untouched.
    auto update = FilesBelow(Update());
    EXPECT_EQ(update["kalvo"], std::string(900000, 'o'));
    update.erase("kalvo");
    if (!installed) EXPECT_TRUE(update.empty());
    // Walks the folder itself because FilesBelow lists no directories and would miss an empty
    // working folder.
    for (const auto& e : std::filesystem::recursive_directory_iterator(Update())) {
      EXPECT_FALSE(e.is_symlink()) << e.path();
      EXPECT_EQ(e.path().filename().string().rfind(".kalvoupd", 0), std::string::npos) << e.path();
    }
  }
}

// Wherever the archive lies, the program's own folder included, the installed program stays
// whole until a checked one takes its place.
TEST_F(UpdateInstall, AnArchiveInTheProgramsOwnFolderNeverLeavesItWithoutAProgram) {
  // The members go to the archive's folder, where the member kalvo meets the installed program of
  // the same name. Unpacking straight into it would overwrite the program before its size is
  // checked.
  const std::string archive = dir_.File("prog/KALVO.ZIP");
  struct Case {
    const char* name;
    std::vector<std::string> members;
    InstallOutcome outcome;
  } cases[] = {
      {"no zip", {}, InstallOutcome::NotUnpacked},
      {"no program", {"liesmich.txt=20"}, InstallOutcome::NoProgramFile},
      {"too small", {"kalvo=1000"}, InstallOutcome::TooSmall},
      {"program as a link", {"kalvo->/bin/bash"}, InstallOutcome::NoProgramFile},
      {"more than the bound", {"kalvo=710001", "gross=3000000~10"}, InstallOutcome::TooLarge},
      {"a good one", {"kalvo=710001", "liesmich.txt=20"}, InstallOutcome::Installed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is not emptied between cases. That works because a refused archive leaves only
    // the program and the installing case comes last; a refused case after it would find
    // liesmich.txt and miscount.
    WriteAll(Program(), kOldProgram, 0750);
    if (c.members.empty())
      WriteAll(archive, "PK? keine Zip-Datei");
    else
      ASSERT_TRUE(MakeZip(archive, c.members));
    InstallRequest r;
    r.archivePath = archive;
    r.programPath = Program();
    r.overHttps = true;
    r.maxUnpackedBytes = 2 << 20;
    EXPECT_EQ(InstallUpdate(r).outcome, c.outcome);
    auto files = FilesBelow(dir_.File("prog"));
    if (c.outcome == InstallOutcome::Installed) {
      EXPECT_EQ(files["kalvo"].size(), 710001u);
      EXPECT_EQ(ModeOf(Program()), 0750);
      EXPECT_EQ(files.size(), 2u) << "the program and the read-me; the archive is gone";
      EXPECT_EQ(files["liesmich.txt"].size(), 20u);
    } else {
      EXPECT_EQ(files["kalvo"], kOldProgram);
      EXPECT_EQ(files.size(), 1u) << "the program alone: nothing unpacked, the archive gone";
    }
  }
}

TEST_F(UpdateInstall, AnUnzipThatCannotStartOrAProgramThatCannotBeReplacedLeavesTheOldOne) {
  ASSERT_TRUE(MakeZip(Archive(), {"kalvo=710001"}));
  InstallRequest r;
  r.archivePath = Archive();
  r.programPath = Program();
  r.overHttps = true;
  // No file of that name exists, so the process cannot start; this is reported apart from an
  // archive that cannot be unpacked.
  r.unzipProgram = dir_.File("kein-unzip");
  EXPECT_EQ(InstallUpdate(r).outcome, InstallOutcome::UnzipNotStarted);
  EXPECT_EQ(ReadAll(Program()), kOldProgram);

  EXPECT_FALSE(std::filesystem::exists(Archive()));
  ASSERT_TRUE(MakeZip(Archive(), {"kalvo=710001"}));
  r.unzipProgram = "unzip";
  // The folder 'fehlt' does not exist, so the archive itself is accepted and only the final
  // replacement fails.
  r.programPath = dir_.File("fehlt/kalvo");
  InstallResult result = InstallUpdate(r);
  EXPECT_EQ(result.outcome, InstallOutcome::NotReplaced);
  EXPECT_EQ(result.message, "Das installierte Programm '" + r.programPath +
                                "' konnte nicht ersetzt werden. Das Update wurde nicht eingespielt!");
  EXPECT_FALSE(std::filesystem::exists(Archive()));
}

// The members join the target folder all together or not at all: one that cannot take its
// place stops the update before anything moves, and a program that cannot be replaced takes the
// moved members back out, the files they replaced back in.
TEST_F(UpdateInstall, ARefusedArchiveLeavesTheTargetFolderAsItWas) {
  const std::string prog = dir_.File("prog/");
  const std::string archive = prog + "KALVO.ZIP";
  struct Case {
    const char* name;
    // aaa_neu.txt and zzz_neu.txt sort before and after the conflicting name, so moving members
    // one by one in either order would leave a trace. alt.txt replaces an existing file, whose old
    // text must come back.
    std::vector<std::string> members;
    std::string programPath;  // empty: the installed program
    InstallOutcome outcome;
    std::string message;
  } cases[] = {
      {"a folder where a file of its name is",
       {"aaa_neu.txt=5", "kalvo=710001", "liesmich.txt/inner=5", "zzz_neu.txt=5", "alt.txt=9"},
       {}, InstallOutcome::MembersNotMoved,
       "Die Datei oder der Ordner 'liesmich.txt' des Updates kann nicht in den Zielordner gelegt "
       "werden. Das Update wurde nicht eingespielt!"},
      {"a file where a folder of its name is",
       {"aaa_neu.txt=5", "kalvo=710001", "hilfe=5", "zzz_neu.txt=5"}, {},
       InstallOutcome::MembersNotMoved,
       "Die Datei oder der Ordner 'hilfe' des Updates kann nicht in den Zielordner gelegt werden. "
       "Das Update wurde nicht eingespielt!"},
      {"a program that cannot be replaced",
       {"aaa_neu.txt=5", "kalvo=710001", "hilfe/neu.txt=5", "alt.txt=9", "zzz_neu.txt=5"},
       dir_.File("fehlt/kalvo"), InstallOutcome::NotReplaced,
       "Das installierte Programm '" + dir_.File("fehlt/kalvo") +
           "' konnte nicht ersetzt werden. Das Update wurde nicht eingespielt!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built afresh for each case. The file liesmich.txt and the folder hilfe are the obstacles in
    // the first two; in the third, hilfe/neu.txt joins an existing folder that must keep
    // index.txt.
    std::filesystem::remove_all(prog);
    std::filesystem::create_directories(prog + "hilfe");
    WriteAll(Program(), kOldProgram, 0750);
    WriteAll(prog + "liesmich.txt", "bleibt");
    WriteAll(prog + "alt.txt", "alter Text");
    WriteAll(prog + "hilfe/index.txt", "Hilfe");
    ASSERT_TRUE(MakeZip(archive, c.members));
    auto before = FilesBelow(prog);
    before.erase("KALVO.ZIP");  // goes, refused as installed
    InstallRequest r;
    r.archivePath = archive;
    r.programPath = c.programPath.empty() ? Program() : c.programPath;
    r.overHttps = true;
    InstallResult result = InstallUpdate(r);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(FilesBelow(prog), before) << "nothing of a refused archive in the folder";
    // The comparison above covers no directories, so an empty folder left behind would pass it;
    // this list includes them.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(prog))
      left.push_back(e.path().lexically_relative(prog).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"alt.txt", "hilfe", "hilfe/index.txt", "kalvo",
                                              "liesmich.txt"}))
        << "no folder of the unpacking is left";
  }
}

TEST(FileReplacement, TheTargetIsReplacedWholeWithItsModeAndARunningCopyKeepsItsFile) {
  kalvo::test::TempDir dir;
  WriteAll(dir.File("neu"), "neuer Inhalt");
  WriteAll(dir.File("kalvo"), "alter Inhalt", 0751);
  int running = ::open(dir.File("kalvo").c_str(), O_RDONLY);
  ASSERT_GE(running, 0);

  // The mode 0600 is only for a target that does not exist yet; kalvo exists and keeps 0751.
  ASSERT_TRUE(ReplaceFileFrom(dir.File("neu"), dir.File("kalvo"), 0600));
  EXPECT_EQ(ReadAll(dir.File("kalvo")), "neuer Inhalt");
  EXPECT_EQ(ModeOf(dir.File("kalvo")), 0751);
  char buf[32] = {};
  // Old and new text are both 12 bytes long, so the count alone would not show an overwrite in
  // place; the text comparison does. The zeroed buffer supplies the terminator.
  EXPECT_EQ(::pread(running, buf, sizeof buf, 0), 12);
  EXPECT_STREQ(buf, "alter Inhalt");
  ::close(running);

  ASSERT_TRUE(ReplaceFileFrom(dir.File("neu"), dir.File("frisch"), 0640));
  EXPECT_EQ(ModeOf(dir.File("frisch")), 0640);

  // A missing source and a missing target folder both fail, and neither may harm the existing
  // target.
  EXPECT_FALSE(ReplaceFileFrom(dir.File("fehlt"), dir.File("kalvo"), 0600));
  EXPECT_FALSE(ReplaceFileFrom(dir.File("neu"), dir.File("ordner/fehlt"), 0600));
  EXPECT_EQ(ReadAll(dir.File("kalvo")), "neuer Inhalt");
  // These are neu, kalvo and frisch: the source is copied, not moved.
  auto files = FilesBelow(dir.Path());
  EXPECT_EQ(files.size(), 3u) << "no temporary file is left";
}
