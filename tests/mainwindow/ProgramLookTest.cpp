// What every window of the running program shows: icon 128 on the main window and the dialogs
// it opens, and Qt's own dialogs (the CSV export's file dialog, the date picker) in German once
// Qt's German translations are loaded, as the program's start loads them.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/CommandIds.h"
#include "core/ui/GermanQt.h"
#include "core/ui/ProgramIcon.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

// Drives the running main window through a list of steps and records what its dialogs show while
// they are open. A handler is handed to WhenDialogOpens before the command that opens its dialog,
// and it writes into locals of the test body, which outlive the steps. The comparisons come after
// RunSteps, so a handler that never ran leaves its 0 or empty string behind and fails them.
class ProgramLook : public test::RunningWindow {};

TEST_F(ProgramLook, TheMainWindowAndItsDialogsShowTheProgramIcon) {
  Start();
  // A null QIcon has the cache key 0, so two missing icons would compare equal below. With this
  // ruled out, the 0 in aboutIcon can only mean that no dialog delivered an icon.
  ASSERT_FALSE(ProgramIcon().isNull());
  EXPECT_EQ(Dlg().windowIcon().cacheKey(), ProgramIcon().cacheKey());
  EXPECT_FALSE(Dlg().windowIcon().pixmap(32, 32).isNull());
  qint64 aboutIcon = 0;
  std::vector<Step> steps = {Do([this, &aboutIcon] {
    WhenDialogOpens([&aboutIcon](QDialog& about) { aboutIcon = about.windowIcon().cacheKey(); });
    Dlg().OnCommand(cmd::About);
  })};
  EXPECT_TRUE(RunSteps(steps));
  EXPECT_EQ(aboutIcon, ProgramIcon().cacheKey());
}

TEST_F(ProgramLook, QtsOwnDialogsSpeakGerman) {
  // Qt looks its texts up when a dialog builds them, so the translations have to be in place
  // before the dialogs are opened.
  ASSERT_TRUE(InstallGermanQt()) << "Qt's German translations (qt6-translations-l10n)";
  EXPECT_EQ(QLocale().language(), QLocale::German);
  Start();
  QString title, lookIn, accept, reject, month, weekday;
  std::vector<Step> steps = {
      Do([this] {
        Dlg().ControlAs<QLineEdit>(idc::Search)->setText("Müller");
        Click(1002);
      }),
      Until([this] { return Dlg().SelectionList()->topLevelItemCount() > 0; }),
      Do([&, this] {
        Dlg().SelectionList()->topLevelItem(0)->setSelected(true);
        WhenDialogOpens([&](QDialog& d) {
          auto* files = qobject_cast<QFileDialog*>(&d);
          ASSERT_NE(files, nullptr) << d.metaObject()->className();
          title = files->windowTitle();
          // lookInLabel and buttonBox are object names inside Qt's own file dialog; a native
          // dialog has no such children.
          if (auto* label = files->findChild<QLabel*>("lookInLabel")) lookIn = label->text();
          auto* box = files->findChild<QDialogButtonBox*>("buttonBox");
          ASSERT_NE(box, nullptr);
          accept = box->button(QDialogButtonBox::Save)
                       ? box->button(QDialogButtonBox::Save)->text()
                       : box->buttons().value(0)->text();
          reject = box->button(QDialogButtonBox::Cancel)->text();
        });
        Dlg().OnCommand(cmd::ExportAddressesCsv);
      }),
      Do([&, this] {
        WhenDialogOpens([&](QDialog& d) {
          auto* calendar = d.findChild<QCalendarWidget*>();
          ASSERT_NE(calendar, nullptr);
          calendar->setSelectedDate(QDate(2026, 3, 2));
          calendar->setCurrentPage(2026, 3);
          if (auto* b = calendar->findChild<QToolButton*>("qt_calendar_monthbutton")) month = b->text();
          // Day 1 is Monday in QLocale, so this text does not depend on the date selected above.
          weekday = calendar->locale().dayName(1, QLocale::ShortFormat);
        });
        Dlg().Control(idc::Search)->setFocus();
        Dlg().OnDateFieldFocus();
      }),
  };
  EXPECT_TRUE(RunSteps(steps));
  EXPECT_EQ(title.toStdString(), "Speichern unter");
  EXPECT_EQ(lookIn.toStdString(), "Suchen in:");
  // A button text may carry a mnemonic mark: "&Speichern" is compared as "Speichern".
  EXPECT_EQ(accept.remove('&').toStdString(), "Speichern");
  EXPECT_EQ(reject.toStdString(), "Abbrechen");
  EXPECT_EQ(month.remove('&').toStdString(), "März");
  EXPECT_EQ(weekday.toStdString(), "Mo.");
}

}  // namespace
}  // namespace kalvo
