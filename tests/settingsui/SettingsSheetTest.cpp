// The settings sheet in the real main window, run by exec() under the offscreen platform: every
// page opened and changed, OK and Cancel, the receipt template's keys, the lock between two
// processes, a rewrite that fails, the menu entry and the way in by page.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "app/ui/output/PrintCommands.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/settings/SettingsCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileEditing.h"
#include "core/config/ProfileLoading.h"
#include "core/valuetable/StoredValues.h"
#include "documents/store/DocumentStoreDb.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "settingsui/SettingsWindowTest.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Runs the real sheet in the main window's loop and compares four things afterwards: the profile,
// its backup under the same name with an x added, the loaded configuration and the messages told.
// WithSheet hands the open sheet to a body, which shows pages, changes fields and ends with Ok or
// Cancel; tests that care how the sheet is opened use WhenOpens, set up before the command. A page
// takes part in OK only once it has been opened, so tests that expect its keys to be written show
// its tab first. Pickers are replaced by functions that answer at once.
class SettingsSheetTest : public SettingsWindow {};

// Without an equals sign find gives npos and the whole line comes back as the key, so HasKey and
// LineOf test for the sign first.
std::string KeyOf(const std::string& line) { return line.substr(0, line.find('=')); }

// A bare line that merely reads like the key does not count as an entry.
bool HasKey(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& l : lines)
    if (l.find('=') != std::string::npos && KeyOf(l) == key) return true;
  return false;
}

// The first match wins if a key stands twice. The whole line is returned, key included, so a
// failed comparison shows what the profile holds.
std::string LineOf(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& l : lines)
    if (l.find('=') != std::string::npos && KeyOf(l) == key) return l;
  return "<none>";
}

// The lines after OK are the lines before, each kept, with lines only added on top for keys the
// profile lacked; returns the added lines.
std::vector<std::string> AddedOnTop(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after) {
  EXPECT_GE(after.size(), before.size());
  // The expectation above does not stop the function, and the unsigned subtraction below would
  // wrap round for a shorter file and put the iterators outside the vector.
  if (after.size() < before.size()) return {};
  const size_t added = after.size() - before.size();
  // With 100 lines before and 102 after, added is 2 and the old lines must be found again from
  // index 2 on, in their old order.
  std::vector<std::string> tail(after.begin() + long(added), after.end());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(tail[i], before[i]) << "every line of the profile is kept as it stood";
  std::vector<std::string> top(after.begin(), after.begin() + long(added));
  // An added key that was already there would mean a second entry for it instead of a change in
  // place.
  for (const std::string& l : top) EXPECT_FALSE(HasKey(before, KeyOf(l))) << l;
  return top;
}

}  // namespace

TEST_F(SettingsSheetTest, TheMenuDateiHoldsTheSheet) {
  QAction* action = dlg->ActionFor(cmd::ConfigurationSettings);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), "Ko&nfigurationseinstellungen...");
  EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_TRUE(dlg->FileMenu()->actions().contains(action));
  // Set inside the body, so the check at the end proves that the menu entry opened the sheet and
  // the checks in the body ran.
  bool opened = false;
  InMainLoop([&] {
    WhenOpens<SettingsSheet>([&](SettingsSheet& sheet) {
      opened = true;
      EXPECT_EQ(sheet.windowTitle(), "Einstellungen");
      EXPECT_EQ(sheet.Tabs()->count(), 11);
      EXPECT_EQ(sheet.Tabs()->tabText(6), "E-Mail(Tapi/Fax)");
      Cancel(sheet);
    });
    // Triggers the action itself instead of calling OnCommand, so the link from menu entry to
    // command is tested too.
    action->trigger();
  });
  EXPECT_TRUE(opened);
}

TEST_F(SettingsSheetTest, EveryPageOpensAndWritesItsChangeOnOk) {
  using Change = std::function<void(SettingsPageWidget&)>;
  // The id and text are captured by value because the change runs later, inside the open sheet,
  // when the arguments of this call are gone.
  auto type = [this](int id, std::string text) -> Change {
    return [this, id, text](SettingsPageWidget& p) { Type(p, id, text); };
  };
  auto click = [](int id) -> Change {
    return [id](SettingsPageWidget& p) {
      auto* b = p.findChild<QAbstractButton*>(QString::number(id));
      ASSERT_NE(b, nullptr) << id;
      b->click();
    };
  };
  struct Case {
    int tab;
    Change change;
    const char* line;
  };
  // The last member is the start of the line expected in the profile, not always what was typed:
  // Hauptstr.7 gains a space, and in the receipt text an equals sign becomes U+00BF, a line break
  // becomes a backslash and n, and one more break is added at the end.
  const Case cases[] = {
      {0, type(1088, "Muster GmbH, Hauptstr.7"), "ABSTEXTZEILE=Muster GmbH, Hauptstr. 7"},
      {1,
       [](SettingsPageWidget& p) {
         p.findChild<QComboBox*>("1403")->setCurrentIndex(2);
       },
       "BARCODETYPE=2"},
      {2, click(1142), "ERLAGSCHEINTYPE=A3"},
      {3, type(1157, "20111"), "ERLAGBLZ=20111"},
      {4,
       [](SettingsPageWidget& p) {
         p.findChild<QPlainTextEdit*>("1365")->setPlainText("Betrag = 5 EUR\nDanke");
       },
       "QUITTUNGVORLAGE=Betrag \u00BF 5 EUR\\nDanke\\n"},
      {5, type(1164, "60"), "MAHNUNG3TAGEUEBERZAHLZIEL=60,0,"},
      {6, click(1342), "MAPIINTERFACE=0"},
      {7, click(1215), "SMSSERVICE=2"},
      {8, click(1401), "KALVOSQLLOGFILE=1"},
      {9, type(1195, "BEZEICHNUNG"), "ODBCPRSORT=BEZEICHNUNG"},
      {10, type(1190, "protadr"), "ODBCPROTADRTABLE=protadr"},
  };
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      // The changes pile up in one sheet and are written by a single OK, so a page that disturbed
      // another's keys would show here.
      for (const Case& c : cases) {
        SettingsPageWidget& page = ShowTab(sheet, c.tab);
        EXPECT_TRUE(page.Opened()) << c.tab;
        EXPECT_TRUE(page.isVisible()) << c.tab;
        c.change(page);
      }
      Ok(sheet);
    });
  });
  const std::vector<std::string> lines = ProfileLines();
  for (const Case& c : cases) {
    const std::string key = KeyOf(c.line);
    // Cut to the length of the expected text, so for MAHNUNG3TAGEUEBERZAHLZIEL the comparison ends
    // after 60,0, and leaves the rest of the line open.
    EXPECT_EQ(LineOf(lines, key).substr(0, std::string(c.line).size()), c.line) << c.tab;
  }
  // Loaded again after OK.
  EXPECT_EQ(Config().BARCODETYPE, 2);
  // The profile spells the type as A3, the loaded configuration holds it as the number 2.
  EXPECT_EQ(Config().ERLAGSCHEINTYPE, 2);
  // Loading undoes the stored form: U+00BF is an equals sign again and the written breaks come
  // back as CR LF.
  EXPECT_EQ(Config().QUITTUNGVORLAGE, "Betrag = 5 EUR\r\nDanke\r\n");
  EXPECT_EQ(Config().SMSSERVICE, 2);
  EXPECT_EQ(Config().ODBCPRSORT, "BEZEICHNUNG");
  EXPECT_TRUE(std::filesystem::exists(profile + "x")) << "the backup";
  EXPECT_FALSE(ProfileEditInProgress());
}

TEST_F(SettingsSheetTest, CancelLeavesTheProfileAsItWasAndTheBackupWritten) {
  // Kept to show at the end that the picked colour differs from the one before; otherwise the
  // check on the colour would prove nothing.
  const int oldColour = Config().FARBEENDBETRAG;
  dialogs->pickColour = [](QWidget*) { return std::optional<unsigned>(0x0000FF); };
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      for (int tab = 0; tab < sheet.PageCount(); ++tab) ShowTab(sheet, tab);
      // Gives Cancel a typed change to drop, which must reach neither the profile nor the backup.
      Type(*sheet.Page(0), 1088, "Geändert");
      // The click asks for a colour through pickColour, which answers at once. The choice goes
      // straight into the loaded configuration, and Cancel does not take it back.
      QTest::mouseClick(On<QWidget>(*sheet.Page(1), 1396), Qt::LeftButton);
      Cancel(sheet);
    });
  });
  EXPECT_EQ(ReadBytes(profile), startProfile);
  // The backup exists although nothing was confirmed, so it does not depend on OK.
  EXPECT_EQ(ReadBytes(profile + "x"), startProfile);
  EXPECT_EQ(Config().FARBEENDBETRAG, 0x0000FF) << "a chosen colour stays in use";
  EXPECT_NE(oldColour, 0x0000FF);
}

TEST_F(SettingsSheetTest, OkOnTheFirstPageAloneRewritesOnlyItsNineKeys) {
  // The start profile without the sender page's keys, and two of them again in its middle.
  const char* nine[] = {"EIGENERLAENDERCODE", "WAEHRUNGIST", "ABSTEXTZEILE",
                        "LOGODATEI",          "LOGOFORMAT",  "UNTERSCHRIFTDATEI",
                        "UNTERSCHRIFTFORMAT", "AUTOUPDATECHECK", "KONDITIONENANZ"};
  std::vector<std::string> before;
  for (const std::string& l : SplitLines(ReadCp1252File(profile).value_or(""))) {
    bool ours = false;
    // Drops a line as soon as its key is one of the nine; lines without an equals sign are kept.
    for (const char* k : nine) ours = ours || (l.find('=') != std::string::npos && KeyOf(l) == k);
    if (!ours) before.push_back(l);
  }
  // Two of the keys go back in at the middle, to show that a key already present stays at its
  // place while the missing ones are added on top.
  before.insert(before.begin() + long(before.size() / 2), {"WAEHRUNGIST=1", "LOGOFORMAT=500,120"});
  // The file is written and loaded again before the sheet opens, so that the loaded configuration
  // agrees with the shortened profile.
  ASSERT_TRUE(WriteCp1252LinesAtomic(profile, before));
  ASSERT_EQ(LoadConfiguration(profile, TellByMessageBox()), 1);
  InMainLoop([&] { WithSheet([&](SettingsSheet& sheet) { Ok(sheet); }); });
  // Seven of the nine keys are missing and get added. They stand in the reverse of the order in
  // the list above, as when one after another is put on top: EIGENERLAENDERCODE lowest,
  // KONDITIONENANZ first. WAEHRUNGIST and LOGOFORMAT keep their lines in the middle.
  std::vector<std::string> expected = {"KONDITIONENANZ=1",   "AUTOUPDATECHECK=0",
                                       "UNTERSCHRIFTFORMAT=0,0", "UNTERSCHRIFTDATEI=",
                                       "LOGODATEI=",         "ABSTEXTZEILE=",
                                       "EIGENERLAENDERCODE=43"};
  expected.insert(expected.end(), before.begin(), before.end());
  EXPECT_EQ(ProfileLines(), expected);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Briefkopfdatei kann nicht geöffnet werden!",
                            "Unterschrift Grafikdatei kann nicht geöffnet werden!",
                            "Briefkopfdatei kann nicht geöffnet werden!",
                            "Unterschrift Grafikdatei kann nicht geöffnet werden!"}))
      << "the bitmap facts are read when the page opens and again on OK";
}

TEST_F(SettingsSheetTest, TheStartProfileRoundTripsThroughEveryPage) {
  const std::vector<std::string> before = ProfileLines();
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      // Showing a tab opens its page; without this OK would leave out the keys of the pages not
      // shown.
      for (int tab = 0; tab < sheet.PageCount(); ++tab) ShowTab(sheet, tab);
      Ok(sheet);
    });
  });
  const std::vector<std::string> added = AddedOnTop(before, ProfileLines());
  // The start profile holds every key the pages write but the PDF folder, which is the data
  // folder's own and so cannot be shipped.
  std::string keys;
  // The trailing blank separates the names, so the comparison below also fails if a second key was
  // added.
  for (const std::string& l : added) keys += KeyOf(l) + " ";
  EXPECT_EQ(keys, "PDFVERZEICHNIS ");
  // Once more: now nothing changes at all, to the byte.
  const std::string once = ReadBytes(profile);
  // The key added in the first round is there now, so nothing is left to add and the bytes must
  // stay equal.
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      for (int tab = 0; tab < sheet.PageCount(); ++tab) ShowTab(sheet, tab);
      Ok(sheet);
    });
  });
  EXPECT_EQ(ReadBytes(profile), once);
}

TEST_F(SettingsSheetTest, EnterConfirmsAndCtrlEnterBreaksTheReceiptLine) {
  InMainLoop([&] {
    WhenOpens<SettingsSheet>([&](SettingsSheet& sheet) {
      // The name Quittung given to OnConfigurationSettings below leads to tab 4.
      EXPECT_EQ(sheet.Tabs()->currentIndex(), 4);
      auto* edit = On<QPlainTextEdit>(*sheet.Page(4), 1365);
      ASSERT_NE(edit, nullptr);
      edit->clear();
      edit->setFocus();
      QTest::keyClicks(edit, "Zeile 1");
      // With Ctrl held, Return breaks the line in the edit; the plain Return further down goes to
      // the sheet and confirms it.
      QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
      QTest::keyClicks(edit, "x=y");
      EXPECT_EQ(edit->toPlainText(), "Zeile 1\nx=y");
      QTest::keyClick(edit, Qt::Key_Return);
      EXPECT_FALSE(sheet.isVisible()) << "Enter confirmed the sheet";
    });
    dlg->Settings().OnConfigurationSettings("Quittung");
  });
  // The typed break is stored as a backslash and n, the equals sign as U+00BF, and a closing break
  // is added that was not typed.
  EXPECT_EQ(LineOf(ProfileLines(), "QUITTUNGVORLAGE"), "QUITTUNGVORLAGE=Zeile 1\\nx\u00BFy\\n");
  // The same line as bytes: U+00BF is the single byte BF, and the entry ends with CR LF.
  EXPECT_NE(ReadBytes(profile).find("QUITTUNGVORLAGE=Zeile 1\\nx\xBFy\\n\r\n"), std::string::npos);
}

TEST_F(SettingsSheetTest, AMessageCanOpenTheSheetOnItsPage) {
  InMainLoop([&] {
    WhenOpens<SettingsSheet>([&](SettingsSheet& sheet) {
      EXPECT_EQ(sheet.Tabs()->currentIndex(), 6);
      EXPECT_TRUE(sheet.Page(6)->Opened());
      EXPECT_FALSE(sheet.Page(0)->Opened()) << "the first page was not shown";
      // OK with only page 6 opened, so page 0 must not bring in its keys.
      Ok(sheet);
    });
    dlg->Settings().OnConfigurationSettings("CSystem");
  });
  // Compares presence before and after instead of expecting a fixed answer, so the check does not
  // depend on whether the start profile has the key.
  EXPECT_EQ(HasKey(ProfileLines(), "AUTOUPDATECHECK"),
            HasKey(SplitLines(startProfile), "AUTOUPDATECHECK"))
      << "the first page writes nothing";
  EXPECT_TRUE(HasKey(ProfileLines(), "MAPIINTERFACE"));
}

TEST_F(SettingsSheetTest, FieldChecksOnLeavingAField) {
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      sheet.activateWindow();
      // Keyboard focus is given only within the active window; without waiting for it the focus
      // checks below could fail by timing.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
      SettingsPageWidget& mail = ShowTab(sheet, 6);
      auto* pdfFolder = On<QLineEdit>(mail, 1159);
      auto* prefix = On<QLineEdit>(mail, 1161);
      pdfFolder->setFocus();
      // A folder that does not exist, so leaving the field by Tab must raise the message.
      pdfFolder->setText(QString::fromStdString(Dir().File("gibtsnicht/")));
      QTest::keyClick(pdfFolder, Qt::Key_Tab);
      // Lets pending events run, so that message and focus have settled before they are compared.
      QApplication::processEvents();
      EXPECT_EQ(Messages().back(), "Ungültiger Verzeichnisname");
      EXPECT_EQ(QApplication::focusWidget(), pdfFolder) << "back into the field";
      pdfFolder->setText(QString::fromStdString(Dir().Path()));
      prefix->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(Messages().back(), "Ungültiger Verzeichnisname") << "no further message";
      // Accepting the folder must leave no file of this name behind in it.
      EXPECT_EQ(std::filesystem::exists(Dir().File("kalvotes.txt")), false);
      Cancel(sheet);
    });
  });
}

// The pages tell and the sheet shows: a name the letter service does not take is said on OK.
TEST_F(SettingsSheetTest, WhatAPageTellsOnOkIsShown) {
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      SettingsPageWidget& mail = ShowTab(sheet, 6);
      On<QLineEdit>(mail, 1147)->setText("meier");
      Ok(sheet);
    });
  });
  // Compares the whole list, so a second message would fail the test as well.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ungültiger Posvarra Benutzername!"});
  // The refused name is not stored: the key is written with an empty value.
  EXPECT_EQ(LineOf(ProfileLines(), "POSVARRAUSER"), "POSVARRAUSER=");
}

// The product columns are read again on OK; a table that cannot be read is told then, once.
TEST_F(SettingsSheetTest, AProductTableThatCannotBeReadIsToldOnOk) {
  // Changed in the loaded configuration, not in the profile, before the sheet opens.
  Config().ODBCPRTABLE = "FEHLT";
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      ShowTab(sheet, 9);
      Ok(sheet);
    });
  });
  const std::vector<std::string> told = Messages();
  // An ASSERT, because the lines below read the first element and need it to exist.
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_NE(told[0].find("FEHLT"), std::string::npos) << told[0];
  // The message names the table but must not bring in the SQL statement.
  EXPECT_EQ(told[0].find("SQL-Anweisung"), std::string::npos) << told[0];
}

TEST_F(SettingsSheetTest, PickersFillTheDataSourceGroup) {
  dialogs->pickFile = [](QWidget*, const std::string& filter, const std::string& ext) {
    EXPECT_EQ(filter, "MS-Access Dateien|*.mdb|Alle Dateien|*.*||");
    EXPECT_EQ(ext, "*.mdb");
    return std::optional<std::string>("/daten/kunden.mdb");
  };
  // Collects what the column picker is called with: P for products or A for addresses, then data
  // source and table.
  std::vector<std::string> asked;
  dialogs->pickColumn = [&](QWidget*, bool product, const std::string& dsn,
                                     const std::string&, const std::string&,
                                     const std::string& table) {
    asked.push_back(std::string(product ? "P " : "A ") + dsn + " " + table);
    return std::optional<std::string>("PLZ");
  };
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      SettingsPageWidget& a = ShowTab(sheet, 8);
      // Ticked beforehand so that the pick of a database file can be seen to clear it.
      On<QCheckBox>(a, 1165)->setChecked(true);
      Type(a, 1162, "KUNDEN");
      On<QPushButton>(a, 1187)->click();
      // The picked path is entered with an exclamation mark in front.
      EXPECT_EQ(On<QLineEdit>(a, 1161)->text(), "!/daten/kunden.mdb");
      EXPECT_FALSE(On<QCheckBox>(a, 1165)->isChecked()) << "a database file takes no TOP";
      Type(a, 1176, "ORT");
      On<QPushButton>(a, 1193)->click();
      // The picked column is appended to the typed one after a comma, not put in its place.
      EXPECT_EQ(On<QLineEdit>(a, 1176)->text(), "ORT,PLZ");
      SettingsPageWidget& p = ShowTab(sheet, 9);
      On<QPushButton>(p, 1190)->click();
      Cancel(sheet);
    });
  });
  // The first call carries the file just picked and the table just typed, before anything is
  // saved; the second comes from the product page, whose fields the test leaves alone.
  EXPECT_EQ(asked, (std::vector<std::string>{"A !/daten/kunden.mdb KUNDEN", "P !produkte.db PRODUKTE"}));
}

TEST_F(SettingsSheetTest, ARewriteThatFailsKeepsTheOldFileAndSkipsTheReload) {
  // Remembered because after the failed write the configuration must still hold this name and not
  // the typed one.
  const std::string clerk = Config().DOCBEARBEITER;
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // By default this signal ends the process when a write passes the size limit. Ignored, the write
  // fails with an error that the program can report.
  std::signal(SIGXFSZ, SIG_IGN);
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      Type(ShowTab(sheet, 1), 1026, "Neuer Bearbeiter");
      // From here on every file write beyond a few bytes fails, as on a full disk.
      rlimit small = limit;
      // Only the soft limit is lowered, to 64 bytes; the hard one stays, so the process may raise
      // it again after the sheet has closed. It is set with the sheet already open, so only what
      // OK writes meets it.
      small.rlim_cur = 64;
      ::setrlimit(RLIMIT_FSIZE, &small);
      Ok(sheet);
    });
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Gives a queued exit command the chance to run, so that the next check would notice it.
    QApplication::processEvents();
    EXPECT_FALSE(dlg->ClosingWithoutAsking()) << "no exit command: the program goes on";
  });
  // The old profile is complete to the byte, not cut off at the limit.
  EXPECT_EQ(ReadBytes(profile), startProfile);
  EXPECT_EQ(Config().DOCBEARBEITER, clerk) << "not loaded again";
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), "Fehler beim Schreiben der Konfigurationsdatei!");
}

namespace {

// Run only as the second process of ASecondProcessGetsTheLockMessage: opens the sheet in its
// own main window over the same data folder and keeps it open until it is killed.
TEST_F(SettingsSheetTest, DISABLED_HoldTheSheetOpen) {
  // Both variables are set by the test that starts this process: the file to create as a signal,
  // and the folder to share.
  const char* ready = std::getenv("KALVO_TEST_SHEET_READY");
  ASSERT_NE(ready, nullptr);
  const char* folder = std::getenv("KALVO_TEST_DATA_FOLDER");
  Paths().dataFolder = folder;
  // The lock file lies in the shared folder, so both processes contend for the same one.
  Paths().configLockPath = std::string(folder) + "kalvo.GL";
  ASSERT_EQ(::chdir(folder), 0);
  profile = std::string(folder) + "standard.cfg";
  ASSERT_EQ(LoadConfiguration(profile, TellByMessageBox()), 1);
  // Multi-user operation has to be on in both processes for this test of the lock.
  Net().multiUserOn = true;
  ASSERT_TRUE(MultiUserOperation());
  InMainLoop([&] {
    WhenOpens<SettingsSheet>([&](SettingsSheet&) {
      // Written from inside the open sheet, so when the file appears the other test may count on
      // the lock being held.
      WriteBytes(ready, "1");
      // 600 rounds of 50 ms keep the sheet open for about 30 seconds, an upper bound in case the
      // process is never killed.
      for (int i = 0; i < 600; ++i) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    dlg->OnCommand(cmd::ConfigurationSettings);
  });
}

}  // namespace

TEST_F(SettingsSheetTest, ASecondProcessGetsTheLockMessage) {
  Net().multiUserOn = true;
  ASSERT_TRUE(MultiUserOperation());
  const std::string ready = Dir().File("sheet.ready");
  // GoogleTest leaves out tests with the DISABLED_ prefix in an ordinary run, so the holder runs
  // only when asked for.
  pid_t child = StartSecondProcess(
      "SettingsSheetTest.DISABLED_HoldTheSheetOpen",
      {"KALVO_TEST_SHEET_READY=" + ready, "KALVO_TEST_DATA_FOLDER=" + Dir().Path()});
  ASSERT_GE(child, 0);
  // Without this wait the command below could run before the other process has the lock, and would
  // open a sheet.
  const bool up = WaitForFile(ready);
  ASSERT_TRUE(up) << "the other process did not open its sheet";

  bool opened = false;
  InMainLoop([&] {
    // Refused: the command returns at once, with the message and no sheet.
    dlg->OnCommand(cmd::ConfigurationSettings);
    EXPECT_EQ(Messages(), std::vector<std::string>{kConfigLockedMessage});
    EXPECT_TRUE(ConfigLines().empty()) << "nothing read, nothing written";
    ::kill(child, SIGKILL);
    // Waits until the killed process is really gone; a command sent earlier could still meet its
    // lock. SIGKILL leaves that process no chance to tidy up, so the lock has to end with it.
    int status = 0;
    ::waitpid(child, &status, 0);
    WhenOpens<SettingsSheet>([&](SettingsSheet& sheet) {
      opened = true;
      Cancel(sheet);
    });
    dlg->OnCommand(cmd::ConfigurationSettings);
  });
  EXPECT_TRUE(opened) << "free again once the other process has gone";
}

TEST_F(SettingsSheetTest, AnUnreadableProfileEndsTheCommand) {
  // Planted so that a sheet working on leftover lines would betray itself by writing them to the
  // missing profile.
  ConfigLines() = {"FONT=eines anderen Profils"};
  std::filesystem::remove(profile);
  // The command returns at once: no sheet opens over lines of another profile.
  InMainLoop([&] { dlg->OnCommand(cmd::ConfigurationSettings); });
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Die aktuelle Konfigurationsdatei kann nicht gelesen werden!"});
  EXPECT_FALSE(std::filesystem::exists(profile)) << "no other profile's lines written there";
  EXPECT_FALSE(std::filesystem::exists(profile + "x"));
  EXPECT_FALSE(ProfileEditInProgress());
}

// The sheet's OK refills the overview, which selects its top row: the document that was open
// stays the one the editor holds and F7 prints.
TEST_F(SettingsSheetTest, OkKeepsTheOpenDocumentSelected) {
  // Rows and displayed period are both built from the current year, so they match in whatever year
  // the test runs. In 2024, row 1 gets number 202400001 and date 20240301, within 20240101 to
  // 20241231.
  const int year = Clock::Now().year;
  for (int id : {1, 2}) {
    QProcess q;
    q.start("sqlite3",
            {QString::fromStdString(Dir().File("dokumente.db")),
             QString("INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, BEZAHLTU, VERSAND) "
                     "VALUES (%1, 0, %2, %3, 'Kunde %1', 1, 1)")
                 .arg(id)
                 .arg(year * 100000 + id)
                 .arg(year * 10000 + 301)});
    ASSERT_TRUE(q.waitForFinished(10000) && q.exitCode() == 0) << q.readAllStandardError().toStdString();
  }
  // The zeros match none of the expected values, so a body that ends early fails the checks after
  // the loop.
  int before = 0, after = 0, shown = 0;
  InMainLoop([&] {
    // The overview of this year with the two stored rows.
    Stored().displayPeriodFrom = year * 10000 + 101;
    Stored().displayPeriodTo = year * 10000 + 1231;
    dlg->UpdateTitle(Options().profileIndex);
    QApplication::processEvents();
    const int older = dlg->OverviewList().FindRow(1);
    ASSERT_NE(older, -1) << dlg->Overview()->RowCount() << " rows";
    // On the top row the test would prove nothing, since the refill selects that row anyway.
    ASSERT_NE(0, older) << "the open document is not the top row";
    dlg->Overview()->SetCurrentRow(older);
    QApplication::processEvents();
    before = dlg->Overview()->SelectedDocument();
    WithSheet([&](SettingsSheet& sheet) { Ok(sheet); });
    QApplication::processEvents();
    after = dlg->Overview()->SelectedDocument();
    // The row is looked up again, as the refill may have moved it. The result is 1 if the current
    // row shows document 1, 2 if it shows another, and stays 0 without a current row.
    if (const int current = dlg->Overview()->CurrentRow(); current >= 0)
      shown = current == dlg->OverviewList().FindRow(1) ? 1 : 2;
  });
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(shown, 1);
}
