// The file dialogs write their dates in German, as the rest of the program, whatever language the
// session has (a bare Debian's is C: "17 Dec").
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utime.h>

#include "core/ui/GermanQt.h"
#include "settings/ui/FileDialogs.h"
#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

// Run only by the test below, in a program of its own whose session speaks no German.
TEST(FileDialogDates, ShownInGermanInAnEnglishSession) {
  if (!std::getenv("KALVO_FILE_DIALOG_DATES")) GTEST_SKIP() << "started by the test below";
  ASSERT_NE(QLocale::system().language(), QLocale::German) << "the session must not be German";
  InstallGermanQt();  // as the program does at its start
  TempDir dir;
  const std::string file = dir.File("VORLAGE1.QZR");
  WriteBytes(file, "x");
  const QDateTime stamp(QDate(2024, 12, 17), QTime(15, 4));
  utimbuf times{stamp.toSecsSinceEpoch(), stamp.toSecsSinceEpoch()};
  ASSERT_EQ(::utime(file.c_str(), &times), 0);
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* details = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr) << "Qt's own dialog";
    QAbstractItemModel* model = details->model();
    // The folder is read in the background.
    auto row = [&]() -> int {
      for (int r = 0; r < model->rowCount(details->rootIndex()); ++r)
        if (model->index(r, 0, details->rootIndex()).data().toString() == "VORLAGE1.QZR") return r;
      return -1;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return row() >= 0; }, 20000));
    if (row() >= 0) shown = model->index(row(), 3, details->rootIndex()).data().toString();
    dialog->reject();
  });
  EXPECT_EQ(CurrentFileDialogs().ChooseTemplateFile(nullptr, dir.Path(), "R"), "");
  EXPECT_EQ(shown, QLocale(QLocale::German, QLocale::Austria).toString(stamp, QLocale::ShortFormat));
  EXPECT_FALSE(shown.contains("Dec")) << shown.toStdString();
}

TEST(FileDialogDates, AreGermanWhateverTheSessionsLanguage) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KALVO_FILE_DIALOG_DATES", "1");
  env.insert("LC_ALL", "C.UTF-8");
  env.insert("LANG", "C.UTF-8");
  env.remove("LANGUAGE");
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FileDialogDates.ShownInGermanInAnEnglishSession"});
  ASSERT_TRUE(program.waitForStarted(10000));
  if (!program.waitForFinished(120000)) program.kill();
  program.waitForFinished(5000);
  const std::string out = program.readAll().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << out;
  EXPECT_EQ(program.exitCode(), 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

}  // namespace
}  // namespace kalvo::test
