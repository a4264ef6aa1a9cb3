/*
 * Checks the main window CKentoDlg and some helpers around it: tooltip placement, the blinking
 * label and the path dialog's folder rules. The window cases build a dialog on the stack, drive it
 * through its methods, menu actions or key presses, and read back text, geometry and visibility.
 * Much of the state is process-wide, such as Options(), Config(), Paths() and the working
 * directory, so a case sets what it needs before the call that reads it. Questions and notices to
 * the user land in Prompter()'s transcript, where a case can queue an answer and count what was
 * asked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>

#include "app/ui/controls/WindowLayout.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/frame/MainDialogControls.h"
#include "app/ui/frame/ProgramFileCommands.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/online/OnlineCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/widgets/CPathDialog.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/ProgramServices.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileHooks.h"
#include "core/log/EventLog.h"
#include "data/CountryTable.h"
#include "support/MainDialogRun.h"
#include "support/StandInServices.h"
#include "support/TestSupport.h"

using namespace kalvo;

// Adds nothing to KalvoTest; the separate name groups the window cases, while the helper cases
// further down use plain TEST and do without the fixture.
class MainDialogTest : public kalvo::test::KalvoTest {};

TEST_F(MainDialogTest, EveryControlOfTheDialogExistsByItsId) {
  CKentoDlg dlg;
  for (const ControlSpec& c : MainDialogControls()) {
    // The dialog is not shown here, so isVisible() would be false for its children whatever their
    // own state. isHidden() reports the state of the control itself, which is what the table's
    // hidden flag describes.
    QWidget* w = dlg.Control(c.id);
    ASSERT_NE(w, nullptr) << c.id;
    EXPECT_EQ(w->isHidden(), c.hidden) << c.id;
  }
}

TEST_F(MainDialogTest, VisibleControlsDoNotOverlapOutsideTheirGroups) {
  CKentoDlg dlg;
  std::vector<std::pair<int, QRect>> shown;
  // Group boxes are left out because they enclose other controls and would count as overlapping
  // them.
  for (const ControlSpec& c : MainDialogControls())
    if (!c.hidden && c.kind != ControlKind::Group) shown.push_back({c.id, dlg.Control(c.id)->geometry()});
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
          << shown[i].first << " overlaps " << shown[j].first;
}

// Tab walks the recipient block as it stands on the screen, a label names its field, and every
// picture button has a name a screen reader can say.
TEST_F(MainDialogTest, TabFollowsTheScreenAndFieldsAndPicturesHaveNames) {
  CKentoDlg dlg;
  // The data folder is filled and made the working directory before OnInitDialog runs, so that
  // start-up has files to read.
  test::WriteMinimalDataFolder(Dir().Path());
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  dlg.OnInitDialog();
  std::vector<int> forward, backward;
  // A control carries its id as a decimal object name. No focus, or a name that is not a number,
  // gives 0, which matches no expected id.
  auto focused = [] {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toInt() : 0;
  };
  test::RunMainDialog(dlg, [&] {
    QApplication::setActiveWindow(&dlg);
    // A failed ASSERT returns from this lambda alone, not from the test. The two lists then stay
    // empty and the comparisons after the run fail as well.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.Control(idc::Recipient2)->setFocus();
    for (int i = 0; i < 5; ++i) {
      // The focus is recorded before the key is pressed, so the list begins with the starting
      // field. Five rounds check four Tab steps; where the fifth Tab leads is not looked at.
      forward.push_back(focused());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The way back starts at Street, so its four entries mirror the first four of the forward
    // list.
    dlg.Control(idc::Street)->setFocus();
    for (int i = 0; i < 4; ++i) {
      backward.push_back(focused());
      // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
  });
  EXPECT_EQ(forward, (std::vector<int>{idc::Recipient2, idc::Recipient3, idc::Recipient1,
                                       idc::Street, idc::Postcode}));
  EXPECT_EQ(backward,
            (std::vector<int>{idc::Street, idc::Recipient1, idc::Recipient3, idc::Recipient2}));

  auto name = [&](int id) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg.Control(id));
    return a ? a->text(QAccessible::Name).toStdString() : std::string("<none>");
  };
  const std::pair<int, const char*> fields[] = {
      {idc::Recipient2, "Name"},    {idc::Recipient1, "z. Hd."}, {idc::Street, "Straße"},
      {idc::Postcode, "PLZ"},       {idc::Town, "ORT"},          {idc::CountryCombo, "Land"},
      {idc::Search, "Empf. Suche:"}, {idc::Date, "Datum"},
  };
  // The label a screen reader announces with the field: its relation to it, whatever the field's
  // own text (an editable combo's name is its text on this platform).
  auto labelOf = [&](int id) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg.Control(id));
    if (!a) return std::string("<none>");
    // The loop returns in its first round, so the first related label counts. Falling through
    // means that the field has an interface but no label tied to it.
    for (const auto& [other, relation] : a->relations(QAccessible::Label))
      return other->text(QAccessible::Name).toStdString();
    return std::string("<no label>");
  };
  for (const auto& [id, label] : fields) EXPECT_EQ(labelOf(id), label) << id;
  EXPECT_EQ(name(idc::Street), "Straße");
  auto description = [&](int id) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg.Control(id));
    return a ? a->text(QAccessible::Description).toStdString() : std::string("<none>");
  };
  // Short names say what a click does or what a field holds; the tip is the description.
  const std::pair<int, const char*> named[] = {
      {idc::InvoiceBitmap, "Rechnung"},
      {idc::SearchAddressBlockButton, "Dokumente des Kunden suchen"},
      {idc::Recipient3, "Name, 2. Zeile"},
      {idc::FinalAmount, "Endbetrag"},
      {idc::OverviewList, "Dokumentenübersicht"},
  };
  for (const auto& [id, text] : named) EXPECT_EQ(name(id), text) << id;
  EXPECT_EQ(description(idc::InvoiceBitmap), "Der Dokumenttyp 'Rechnung' wird selektiert.");
  // rfind with start position 0 can match only at the beginning, so this is a prefix test and the
  // rest of the long tip may change freely.
  EXPECT_EQ(description(idc::SearchAddressBlockButton).rfind("Durch einen Klick oder der Taste STRG-Y", 0), 0u);
  EXPECT_EQ(description(idc::FinalAmount).rfind("Zeigt den Endbetrag ohne Skonto an.", 0), 0u);
  int pictures = 0;
  for (const ControlSpec& c : MainDialogControls()) {
    if (c.kind != ControlKind::BitmapButton && c.kind != ControlKind::TypeBitmap) continue;
    ++pictures;
    const std::string n = name(c.id);
    EXPECT_FALSE(n.empty()) << "picture button " << c.id << " has no name";
    // size() counts UTF-8 bytes, not letters: an umlaut takes two, so a German name reaches the
    // limit of 32 a little sooner than its letter count suggests.
    EXPECT_LE(n.size(), 32u) << "a name, not a sentence: " << n;
    EXPECT_FALSE(description(c.id).empty()) << "picture button " << c.id << " has no description";
  }
  // The fixed total guards the loop itself: without it, a table that lost its picture buttons
  // would pass with nothing checked.
  EXPECT_EQ(pictures, 23) << "13 document types and 10 buttons beside the fields";
}

TEST_F(MainDialogTest, StatusLineAlternatesItsColourAndLogs) {
  CKentoDlg dlg;
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  // The hook writes into a local vector by reference, so it must not be called after that vector
  // is gone.
  services.eventLog = [&](long, const std::string& t) { logged.push_back(t); };
  dlg.ShowStatus("eins", 5);
  unsigned first = dlg.StatusLine()->GetBkColor();
  dlg.ShowStatus("zwei", 5);
  EXPECT_NE(dlg.StatusLine()->GetBkColor(), first);
  EXPECT_EQ(dlg.StatusLine()->text(), "zwei");
  EXPECT_EQ(logged, (std::vector<std::string>{"eins", "zwei"}));
  // Locals die in reverse order, so the vector goes before the dialog. Clearing the hook first
  // keeps anything logged during the dialog's destruction away from a dead vector.
  services.eventLog = nullptr;
}

TEST_F(MainDialogTest, TheWindowTakesItsTitleAndGivesCountryNamesWhileItLives) {
  FillCountryTable();
  {
    // The inner block ends the dialog's life early. The country table stays filled, so the empty
    // answer afterwards shows that the lookup depends on the window and not on the table alone.
    CKentoDlg dlg;
    SendMainWindowTitle("Kalvento - Büro");
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Kalvento - Büro");
    EXPECT_EQ(Services().CountryName("43"), "Austria");
  }
  EXPECT_EQ(Services().CountryName("43"), "") << "quiet again once the window is gone";
}

TEST_F(MainDialogTest, RecipientCaptionMenuStatesAndSocketSlots) {
  CKentoDlg dlg;
  // The caption keeps the customer number and drops the name: "1003 Huber" gives 1003, and an
  // empty text gives 0.
  dlg.SetRecipientCaption("");
  EXPECT_EQ(dlg.ControlAs<QGroupBox>(idc::RecipientGroup)->title(), "Empfänger (KuNr: 0)");
  dlg.SetRecipientCaption("1003 Huber");
  EXPECT_EQ(dlg.ControlAs<QGroupBox>(idc::RecipientGroup)->title(), "Empfänger (KuNr: 1003)");
  // The return value tells whether the command was found: 0 for the unknown id 99999, 1 for 40158.
  // State 3 disables the entry and 1 enables it again, seen here through the action of
  // DeleteSqlLog.
  EXPECT_EQ(dlg.SetMenuItemState(nullptr, 99999, 2), 0);
  EXPECT_EQ(dlg.SetMenuItemState(nullptr, 40158, 3), 1);
  EXPECT_FALSE(dlg.ActionFor(cmd::DeleteSqlLog)->isEnabled());
  EXPECT_EQ(dlg.SetMenuItemState(nullptr, 40158, 1), 1);
  EXPECT_TRUE(dlg.ActionFor(cmd::DeleteSqlLog)->isEnabled());
  NetworkCommands& network = dlg.Network();
  for (int i = 0; i < 10; ++i) network.SetSocketOpen(i, true);
  // FindFreeSocketSlot does the search and FreeSocketSlot reads its stored result, so the search
  // is repeated after slot 3 closes. With slots 0 to 9 all open the result is -1.
  network.FindFreeSocketSlot();
  EXPECT_EQ(network.FreeSocketSlot(), -1);
  EXPECT_EQ(network.CountConnections(), 10);
  network.SetSocketOpen(3, false);
  network.FindFreeSocketSlot();
  EXPECT_EQ(network.FreeSocketSlot(), 3);
}

TEST_F(MainDialogTest, TimerTwoHidesTheProductPanelOnTheThirdIdleTick) {
  CKentoDlg dlg;
  test::WriteMinimalDataFolder(Dir().Path());
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  dlg.OnInitDialog();
  CProduktStrg* panel = dlg.ProductEntryPanel();
  ASSERT_NE(panel, nullptr);
  panel->show();
  // The ticks are delivered by direct calls, so the case needs no waiting. Two leave the panel up
  // and the third hides it.
  dlg.OnTimer(2);
  dlg.OnTimer(2);
  EXPECT_TRUE(panel->isVisible());
  dlg.OnTimer(2);
  EXPECT_FALSE(panel->isVisible());
  panel->show();
  dlg.ItemGrid()->SetContextMenuOpen(true);
  // Five ticks are more than the three that hid the panel before, so it is the open context menu
  // that keeps it up.
  for (int i = 0; i < 5; ++i) dlg.OnTimer(2);
  EXPECT_TRUE(panel->isVisible()) << "not while the grid's context menu is open";
  // The context menu is still marked open here, so the button hides the panel even in the state
  // that holds the timer off.
  panel->OnButton(0);
  EXPECT_FALSE(panel->isVisible()) << "Zurück hides without the timer";
}

TEST_F(MainDialogTest, StreetMapAddress) {
  CKentoDlg dlg;
  // With the address fields still empty the result is an empty string, not bare separators.
  EXPECT_EQ(dlg.Online().StreetMapAddress(), "");
  dlg.ControlAs<QLineEdit>(idc::Street)->setText("Hauptstraße 1  ");
  dlg.ControlAs<QLineEdit>(idc::Postcode)->setText("1010");
  dlg.ControlAs<QLineEdit>(idc::Town)->setText("Wien");
  dlg.CountryCombo()->addItem("Österreich (43) AT");
  dlg.CountryCombo()->setCurrentIndex(0);
  // The trailing blanks of the street are cut, "ß" becomes "ss", and the "AT" at the end of the
  // country entry is put before the postcode, giving "AT-1010".
  EXPECT_EQ(dlg.Online().StreetMapAddress(), "Hauptstrasse 1; AT-1010 Wien");
}

TEST_F(MainDialogTest, EscapeAsksAndNoKeepsRunningCloseBoxDoesNotAsk) {
  CKentoDlg dlg;
  dlg.show();
  Prompter().QueueResult(DialogResult::Cancel);  // "Nein"
  dlg.OnCancel();
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text, "Wollen Sie das Programm wirklich beenden?");
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  Paths().dataFolder = Dir().Path();
  // The log must exist and be open before OnClose, which writes a last line and closes it. Success
  // is 0 for CreateLogTable and ReadLogLine but 1 for OpenLogTable.
  ASSERT_EQ(CreateLogTable("testd"), 0);
  ASSERT_EQ(OpenLogTable("testd", TellByMessageBox()), 1);
  dlg.OnClose();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Prompter().Transcript().size(), 1u) << "the close box never asks";
  EXPECT_FALSE(IsLogTableOpen()) << "the end closes the log";
  // OnClose has closed the log, so it is opened again to read what was written. The record count
  // serves as the index of the last line.
  ASSERT_EQ(OpenLogTable("testd", TellByMessageBox()), 1);
  std::string last;
  ASSERT_EQ(ReadLogLine(LogRecordCount(), last), 0);
  EXPECT_NE(last.find("Programm wurde beendet"), std::string::npos) << last;
  // The open log is process-wide state, so it is closed again before the case ends.
  CloseLogTable();
}

TEST_F(MainDialogTest, ServerWithUsersAsksFirst) {
  CKentoDlg dlg;
  dlg.show();
  // The server and one client.
  dlg.Network().SetSocketOpen(0, true);
  // Slot 0 is the server itself and is not counted as a user: two open slots minus one give the "1
  // Benutzer" in the question.
  dlg.Network().SetSocketOpen(1, true);
  dlg.CloseWithoutAsking();
  dlg.OnCancel();  // unanswered: No
  // The two calls together raise exactly one question, and with no answer queued the window stays
  // open.
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Möchten Sie wirklich den Kalvento - Server beenden? 1 Benutzer ist (sind) noch angemeldet!");
  EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MainDialogTest, MessagePanelsAndLayoutsAreIdempotent) {
  CKentoDlg dlg;
  dlg.show();
  dlg.Arrangement().ShowEmailPanel(true);
  QRect first = dlg.Control(idc::Email)->geometry();
  // Showing a panel that is already shown must not shift its controls a second time, so the
  // geometry is compared with that of the first call.
  dlg.Arrangement().ShowEmailPanel(true);
  EXPECT_EQ(dlg.Control(idc::Email)->geometry(), first);
  EXPECT_EQ(dlg.ControlAs<QPushButton>(idc::PrintButton)->text(), "Senden (F7)");
  dlg.Arrangement().ShowEmailPanel(false);
  EXPECT_EQ(dlg.ControlAs<QPushButton>(idc::PrintButton)->text(), "Drucken (F7)");
  dlg.Arrangement().ShowLetterPanel(true);
  QRect editor = dlg.Control(idc::MessageEditor)->geometry();
  // This restores an editor that was never enlarged. It must leave the geometry alone rather than
  // apply a shift backwards.
  dlg.Arrangement().LayoutMessageEditor(false);
  EXPECT_EQ(dlg.Control(idc::MessageEditor)->geometry(), editor)
      << "restoring a restored editor changes nothing";
  dlg.Arrangement().LayoutMessageEditor(true);
  QRect big = dlg.Control(idc::MessageEditor)->geometry();
  // The enlarged editor hides the overview, and the restore below must bring it back.
  EXPECT_FALSE(dlg.Overview()->isVisible());
  dlg.Arrangement().LayoutMessageEditor(true);
  EXPECT_EQ(dlg.Control(idc::MessageEditor)->geometry(), big);
  dlg.Arrangement().LayoutMessageEditor(false);
  EXPECT_TRUE(dlg.Overview()->isVisible());

  QRect grid = dlg.ItemGrid()->geometry();
  // The main view gives the grid 235 pixels more height and hides the recipient field. Switching
  // back must return the exact old rectangle, or repeated switching would make the grid creep.
  dlg.Arrangement().LayoutMainView(true);
  EXPECT_EQ(dlg.ItemGrid()->geometry().height(), grid.height() + 235);
  EXPECT_FALSE(dlg.Control(idc::Recipient1)->isVisible());
  dlg.Arrangement().LayoutMainView(false);
  EXPECT_EQ(dlg.ItemGrid()->geometry(), grid);
  EXPECT_TRUE(dlg.Control(idc::Recipient1)->isVisible());
}

TEST_F(MainDialogTest, HintsNeverOverMessageDocuments) {
  CKentoDlg dlg;
  dlg.show();
  dlg.SetActingType(5);
  // The call asks for the hint, but acting type 5 refuses it. The same call under type 0 shows it,
  // so the type alone makes the difference.
  dlg.Arrangement().ShowGridHint(true);
  EXPECT_FALSE(dlg.Control(idc::GridHint)->isVisible());
  dlg.SetActingType(0);
  dlg.Arrangement().ShowGridHint(true);
  EXPECT_TRUE(dlg.Control(idc::GridHint)->isVisible());
  dlg.ItemGrid()->setFocus();
  // Pending events are delivered before the hint is hidden, so the focus change has taken effect
  // by then.
  QApplication::processEvents();
  dlg.Arrangement().ShowGridHint(false);
  EXPECT_FALSE(dlg.Control(idc::GridHint)->isVisible());
}

TEST(ToolTip, PlacementAndSize) {
  QRect dialog(0, 0, 1000, 600);
  TipPlacement t = PlaceTip(dialog, QRect(100, 100, 50, 20), 5, 40);
  EXPECT_EQ(t.rect.height(), 77);
  EXPECT_EQ(t.rect.width(), 310);
  // The tip starts at the control's centre, 100 + 50 / 2 = 125, and directly under it, 100 + 20 =
  // 120.
  EXPECT_EQ(t.rect.left(), 125);
  EXPECT_EQ(t.rect.top(), 120);
  t = PlaceTip(dialog, QRect(900, 100, 40, 20), 5, 40);
  // QRect::right() is the last column inside the rectangle, hence the - 1 after the centre at 900
  // + 40 / 2 = 920.
  EXPECT_EQ(t.rect.right(), 920 - 1) << "near the right edge the tip ends at the control's centre";
  // A dialog only 60 pixels high forces the smaller font, and the tip shrinks from 77 to 5 * 11 +
  // 12 = 67 pixels.
  t = PlaceTip(QRect(0, 0, 1000, 60), QRect(100, 10, 50, 20), 5, 40);
  EXPECT_EQ(t.fontHeight, 12);
  EXPECT_EQ(t.rect.height(), 5 * 11 + 12);
}

TEST(ColorStatic, BlinkSpeeds) {
  CColorStaticST s;
  // Small speed values are codes, as 1 gives 1000 ms and 0 gives 2000 ms, while 333 is taken as
  // milliseconds directly. Text and background report one common interval, which follows the
  // latest start.
  s.StartTextBlink(true, 1);
  EXPECT_EQ(s.TimerInterval(), 1000);
  s.StartBkBlink(true, 0);
  EXPECT_EQ(s.TimerInterval(), 2000);
  s.StartBkBlink(true, 333);
  EXPECT_EQ(s.TimerInterval(), 333);
  s.SetBlinkBkColors(0x0000FF, 0x00FF00);
  // Blinking starts with the first colour, and each tick swaps to the other one.
  s.StartBkBlink(true, 2);
  EXPECT_EQ(s.CurrentBkColor(), 0x0000FFu);
  s.OnTimer();
  EXPECT_EQ(s.CurrentBkColor(), 0x00FF00u);
  // The interval is read after both kinds of blinking have been stopped; 0 then means that no
  // timer is running.
  s.StartTextBlink(false, 0);
  s.StartBkBlink(false, 0);
  EXPECT_EQ(s.TimerInterval(), 0);
}

TEST(ColorStatic, TellsWhenABlinkPhaseTurnsOn) {
  CColorStaticST s;
  s.setObjectName("1042");
  // The signal is sent on the change from phase 0 to 1 and not on the way back, so three ticks,
  // the first without blinking, give one signal. It carries the object name as a number.
  QSignalSpy spy(&s, &CColorStaticST::BlinkPhaseOn);
  s.OnTimer();  // not blinking: nothing
  s.StartBkBlink(true, 2);
  s.OnTimer();  // phase 1
  s.OnTimer();  // phase 0
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 1042);
}

TEST(PathDialog, FolderRules) {
  // Here 1 means refused and 0 accepted: a trailing slash, a name ending in a dot and a relative
  // path are refused, a blank inside a name is not. IsFileNameValid has the opposite sense, with 0
  // for a bad name.
  EXPECT_EQ(CPathDialog::CreateDirectoryPath("/a/b/", true), 1);
  EXPECT_EQ(CPathDialog::CreateDirectoryPath("/a/b./c", true), 1);
  EXPECT_EQ(CPathDialog::CreateDirectoryPath("relativ/b", true), 1);
  EXPECT_EQ(CPathDialog::CreateDirectoryPath("/a/b c/d", true), 0);
  EXPECT_EQ(CPathDialog::IsFileNameValid("x|y"), 0);
  EXPECT_EQ(CPathDialog::IsFileNameValid(" x"), 0);
  test::TempDir d;
  // Neither level exists in the fresh folder, so the parent is missing too.
  std::string deep = d.File("neu/tiefer");
  EXPECT_EQ(CPathDialog::CreateDirectoryPath(deep, false), 0);
  EXPECT_EQ(CPathDialog::CreateDirectoryPath(deep, true), 0);
}

namespace {

// Separators are skipped so that positions count real entries. The texts keep their "&" shortcut
// marks, which the expected strings must contain as well.
std::vector<std::string> MenuTexts(QMenu* menu) {
  std::vector<std::string> texts;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) texts.push_back(a->text().toStdString());
  return texts;
}

}  // namespace

TEST_F(MainDialogTest, SevenProfilesGiveFiveMenuEntriesAndMinusK6LoadsTheSeventh) {
  test::WriteMinimalDataFolder(Dir().Path());
  std::string list;
  for (int i = 1; i <= 7; ++i) {
    // Each line of the list names a profile and its file, and each file sets one value that
    // differs by number, so the value in Config() tells which profile was loaded.
    list += "Profil" + std::to_string(i) + "=p" + std::to_string(i) + ".cfg\r\n";
    test::WriteBytes(Dir().File("p" + std::to_string(i) + ".cfg"),
                     "ABSTEXTZEILE=Firma " + std::to_string(i) + "\r\n");
  }
  test::WriteBytes(Dir().File("kalvo.cfg"), list);
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  // The index counts from 0, so 6 picks the seventh profile. It is set before OnInitDialog, which
  // loads the profile.
  Options().profileIndex = 6;
  CKentoDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Kalvento Version: 10.01a; Profil: Profil7");
  EXPECT_EQ(Config().ABSTEXTZEILE, "Firma 7");
  auto texts = MenuTexts(dlg.FileMenu());
  // This must stop the case when entries are missing, because the loop below indexes the first
  // five without a check.
  ASSERT_GE(texts.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(texts[size_t(i)], "Lade Konfiguration &Profil" + std::to_string(i + 1));
  // The loop above would not notice a sixth profile entry, so the whole menu is counted by prefix.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.rfind("Lade Konfiguration", 0) == 0; }),
            5);
  dlg.OnCommand(cmd::LoadProfile2);
  EXPECT_EQ(Config().ABSTEXTZEILE, "Firma 2");
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Kalvento Version: 10.01a; Profil: Profil2");
  CloseLogTable();
}

TEST_F(MainDialogTest, MailJobServerTitle) {
  test::WriteMinimalDataFolder(Dir().Path());
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  // The mode is set before start-up, because OnInitDialog builds the title from it.
  Options().mailJobServerMode = 1;
  CKentoDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Kalvento Serverversion: 10.01a; Profil: Standard");
  CloseLogTable();
}

TEST_F(MainDialogTest, SqlLogViewerHandsThePathToTheDesktopAsOneArgument) {
  std::string bin = Dir().File("bin/");
  ::mkdir(bin.c_str(), 0755);
  std::string record = Dir().File("opened.txt");
  // The fake opener writes each argument on its own line. A path split at its blanks would give
  // three lines instead of one. It appends, so a second launch would show up too.
  test::WriteBytes(bin + "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
  ::chmod((bin + "xdg-open").c_str(), 0755);
  // getenv returns null for an unset variable, and a std::string must not be built from null. The
  // fake's folder goes first in PATH so that it is found before an installed xdg-open.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  CKentoDlg dlg;
  Paths().sqlLogPath = Dir().File("QZSQLLOG mein pc.TXT");
  // The log file does not exist yet, so the first call gives a notice; the second, after the file
  // is written, opens it.
  dlg.ProgramFiles().OnShowSqlLog();
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text.rfind("Derzeit sind keine Log-Eintr", 0), 0u);
  test::WriteBytes(Paths().sqlLogPath, "#---x\r\n");
  dlg.ProgramFiles().OnShowSqlLog();
  // The opener is a separate process, so its record is polled for up to 100 * 20 ms = 2 seconds.
  // qWait keeps Qt's event loop running meanwhile.
  for (int i = 0; i < 100 && test::ReadBytes(record).empty(); ++i) QTest::qWait(20);
  EXPECT_EQ(test::ReadBytes(record), Paths().sqlLogPath + "\n");
  ::setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(MainDialogTest, TheLicenceCommandOpensTheAgreementBesideTheProgram) {
  const std::string record = Dir().File("opened.txt");
  // The configured opener is a script in the test folder, so this case needs no change to PATH.
  Config().DATEIOEFFNER = Dir().File("opener");
  test::WriteBytes(Config().DATEIOEFFNER,
                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
  ::chmod(Config().DATEIOEFFNER.c_str(), 0755);
  CKentoDlg dlg;
  // A program folder without the file says so instead of opening nothing.
  Paths().programFolder = Dir().File("leer/");
  // Triggering the menu action, rather than calling a handler, also checks that the command is
  // wired to its entry.
  dlg.ActionFor(cmd::ShowAgreement)->trigger();
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Die Datei '" + Dir().File("leer/lizenz.txt") + "' kann nicht gefunden werden!");

  Paths().programFolder = std::string(KALVO_BINARY_DIR) + "/bin/";
  const std::string shipped = Paths().programFolder + "lizenz.txt";
  ASSERT_NE(test::ReadBytes(shipped).find("Lizenzvereinbarung"), std::string::npos)
      << "the build puts the agreement beside the program";
  dlg.ActionFor(cmd::ShowAgreement)->trigger();
  for (int i = 0; i < 100 && test::ReadBytes(record).empty(); ++i) QTest::qWait(20);
  EXPECT_EQ(test::ReadBytes(record), shipped + "\n");
  // The count is still 1 from the missing file, so opening the real one raised no further message.
  EXPECT_EQ(Prompter().Transcript().size(), 1u);
}
