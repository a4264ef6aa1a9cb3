#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include "core/FileHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ProgramRun;

class ProgramStart : public kalvo::test::KalvoTest {};

TEST_F(ProgramStart, WithoutProfileListTheWriteTestStopsTheStart) {
  ::mkdir(Dir().File("DocData").c_str(), 0755);
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForEnd());
  auto prompts = run.Prompts();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].rfind("Bitte starten Sie das Programm mit als Administrator! (ERROR:1)", 0), 0u);
  EXPECT_FALSE(FileExists(Dir().File("postie"))) << "no working folders after a failed write test";
}

// What the workstation's detection has to tell (an adapter -C names that is not there, the list
// -T asks for) comes first of the start, before the write test.
TEST_F(ProgramStart, TheWorkstationsNotesComeFirstOfTheStart) {
  ::mkdir(Dir().File("DocData").c_str(), 0755);
  ProgramRun run(Dir().Path(), {"-C3", "-T"}, {}, {},
                 {"KALVO_HOST_NAME=platz", "KALVO_HOST_ADDRESS=127.0.0.1"});
  ASSERT_TRUE(run.WaitForEnd());
  const std::string line = "Rechnername:    platz\t Adresse: 127.0.0.1\t Parameter: -C0";
  auto prompts = run.Prompts();
  ASSERT_EQ(prompts.size(), 3u) << ::testing::PrintToString(prompts);
  EXPECT_EQ(prompts[0].rfind("Die angegebene Netzwerkkarte wurde nicht gefunden!", 0), 0u) << prompts[0];
  EXPECT_NE(prompts[0].find(line), std::string::npos) << prompts[0];
  EXPECT_EQ(prompts[1].rfind(line, 0), 0u) << prompts[1];
  EXPECT_EQ(prompts[2].rfind("Bitte starten Sie das Programm mit als Administrator! (ERROR:1)", 0), 0u);
}

TEST_F(ProgramStart, SigtermEndsInOrderWithoutAQuestion) {
  kalvo::test::WriteMinimalDataFolder(Dir().Path());
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  ::kill(run.Process().processId(), SIGTERM);
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.Process().exitCode(), 0);
  for (const auto& p : run.Prompts()) EXPECT_NE(p, "Wollen Sie das Programm wirklich beenden?");
}

#include <filesystem>

#include "platform/Files.h"

using kalvo::test::EventLogTexts;

TEST_F(ProgramStart, FirstStartSeedsTheHomeFolderAndTheExitCommandEndsInOrder) {
  std::string home = Dir().File("home/"), start = Dir().File("start/");
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(start);
  {
    ProgramRun run(start, {}, {}, home);
    ASSERT_TRUE(run.WaitForWindow());
    EXPECT_EQ(run.Request("COMMAND 57665").value_or(""), "OK") << "answered after the window closed";
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_TRUE(run.Prompts().empty());
  }
  std::string data = home + "kalvo/";
  for (const char* f : {"kalvo.cfg", "standard.cfg", "adressen.db", "produkte.db", "DocData", "Sql",
                        "Vorlagen", "postie", "autopdf"})
    EXPECT_TRUE(FileExists(data + f)) << f;
  auto texts = EventLogTexts(data);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "Programm wurde gestartet");
  EXPECT_EQ(texts.back(), "Programm wurde beendet");

  // A second start overwrites nothing the user changed.
  kalvo::test::WriteBytes(data + "standard.cfg", "ABSTEXTZEILE=Meine Firma\r\n");
  ProgramRun again(start, {}, {}, home);
  ASSERT_TRUE(again.WaitForWindow());
  again.Request("COMMAND 57665");
  ASSERT_TRUE(again.WaitForEnd());
  EXPECT_EQ(kalvo::test::ReadBytes(data + "standard.cfg"), "ABSTEXTZEILE=Meine Firma\r\n");
}


// A start that prints on no printer and fetches no mail over TLS maps neither libcups (with
// avahi and gnutls behind it) nor OpenSSL: each is opened at its first use.
TEST_F(ProgramStart, AStartLoadsNeitherThePrintLibraryNorOpenSsl) {
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  const std::string maps =
      kalvo::test::ReadBytes("/proc/" + std::to_string(run.Process().processId()) + "/maps");
  ASSERT_NE(maps.find("libQt6Widgets.so"), std::string::npos) << "the program's map was read";
  for (const char* library : {"libcups.so", "libavahi-client.so", "libgnutls.so", "libssl.so",
                              "libcrypto.so", "kalvotls.so"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  EXPECT_EQ(run.Request("COMMAND 57665").value_or(""), "OK");
  ASSERT_TRUE(run.WaitForEnd());
}

#include <QTest>
#include <sys/inotify.h>
#include <unistd.h>

#include "app/ui/frame/CKentoDlg.h"
#include "printing/PdfComponent.h"
#include "support/MainDialogRun.h"

namespace {

// Whether a file of that name was created in the watched folder since the last look.
class CreatedFiles {
 public:
  explicit CreatedFiles(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
  }
  ~CreatedFiles() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }
  bool Saw(const std::string& name) {
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && name == e->name) seen_ = true;
        p += sizeof(inotify_event) + e->len;
      }
    return seen_;
  }

 private:
  int fd_;
  bool seen_ = false;
};

}  // namespace

// A start with a window writes the PDF component's warm-up document only once the window is up:
// nothing of it before the first paint, the component ready after the start-up's list (here
// none, the data folder has no store), and no file left behind.
TEST_F(ProgramStart, TheWarmUpDocumentIsWrittenOnceTheWindowIsUp) {
  kalvo::test::WriteMinimalDataFolder(Dir().Path());
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  CreatedFiles created(Dir().Path());
  ASSERT_TRUE(created.Ok());
  CKentoDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_FALSE(created.Saw("TempPdf199.pdf")) << "written before the window was painted";
  bool boundAfter = false;
  kalvo::test::RunMainDialog(dlg, [&] {
    boundAfter = QTest::qWaitFor([&] { return created.Saw("TempPdf199.pdf"); }, 20000);
  });
  EXPECT_TRUE(boundAfter) << "the warm-up document after the start-up";
  ASSERT_NE(ThePdfComponent(), nullptr);
  EXPECT_EQ(ThePdfComponent()->CanvasResolution(), 600);
  EXPECT_FALSE(FileExists(Dir().File("TempPdf199.pdf")));
}
