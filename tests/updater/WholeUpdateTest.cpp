#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "UpdaterTestSupport.h"
#include "core/dbase/DbfTable.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace kalvoupd::test;
using kalvo::test::ProgramRun;

namespace fs = std::filesystem;

namespace {

// The text of the last entry in the event-log table of a folder.
std::string LastLogText(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".xxd") continue;
    kalvo::DbfTable t;
    if (!t.Open(e.path().string()) || t.RecordCount() == 0) continue;
    t.Go(t.RecordCount());
    std::string text = t.FieldText(t.FieldIndex("TEXT"));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  return {};
}

}  // namespace

// The real kalvo runs on a fresh home folder; the real kalvoupd, installed beside a program
// file of its own, is started from kalvo's data folder with the two words kalvo gives it.
TEST(WholeUpdate, TheRunningProgramEndsInOrderBeforeTheDownloadAndTheNewOneTakesItsPlace) {
  kalvo::test::TempDir dir;
  const std::string home = dir.File("home/"), data = home + "kalvo/", prog = dir.File("prog/");
  fs::create_directories(dir.File("start"));
  fs::create_directories(dir.File("srv"));
  fs::create_directories(prog);
  fs::copy_file(kalvo::test::ProgramPath("kalvoupd"), prog + "kalvoupd");
  WriteAll(prog + "kalvo", "alter Stand", 0751);
  WriteAll(dir.File("UPDATE.BAT"), "#!/bin/sh\ntouch \"$HOME/ran\"\n", 0755);
  ASSERT_TRUE(MakeZip(dir.File("srv/KALVO.ZIP"),
                      {"kalvo=720000", "UPDATE.BAT=@" + dir.File("UPDATE.BAT")}));
  PublishChecksum(dir.File("srv/KALVO.ZIP"));
  UpdateServer server(dir.File("srv"), data, dir.File("at-first-request"));
  ASSERT_TRUE(server.Started());

  ProgramRun kalvo(dir.File("start/"), {}, {}, home);
  ASSERT_TRUE(kalvo.WaitForWindow());
  // kalvo is held until kalvoupd has had time enough to fetch: it must wait for the answer.
  ::kill(kalvo.Process().processId(), SIGSTOP);

  QProcess upd;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(home));
  // The test program's own cache folder would hide where this HOME keeps the download.
  env.insert("XDG_CACHE_HOME", QString::fromStdString(home + ".cache"));
  env.insert("KALVO_INSTANCE_CHANNEL", QString::fromStdString(kalvo.Channel()));
  env.insert("KALVO_PROMPT_TRANSCRIPT", QString::fromStdString(dir.File("upd-prompts.txt")));
  upd.setProcessEnvironment(env);
  upd.setWorkingDirectory(QString::fromStdString(data));
  upd.setProcessChannelMode(QProcess::ForwardedChannels);
  const std::string address = "/KALVO.ZIP?DATUM=20240301101500&RES=1920x1080";
  upd.start(QString::fromStdString(prog + "kalvoupd"),
            {QString::fromStdString(server.Url(address)),
             QString::fromStdString(data + "Update/KALVO.ZIP")});
  for (int i = 0; i < 40 && server.Requests().empty(); ++i) QThread::msleep(50);
  EXPECT_TRUE(server.Requests().empty()) << "nothing is fetched before kalvo has answered";
  ::kill(kalvo.Process().processId(), SIGCONT);
  ASSERT_TRUE(upd.waitForFinished(60000));
  EXPECT_EQ(upd.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(upd.exitCode(), 0);

  ASSERT_TRUE(kalvo.WaitForEnd());
  EXPECT_EQ(kalvo.Process().exitCode(), 0);
  EXPECT_TRUE(kalvo.Prompts().empty()) << "the exit command asks nothing";
  EXPECT_EQ(LastLogText(dir.File("at-first-request")), "Programm wurde beendet")
      << "kalvo had ended in order when the first request arrived";
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{address, "/KALVO.ZIP.sha256"}));

  EXPECT_EQ(ReadAll(dir.File("upd-prompts.txt")), "Das Update wurde korrekt eingespielt!\n");
  std::string installed = ReadAll(prog + "kalvo");
  EXPECT_EQ(installed.size(), 720000u);
  EXPECT_EQ(installed.substr(0, 10), "kalvo-neu-");
  EXPECT_EQ(ModeOf(prog + "kalvo"), 0751);
  EXPECT_EQ(FilesBelow(prog).size(), 2u) << "no temporary file beside the program";
  EXPECT_FALSE(fs::exists(data + "Update/KALVO.ZIP"));
  EXPECT_TRUE(fs::exists(data + "Update/UPDATE.BAT"));
  EXPECT_FALSE(fs::exists(home + "ran")) << "nothing from the archive is run";
  EXPECT_TRUE(fs::is_directory(home + ".cache/kalvoupd"));
  EXPECT_TRUE(FilesBelow(home + ".cache/kalvoupd").empty()) << "no download is left behind";
}

// kalvo takes a kalvoupd from its update folder only when it has the size of the one built with
// it, and puts it beside itself, where the update command starts it.
TEST(WholeUpdate, TheStartTakesOverAnUpdaterOfExactlyTheBuiltSize) {
  const std::string built = ReadAll(kalvo::test::ProgramPath("kalvoupd"));
  ASSERT_GT(built.size(), 1000u);
  struct Case {
    std::string updater;
    bool taken;
  } cases[] = {
      {built, true},
      {built + "x", false},
      {built.substr(0, built.size() - 1), false},
  };
  for (const auto& c : cases) {
    kalvo::test::TempDir dir;
    kalvo::test::WriteMinimalDataFolder(dir.Path());
    WriteAll(dir.File("Update/kalvoupd"), c.updater, 0755);
    const std::string program = dir.File("program/");
    fs::create_directories(program);
    for (const char* name : {"kalvo", "kalvolike.so"})
      fs::copy_file(kalvo::test::ProgramPath(name), program + name);
    WriteAll(program + "kalvoupd", "alt", 0755);
    ProgramRun run(dir.Path(), {}, {}, {}, {}, program + "kalvo");
    ASSERT_TRUE(run.WaitForWindow());
    EXPECT_EQ(ReadAll(program + "kalvoupd") == built, c.taken) << c.updater.size();
    EXPECT_FALSE(fs::exists(dir.File("kalvoupd"))) << "nothing runs a copy in the data folder";
    EXPECT_EQ(fs::exists(dir.File("Update/kalvoupd")), !c.taken);
    run.Request("COMMAND 57665");
    ASSERT_TRUE(run.WaitForEnd());
  }
}

namespace {

// The real kalvoupd, installed in prog/, started from data/ with the two words of an update and
// no kalvo running; what it showed, one message a line.
// exitCode: the updater's, when it ended by itself; -1 when it had to be closed from outside.
// runAs: a user name to start it as (through runuser, when the test runs as root).
std::string RunUpdater(kalvo::test::TempDir& dir, const std::string& address,
                       const std::string& target, int* exitCode = nullptr,
                       const std::string& runAs = {}) {
  const std::string prog = dir.File("prog/");
  if (!fs::exists(prog + "kalvoupd")) fs::copy_file(kalvo::test::ProgramPath("kalvoupd"), prog + "kalvoupd");
  // In the home folder: the one folder a user it runs as may write besides the data folder.
  const std::string transcript = dir.File("home/upd-prompts.txt");
  fs::remove(transcript);
  QProcess upd;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(dir.File("home")));
  env.insert("XDG_CACHE_HOME", QString::fromStdString(dir.File("home/.cache")));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.File("home")));
  env.insert("KALVO_INSTANCE_CHANNEL", "kalvoupd-test-nobody-" + QString::number(::getpid()));
  env.insert("KALVO_PROMPT_TRANSCRIPT", QString::fromStdString(transcript));
  upd.setProcessEnvironment(env);
  upd.setWorkingDirectory(QString::fromStdString(dir.File("data")));
  upd.setProcessChannelMode(QProcess::ForwardedChannels);
  QStringList words = {QString::fromStdString(address), QString::fromStdString(target)};
  if (runAs.empty()) {
    upd.start(QString::fromStdString(prog + "kalvoupd"), words);
  } else {
    // runuser sets HOME to the user's own; env puts the test's back.
    upd.start("runuser", QStringList{"-u", QString::fromStdString(runAs), "--", "env",
                                     QString::fromStdString("HOME=" + dir.File("home")),
                                     QString::fromStdString(prog + "kalvoupd")} +
                             words);
  }
  // A failed download leaves the window open for another try: it is closed from outside.
  int afterMessage = 0;
  for (int i = 0; i < 600 && !upd.waitForFinished(100); ++i)
    if (fs::exists(transcript) && ++afterMessage > 20) break;
  if (exitCode)
    *exitCode = upd.state() == QProcess::NotRunning && upd.exitStatus() == QProcess::NormalExit
                    ? upd.exitCode()
                    : -1;
  if (upd.state() != QProcess::NotRunning) {
    upd.terminate();
    if (!upd.waitForFinished(5000)) upd.kill();
    upd.waitForFinished(5000);
  }
  return fs::exists(transcript) ? ReadAll(transcript) : "";
}

}  // namespace

// A target in the program's own folder: whatever the archive, the folder keeps a whole kalvo,
// and only a checked one replaces it.
TEST(WholeUpdate, ATargetInTheProgramsFolderNeverLeavesItWithoutAProgram) {
  kalvo::test::TempDir dir;
  const std::string prog = dir.File("prog/");
  for (const char* d : {"prog", "data", "srv", "home"}) fs::create_directories(dir.File(d));
  UpdateServer server(dir.File("srv"));
  ASSERT_TRUE(server.Started());
  struct Case {
    const char* name;
    std::vector<std::string> members;
    std::string message;
    bool installed;
  } cases[] = {
      {"no program in it", {"liesmich.txt=30"}, "Updatedatei wurde nicht übertragen!\n", false},
      {"a program that is too small", {"kalvo=1000"},
       "Die Programmdatei im Update ist zu klein (höchstens 710000 Bytes) und ist kein "
       "Kalvento-Programm. Das Update wurde nicht eingespielt!\n",
       false},
      {"a folder where the program's folder holds a file of its name",
       {"aaa_neu.txt=5", "kalvo=720000", "kalvoupd/inner=5", "zzz_neu.txt=5"},
       "Die Datei oder der Ordner 'kalvoupd' des Updates kann nicht in den Zielordner gelegt "
       "werden. Das Update wurde nicht eingespielt!\n",
       false},
      {"a good one", {"kalvo=720000"}, "Das Update wurde korrekt eingespielt!\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(prog + "kalvo", "alter Stand", 0751);
    ASSERT_TRUE(MakeZip(dir.File("srv/KALVO.ZIP"), c.members));
    PublishChecksum(dir.File("srv/KALVO.ZIP"));
    int exitCode = -1;
    EXPECT_EQ(RunUpdater(dir, server.Url("/KALVO.ZIP"), prog + "KALVO.ZIP", &exitCode), c.message);
    EXPECT_EQ(exitCode, c.installed ? 0 : 1) << "the exit code says whether it was installed";
    std::string program = ReadAll(prog + "kalvo");
    if (c.installed) {
      EXPECT_EQ(program.size(), 720000u);
      EXPECT_EQ(ModeOf(prog + "kalvo"), 0751);
    } else {
      EXPECT_EQ(program, "alter Stand");
    }
    auto files = FilesBelow(prog);
    files.erase("kalvo");
    files.erase("kalvoupd");
    files.erase("KALVO.ZIP");
    EXPECT_FALSE(fs::exists(prog + "KALVO.ZIP")) << "a refused archive is not kept either";
    EXPECT_TRUE(files.empty()) << "nothing else in the program's folder";
  }
}

// A small archive that unpacks to more than a gigabyte is refused before unzip writes a byte;
// a failed download says why in German.
TEST(WholeUpdate, AnOversizedArchiveAndFailedDownloadsEndWithTheirGermanMessage) {
  kalvo::test::TempDir dir;
  const std::string prog = dir.File("prog/");
  for (const char* d : {"prog", "data/Update", "srv", "home"}) fs::create_directories(dir.File(d));
  WriteAll(prog + "kalvo", "alter Stand", 0751);
  ASSERT_TRUE(MakeZip(dir.File("srv/BOMBE.ZIP"), {"kalvo=720000", "null=zeros:1200000000"}));
  ASSERT_LT(fs::file_size(dir.File("srv/BOMBE.ZIP")), 4u << 20);
  PublishChecksum(dir.File("srv/BOMBE.ZIP"));
  UpdateServer server(dir.File("srv"));
  ASSERT_TRUE(server.Started());
  const std::string target = dir.File("data/Update/KALVO.ZIP");
  struct Case {
    std::string address, message;
  } cases[] = {
      {"/BOMBE.ZIP",
       "Das Update-Archiv ist ausgepackt zu groß. Das Update wurde nicht eingespielt!\n"},
      {"/FEHLT.ZIP", "Der Download ist fehlgeschlagen: Der Server meldet den Fehler 404.\n"},
      {"/moved/ftp/BOMBE.ZIP",
       "Der Download ist fehlgeschlagen: Die Adresse leitet auf eine Adresse weiter, die nicht "
       "geladen wird (nur http- und https-Adressen).\n"},
      {"/moved/file/etc/passwd",
       "Der Download ist fehlgeschlagen: Die Adresse leitet auf eine Adresse weiter, die nicht "
       "geladen wird (nur http- und https-Adressen).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(RunUpdater(dir, server.Url(c.address), target), c.message);
    EXPECT_EQ(ReadAll(prog + "kalvo"), "alter Stand");
    EXPECT_TRUE(FilesBelow(dir.File("data/Update")).empty()) << "nothing unpacked or kept";
  }
}

// A server that streams without end, or says a length beyond the bound: the download stops at
// the bound (at once for the length), says so, and nothing fetched stays. A redirect loop and a
// redirect to a port where nothing listens say what happened.
TEST(WholeUpdate, AnEndlessOrOversizedDownloadStopsAtItsBoundAndRedirectsSayWhatHappened) {
  kalvo::test::TempDir dir;
  const std::string prog = dir.File("prog/");
  for (const char* d : {"prog", "data/Update", "srv", "home"}) fs::create_directories(dir.File(d));
  WriteAll(prog + "kalvo", "alter Stand", 0751);
  UpdateServer server(dir.File("srv"));
  ASSERT_TRUE(server.Started());
  const std::string target = dir.File("data/Update/KALVO.ZIP");
  const std::string tooLarge =
      "Der Download ist fehlgeschlagen: Die Datei ist größer als 1 GB, mehr darf ein Update nicht "
      "sein; das Geladene wurde gelöscht.\n";
  struct Case {
    std::string address, message;
  } cases[] = {
      {"/zeros", tooLarge},
      {"/huge", tooLarge},
      {"/loop", "Der Download ist fehlgeschlagen: Die Adresse leitet zu oft weiter.\n"},
      {"/nowhere/KALVO.ZIP",
       "Der Download ist fehlgeschlagen: Der Server nimmt keine Verbindung an. (weitergeleitet "
       "auf 'http://127.0.0.1:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string shown = RunUpdater(dir, server.Url(c.address), target);
    EXPECT_EQ(shown.substr(0, c.message.size()), c.message) << shown;
    EXPECT_EQ(ReadAll(prog + "kalvo"), "alter Stand");
    EXPECT_TRUE(FilesBelow(dir.File("data/Update")).empty()) << "nothing fetched is kept";
    EXPECT_TRUE(FilesBelow(dir.File("home/.cache")).empty()) << "no download is left behind";
  }
}

// The information words answer before anything else: a running kalvo is not asked to end, no
// window opens, and an unknown option is named with a non-zero exit.
TEST(WholeUpdate, HelpVersionAndAnUnknownOptionAnswerWithoutTouchingTheRunningProgram) {
  kalvo::test::TempDir dir;
  const std::string home = dir.File("home/");
  fs::create_directories(dir.File("start"));
  ProgramRun kalvo(dir.File("start/"), {}, {}, home);
  ASSERT_TRUE(kalvo.WaitForWindow());
  struct Case {
    QStringList words;
    int exitCode;
    std::string out, err;  // what standard output and standard error begin with
  } cases[] = {
      {{"--help"}, 0, "Aufruf: kalvoupd [ADRESSE ZIEL]\n", ""},
      {{"--version"}, 0, "kalvoupd ('Kalvento' Update-Download) Version ", ""},
      {{"--bogus"}, 2, "", "kalvoupd: unbekannte Option '--bogus'"},
      {{"-x", "ziel"}, 2, "", "kalvoupd: unbekannte Option '-x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.join(' ').toStdString());
    QProcess upd;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(home));
    env.insert("KALVO_INSTANCE_CHANNEL", QString::fromStdString(kalvo.Channel()));
    env.insert("KALVO_PROMPT_TRANSCRIPT", QString::fromStdString(dir.File("upd-prompts.txt")));
    upd.setProcessEnvironment(env);
    upd.start(QString::fromStdString(kalvo::test::ProgramPath("kalvoupd")), c.words);
    const bool ended = upd.waitForFinished(30000);
    if (!ended) upd.kill();
    ASSERT_TRUE(ended) << "a window waits";
    EXPECT_EQ(upd.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(upd.exitCode(), c.exitCode);
    const std::string out = upd.readAllStandardOutput().toStdString();
    const std::string err = upd.readAllStandardError().toStdString();
    EXPECT_EQ(out.substr(0, c.out.size()), c.out) << out;
    EXPECT_EQ(err.substr(0, c.err.size()), c.err) << err;
    if (c.exitCode == 0) EXPECT_TRUE(err.empty()) << err;
    EXPECT_FALSE(fs::exists(dir.File("upd-prompts.txt"))) << "nothing shown";
    EXPECT_EQ(kalvo.Request("PING", 5000).value_or("<none>"), "OK") << "kalvo still runs";
  }
  EXPECT_EQ(kalvo.Request("COMMAND 57665", 5000).value_or("<none>"), "OK");
  EXPECT_TRUE(kalvo.WaitForEnd(20000));
}

// An archive cut short on its way that still matches its checksum (the checksum was made of
// what arrived) was downloaded: it is named as damaged, not as missing, and nothing changes.
TEST(WholeUpdate, AnArchiveCutShortIsNamedAsDamagedAndTheExitCodeSaysNotInstalled) {
  kalvo::test::TempDir dir;
  const std::string prog = dir.File("prog/");
  for (const char* d : {"prog", "data/Update", "srv", "home"}) fs::create_directories(dir.File(d));
  WriteAll(prog + "kalvo", "alter Stand", 0751);
  ASSERT_TRUE(MakeZip(dir.File("srv/KALVO.ZIP"), {"kalvo=720000", "liesmich.txt=30"}));
  const std::string whole = ReadAll(dir.File("srv/KALVO.ZIP"));
  WriteAll(dir.File("srv/KALVO.ZIP"), whole.substr(0, whole.size() / 2));
  PublishChecksum(dir.File("srv/KALVO.ZIP"));
  UpdateServer server(dir.File("srv"));
  ASSERT_TRUE(server.Started());
  int exitCode = -1;
  EXPECT_EQ(RunUpdater(dir, server.Url("/KALVO.ZIP"), dir.File("data/Update/KALVO.ZIP"), &exitCode),
            "Das Update-Archiv ist beschädigt und konnte nicht ausgepackt werden. Das Update wurde "
            "nicht eingespielt!\n");
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(ReadAll(prog + "kalvo"), "alter Stand");
  auto update = FilesBelow(dir.File("data/Update"));
  update.erase("KALVO.ZIP");
  EXPECT_TRUE(update.empty()) << "nothing unpacked";
}

// A copy installed where the user cannot write (as by root into /usr/local): kalvoupd says so
// before it fetches anything or asks a running kalvo to end, and changes nothing. Under root the
// updater runs as nobody, for whom the folder is closed as it is for a user.
TEST(WholeUpdate, AProgramFolderTheUserCannotWriteIsNamedAndNothingChanges) {
  kalvo::test::TempDir dir;
  const std::string prog = dir.File("prog/");
  for (const char* d : {"prog", "data/Update", "srv", "home"}) fs::create_directories(dir.File(d));
  WriteAll(prog + "kalvo", "alter Stand", 0755);
  ASSERT_TRUE(MakeZip(dir.File("srv/KALVO.ZIP"), {"kalvo=720000", "liesmich.txt=30"}));
  PublishChecksum(dir.File("srv/KALVO.ZIP"));
  UpdateServer server(dir.File("srv"));
  ASSERT_TRUE(server.Started());
  fs::copy_file(kalvo::test::ProgramPath("kalvoupd"), prog + "kalvoupd");
  std::string runAs;
  if (::geteuid() == 0) {
    runAs = "nobody";
    // nobody reaches the test's folders (up to the test program's own root, nothing above it)
    // and owns home and data; the program folder stays root's.
    const char* testRoot = std::getenv("KALVO_TEST_ROOT");
    if (!testRoot || !*testRoot) GTEST_SKIP() << "no test root of our own";
    for (fs::path p = fs::path(dir.Path()).parent_path();; p = p.parent_path()) {
      fs::permissions(p, fs::perms::others_exec, fs::perm_options::add);
      if (p == fs::path(testRoot) || p == p.parent_path()) break;
    }
    for (fs::path p = fs::path(testRoot).parent_path(); p != p.parent_path(); p = p.parent_path())
      if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none)
        GTEST_SKIP() << p << " is closed to nobody";
    const passwd* user = ::getpwnam("nobody");
    if (!user) GTEST_SKIP() << "no user nobody";
    for (const char* d : {"home", "data", "data/Update"})
      ASSERT_EQ(::chown(dir.File(d).c_str(), user->pw_uid, user->pw_gid), 0) << d;
  } else {
    fs::permissions(prog, fs::perms::owner_write, fs::perm_options::remove);
  }
  const std::string before = ReadAll(prog + "kalvo");
  int exitCode = -1;
  const std::string shown =
      RunUpdater(dir, server.Url("/KALVO.ZIP"), dir.File("data/Update/KALVO.ZIP"), &exitCode, runAs);
  if (runAs.empty()) fs::permissions(prog, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(shown, "Das Programm ist im Ordner '" + dir.File("prog") +
                       "' installiert, in den Sie nicht schreiben dürfen. Das Update wurde nicht "
                       "eingespielt! Spielen Sie es als ein Benutzer ein, der dort schreiben darf "
                       "(etwa mit sudo), oder installieren Sie die neue Version dort neu.\n");
  EXPECT_EQ(exitCode, 1) << "not installed";
  EXPECT_TRUE(server.Requests().empty()) << "nothing fetched";
  EXPECT_EQ(ReadAll(prog + "kalvo"), before);
  EXPECT_EQ(FilesBelow(prog).size(), 2u);
  EXPECT_TRUE(FilesBelow(dir.File("data")).empty()) << "nothing downloaded or unpacked";
}
