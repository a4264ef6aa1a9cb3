// The main window by keys alone: the date picker that a click in the date field opens is worked
// by keys, Tab then goes through the window as it stands on the screen without opening the
// picker again, and the two commands whose keys switch the virtual terminal under X have a
// second key that reaches the program.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "app/ui/widgets/CMyDatum.h"
#include "core/CommandIds.h"
#include "app/ui/frame/MainToolTips.h"
#include "core/DateHelpers.h"
#include "mainwindow/RunningWindow.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"
#include "support/FileDialogAnswers.h"

namespace kalvo {
namespace {

// The control of the main window its focus is in (a list's or grid's inner widget counts as it).
int FocusedControl(QWidget* window) {
  for (QWidget* w = window->focusWidget(); w && w != window; w = w->parentWidget())
    if (w->parentWidget() && w->objectName().toInt() != 0) return w->objectName().toInt();
  return 0;
}

// A key as a person presses it in that window: to the widget its focus is in.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
}

class Keyboard : public test::RunningWindow {
 protected:
  // Keys and clicks reach the window a person works in.
  void Activate() {
    QApplication::setActiveWindow(&Dlg());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
  }
  std::string DateText() { return Dlg().ControlAs<QLineEdit>(idc::Date)->text().toStdString(); }
  // The day after the one the field shows, as the field writes it.
  std::string NextDay(const std::string& text) {
    const int d = ParseDateText(text);
    const QDate next = QDate(d / 10000, d / 100 % 100, d % 100).addDays(1);
    return FormatDateText(next.year() * 10000 + next.month() * 100 + next.day(), 0);
  }
  test::FileDialogStandIn dialogs_;
};

TEST_F(Keyboard, TheDatePickerIsWorkedByKeysAndTabGoesOnThroughTheWindow) {
  Start();
  std::string before;
  std::vector<std::string> inPicker;
  bool pickerClosed = false;
  std::vector<int> tabbed;
  int pickersOpened = 0;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        Activate();
        before = DateText();
        WhenDialogOpens([&](QDialog& d) {
          ++pickersOpened;
          ASSERT_EQ(d.objectName(), "189") << "the date picker";
          QApplication::setActiveWindow(&d);
          auto* calendar = static_cast<CMyDatum&>(d).Calendar();
          auto where = [&] {
            QWidget* f = d.focusWidget();
            if (f && calendar->isAncestorOf(f)) return std::string("calendar");
            return f ? f->objectName().toStdString() : std::string("none");
          };
          inPicker.push_back(where());
          for (int i = 0; i < 3; ++i) {
            Press(&d, Qt::Key_Tab);
            inPicker.push_back(where());
          }
          Press(&d, Qt::Key_Right);  // the next day
          Press(&d, Qt::Key_Return);
          pickerClosed = !d.isVisible() && d.result() == QDialog::Accepted;
        });
        Click(idc::Date);
      }),
      Until([&] { return DialogOpened() && FocusedControl(&Dlg()) == idc::Search; }),
      Do([&] {
        // From the search field on through the window, as far as the overview.
        WhenDialogOpens([&](QDialog&) { ++pickersOpened; });
        for (int i = 0; i < 60 && (tabbed.empty() || tabbed.back() != idc::OverviewList); ++i) {
          Press(&Dlg(), Qt::Key_Tab);
          tabbed.push_back(FocusedControl(&Dlg()));
          Settle();
        }
      }),
  }));
  EXPECT_EQ(inPicker, (std::vector<std::string>{"calendar", "1", "2", "calendar"}))
      << "Tab reaches OK and Abbrechen";
  EXPECT_TRUE(pickerClosed) << "Return takes the day";
  EXPECT_EQ(DateText(), NextDay(before));
  EXPECT_EQ(pickersOpened, 1) << "Tab past the date field opens no picker";
  // In the order they stand on the screen.
  const int expected[] = {idc::Date,           idc::PrintButton,    idc::PreviewButton,
                          idc::PdfButton,      idc::ConditionsButton, idc::ItemGrid,
                          idc::Subtotal1,      idc::DiscountAmount, idc::Subtotal2,
                          idc::VatAmount,      idc::SkontoAmount,   idc::FinalAmount,
                          idc::OverviewList};
  auto at = tabbed.begin();
  for (int id : expected) {
    at = std::find(at, tabbed.end(), id);
    EXPECT_NE(at, tabbed.end()) << "Tab did not reach " << id << " after the one before it: "
                                << ::testing::PrintToString(tabbed);
    if (at == tabbed.end()) break;
  }
}

TEST_F(Keyboard, EscapeLeavesThePickerAndTheDate) {
  Start();
  std::string before;
  bool left = false;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        Activate();
        before = DateText();
        WhenDialogOpens([&](QDialog& d) {
          QApplication::setActiveWindow(&d);
          Press(&d, Qt::Key_Right);
          Press(&d, Qt::Key_Escape);
          left = !d.isVisible() && d.result() == QDialog::Rejected;
        });
        Click(idc::Date);
      }),
      Until([&] { return DialogOpened() && FocusedControl(&Dlg()) == idc::Search; }),
  }));
  EXPECT_TRUE(left);
  EXPECT_EQ(DateText(), before);
}

TEST_F(Keyboard, TheVirtualTerminalKeysHaveASecondKeyThatReachesTheProgram) {
  Start();
  std::vector<std::string> templates;
  dialogs_->templateFile = [&](QWidget*, const std::string& folder, const std::string&) {
    templates.push_back(folder);
    return std::string();
  };
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveDocument(0, "Anna Berger"); }),
      Do([&] {
        auto& printer = static_cast<PdfFilePrinterBackend&>(Printers());
        const size_t jobs = printer.Jobs().size();
        QTest::keyClick(&Dlg(), Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(printer.Jobs().size(), jobs + 1) << "the invoice with its payment slip";
        QTest::keyClick(&Dlg(), Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(templates.size(), 1u) << "a template from the backup";
      }),
  }));
  // The first keys stay, as the menu names them.
  for (int id : {cmd::PrintInvoiceWithSlip, cmd::OpenTemplateFromBackup}) {
    ASSERT_NE(Dlg().ActionFor(id), nullptr);
    EXPECT_EQ(Dlg().ActionFor(id)->shortcuts().size(), 2) << id;
  }
  EXPECT_EQ(Dlg().ActionFor(cmd::PrintInvoiceWithSlip)->shortcuts().at(0), QKeySequence("Ctrl+Alt+F7"));
  // The help page and the tips name the second keys.
  const std::string help = test::ReadBytes(KALVO_SOURCE_DIR "/startdata/help/hilfe.htm");
  EXPECT_NE(help.find("<kbd>Strg</kbd>+<kbd>Alt</kbd>+<kbd>Shift</kbd>+<kbd>F7</kbd>"), std::string::npos);
  EXPECT_NE(help.find("<kbd>Strg</kbd>+<kbd>Alt</kbd>+<kbd>Shift</kbd>+<kbd>F11</kbd>"), std::string::npos);
  EXPECT_NE(MainTipText(idc::PrintButton).find("STRG-ALT-SHIFT-F7"), std::string::npos);
  EXPECT_NE(MainTipText(idc::SaveNewButton).find("STRG-ALT-SHIFT-F11"), std::string::npos);
}

}  // namespace
}  // namespace kalvo
