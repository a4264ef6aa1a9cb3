// The overview's searches, filters, period dialog, mark-all commands and the status dialog, in
// the running main window on the start data.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <regex>

#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/output/OutputCommands.h"
#include "app/ui/overview/CDocStatus.h"
#include "app/ui/overview/CZeitraum.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/widgets/CMyDatum.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "data/SqlStatementLog.h"
#include "documents/DocumentRecord.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "messaging/UnsentCopies.h"
#include "app/ui/overview/OverviewFilterCommands.h"
#include "mainwindow/RunningWindow.h"
#include "mainwindow/TextFit.h"
#include "output/OutputDocument.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

// Works the overview list with its period and status dialogs and checks the rows, the stored
// values and the SQL that result. A hook on the SQL statements gathers the updates of the header
// table in updates_, so a test clears that list right before the action it measures. Dialogs are
// worked by a handler that is set before the command that opens them. Names() waits for a pending
// refill, while Row() reads the list as it stands.
class OverviewCommands : public test::RunningWindow {
 protected:
  kalvo::test::StandInServices services_;
  void SetUp() override {
    RunningWindow::SetUp();
    // The status dialog's button for today takes its date from this clock, which is why 20260314
    // can be expected in the SQL.
    FixClock(20260314, 101500);
    // An update that reads SET BEZAM=0, ADR_TIMESTAMP='...' WHERE ID=5 is kept as SET BEZAM=0
    // WHERE ID=5, which a test can compare letter by letter. Statements that don't begin with the
    // update of protadr are passed over.
    services_.sqlStatement = [this](const std::string& s) {
      // The updates of the header rows, without the time stamp every one of them carries.
      if (s.rfind("UPDATE protadr", 0) == 0)
        updates_.push_back(std::regex_replace(s, std::regex(", ADR_TIMESTAMP='[^']*'"), ""));
    };
  }
  void TearDown() override {
    // The hook writes into updates_, which is destroyed before services_, so it is taken off
    // first. Statements run while the window is torn down are then no longer gathered.
    services_.sqlStatement = nullptr;
    RunningWindow::TearDown();
  }
  // The rows once the refill asked for before has shown them.
  std::vector<std::string> Names() {
    // EXPECT and not ASSERT, since the method returns a value: a refill that doesn't come is
    // reported and the rows are read all the same.
    EXPECT_TRUE(Refilled());
    std::vector<std::string> names;
    OverviewPart* o = Dlg().Overview();
    for (int i = 0; i < o->RowCount(); ++i) names.push_back(o->RowText(i, 4));
    return names;
  }
  // One document each of the types 6, 0 and 7, so a filter on one type leaves one row or none. The
  // apostrophe in the second name has to survive each search and update that uses it.
  void SaveThree() {
    SaveDocument(6, "Angebot Huber");
    SaveDocument(0, "Patrick O'Neil");
    SaveDocument(7, "Lieferung Wagner");
  }
  // The first row with that text in column 4, or -1 when there is none. It doesn't wait for a
  // refill, so it can be polled from an Until step.
  int Row(const std::string& name) {
    OverviewPart* o = Dlg().Overview();
    for (int i = 0; i < o->RowCount(); ++i)
      if (o->RowText(i, 4) == name) return i;
    return -1;
  }
  // The row as the only selected and the current one, as a click leaves it.
  void SelectRow(const std::string& name) {
    OverviewPart* o = Dlg().Overview();
    o->clearSelection();
    // The name has to be in the list: for one that is missing, Row gives -1 and that would be
    // passed on here.
    o->SetCurrentRow(Row(name));
    o->SetRowSelected(Row(name), true);
  }
  // A right click on the row, as the list reports it.
  void RightClick(int row) {
    OverviewPart* o = Dlg().Overview();
    const QPoint at = o->RowRect(row).center();
    // The list scrolls inside its viewport, so the point is in the viewport's coordinates and the
    // event is sent to the viewport, not to the list widget.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, o->viewport()->mapToGlobal(at));
    QApplication::sendEvent(o->viewport(), &event);
  }
  template <typename W>
  static W* Child(QDialog& d, const char* id) {
    // Controls carry their number as object name, so the text "1" and the number 1 find the same
    // button. The result is nullptr when the dialog has no such child of type W.
    return d.findChild<W*>(id);
  }
  template <typename W>
  static W* Child(QDialog& d, int id) {
    return d.findChild<W*>(QString::number(id));
  }
  // click() runs the connected handlers before it returns, so the caller can check the outcome on
  // the next line. The button has to exist and be enabled; on a disabled one click() does nothing.
  static void Press(QDialog& d, const char* id) { Child<QPushButton>(d, id)->click(); }
  static void Press(QDialog& d, int id) { Child<QPushButton>(d, id)->click(); }
  // Kept in the order the statements ran, which the status test compares as well.
  std::vector<std::string> updates_;
};

TEST_F(OverviewCommands, SearchesFromTheHeaderAndFilters) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        // Right click on the name column's header: the name search.
        Prompter().QueueResult(DialogResult::Ok, "o'neil");
        QHeaderView* header = Dlg().Overview()->header();
        // The section's left edge as the header's viewport shows it, also when scrolled, plus 5
        // pixels to land inside the section.
        const int x = header->sectionViewportPosition(4) + 5;
        QTest::mousePress(header->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(x, 5));
        // The lower-case search text finds the name with capitals, so the search ignores case.
        EXPECT_EQ(Names(), std::vector<std::string>{"Patrick O'Neil"});
        // Amounts stand right, names left, as the view draws them.
        const QAbstractItemModel* model = Dlg().Overview()->model();
        EXPECT_EQ(model->index(0, 11).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(model->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignLeft | Qt::AlignVCenter);
        const std::vector<std::string> log = LogTexts();
        EXPECT_NE(std::find(log.begin(), log.end(), "Suche Kundenname: 'o'neil'"), log.end());
        // Cancelled: nothing changes.
        Prompter().QueueResult(DialogResult::Cancel);
        Dlg().OnCommand(cmd::SearchCity);
        EXPECT_EQ(Names(), std::vector<std::string>{"Patrick O'Neil"});
        // Taken as plain text this matches no name. If its quotes ended the SQL string, the
        // condition would hold for every row and the list would show all three.
        Prompter().QueueResult(DialogResult::Ok, "x' OR '1'='1");
        Dlg().OnCommand(cmd::SearchCustomerName);
        EXPECT_TRUE(Names().empty());
        // Ctrl+click on the offer picture lists the offers and takes their type.
        Dlg().TypeChoice().OnTypeInvoice();
        Click(idc::OfferBitmap, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(Names(), std::vector<std::string>{"Angebot Huber"});
        // The type was set to invoice just before the click, so the 6 can only come from the
        // click.
        EXPECT_EQ(Dlg().DocumentType(), 6);
        // The order confirmations keep the view code of the receipts before them.
        Dlg().ActionFor(cmd::ShowReceipts)->trigger();
        Dlg().ActionFor(cmd::ShowOrderConfirmations)->trigger();
        EXPECT_EQ(Dlg().Overview()->View(), 14);
        Dlg().ActionFor(1101)->trigger();
        // All types are listed again, which goes with the view code 1000.
        EXPECT_EQ(Names().size(), 3u);
        EXPECT_EQ(Dlg().Overview()->View(), 1000);
        // The space bar opens the selected document.
        Dlg().Overview()->setFocus();
        // The newest document stands on top: Huber was saved first of the three and is in row 2.
        Dlg().Overview()->SetCurrentRow(2);
        Dlg().Overview()->SetRowSelected(2, true);
        QTest::keyClick(Dlg().Overview(), Qt::Key_Space);
        EXPECT_EQ(Dlg().ControlAs<QLineEdit>(idc::Recipient2)->text().toStdString(), "Angebot Huber");
      }),
  }));
}

// A date that does not exist is refused with a message; the dialog stays open and the stored
// period stays what it was.
TEST_F(OverviewCommands, ThePeriodDialogRefusesADateThatDoesNotExist) {
  struct Case {
    int field;
    const char* text;
    const char* message;
  } cases[] = {
      {CZeitraum::FromMonthEdit, "13", "Bitte geben Sie einen Monat von 1 bis 12 ein."},
      {CZeitraum::ToMonthEdit, "0", "Bitte geben Sie einen Monat von 1 bis 12 ein."},
      {CZeitraum::FromDayEdit, "32", "Bitte geben Sie einen Tag von 1 bis 31 ein."},
      {CZeitraum::ToDayEdit, "0", "Bitte geben Sie einen Tag von 1 bis 31 ein."},
      {CZeitraum::ToYearEdit, "20270", "Bitte geben Sie ein Jahr von 0 bis 9999 ein."},
  };
  Start();
  // Read before the first dialog opens; every refused date is measured against these two.
  const int from = Stored().displayPeriodFrom, to = Stored().displayPeriodTo;
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(Do([&, c] {
      bool stayed = false;
      QWidget* focused = nullptr;
      WhenDialogOpens([&, c](QDialog& d) {
        // One field is changed per case and the others keep the stored period, so the message and
        // the focus belong to this field.
        Child<QLineEdit>(d, c.field)->setText(c.text);
        Press(d, CZeitraum::OkButton);
        // Read inside the handler, right after the press, while the dialog is as the OK button
        // left it.
        stayed = d.isVisible();
        focused = d.focusWidget();
        if (stayed) EXPECT_EQ(focused, Child<QLineEdit>(d, c.field)) << c.text;
      });
      Dlg().ActionFor(cmd::ChooseDisplayPeriod)->trigger();
      EXPECT_TRUE(stayed) << c.text;
      EXPECT_EQ(Messages().back(), c.message) << c.text;
      EXPECT_EQ(Stored().displayPeriodFrom, from);
      EXPECT_EQ(Stored().displayPeriodTo, to);
    }));
  }
  // 29 February exists in a leap year only.
  steps.push_back(Do([&] {
    WhenDialogOpens([&](QDialog& d) {
      Child<QLineEdit>(d, CZeitraum::ToYearEdit)->setText("2028");
      Child<QLineEdit>(d, CZeitraum::ToMonthEdit)->setText("2");
      Child<QLineEdit>(d, CZeitraum::ToDayEdit)->setText("29");
      Press(d, CZeitraum::OkButton);
    });
    Dlg().ActionFor(cmd::ChooseDisplayPeriod)->trigger();
    // Stored as year * 10000 + month * 100 + day: 2028, 2 and 29 give 20280229. The start of the
    // period isn't touched.
    EXPECT_EQ(Stored().displayPeriodTo, 20280229);
  }));
  EXPECT_TRUE(RunSteps(steps));
}

TEST_F(OverviewCommands, ThePeriodDialogStoresValues14And15) {
  Start();
  // Neither 0 nor 1, so a step that never ran can't pass for the paid date.
  int dateKind = -1;
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        WhenDialogOpens([&](QDialog& d) {
          // The start data's period: 1 January 2000 to 1 January 2040.
          EXPECT_EQ(Child<QLineEdit>(d, CZeitraum::FromYearEdit)->text().toStdString(), "2000");
          EXPECT_EQ(Child<QLineEdit>(d, CZeitraum::ToMonthEdit)->text().toStdString(), "1");
          EXPECT_TRUE(Child<QRadioButton>(d, CZeitraum::DocumentDateRadio)->isChecked());
          // The layout is checked with the start data in the fields, before the test types over
          // them.
          EXPECT_EQ(test::ClippedTexts(&d), std::vector<std::string>{});
          EXPECT_EQ(test::OverlappingControls(&d), std::vector<std::string>{});
          Child<QLineEdit>(d, CZeitraum::FromYearEdit)->setText("2027");
          Child<QLineEdit>(d, CZeitraum::ToYearEdit)->setText("2027");
          Child<QLineEdit>(d, CZeitraum::ToMonthEdit)->setText("12");
          Child<QLineEdit>(d, CZeitraum::ToDayEdit)->setText("31");
          Child<QRadioButton>(d, CZeitraum::PaidDateRadio)->setChecked(true);
          Press(d, CZeitraum::OkButton);
        });
        Dlg().ActionFor(cmd::ChooseDisplayPeriodKey)->trigger();
        EXPECT_TRUE(DialogOpened());
        // The flag is true for the document date, so choosing the paid date has to give 0.
        dateKind = Stored().displayPeriodByDocDate ? 1 : 0;
        EXPECT_TRUE(Names().empty()) << "nothing was paid in 2027";
      }),
      Do([&] {
        // Not a number: the dialog says so and stays open.
        WhenDialogOpens([&](QDialog& d) {
          EXPECT_EQ(Child<QLineEdit>(d, CZeitraum::FromYearEdit)->text().toStdString(), "2027");
          EXPECT_TRUE(Child<QRadioButton>(d, CZeitraum::PaidDateRadio)->isChecked());
          Child<QLineEdit>(d, CZeitraum::FromYearEdit)->setText("");
          Press(d, CZeitraum::OkButton);
          EXPECT_TRUE(d.isVisible());
        });
        Dlg().ActionFor(cmd::ChooseDisplayPeriod)->trigger();
      }),
  }));
  EXPECT_EQ(dateKind, 0);
  // Only the year of the start was typed. Its month and day stayed 1 and 1 from the start data,
  // which gives 20270101.
  EXPECT_EQ(Stored().displayPeriodFrom, 20270101);
  // The table is opened anew, so the period is read back from where it is kept and not from the
  // values in memory. It also shows that the refused empty year of the second dialog left 2027 in
  // place.
  ASSERT_EQ(OpenValueTable(Paths().valueTableName, TellByMessageBox()), 1);
  EXPECT_EQ(LoadStoredValue(kValueDisplayPeriodFrom), 20270101);
  EXPECT_EQ(LoadStoredValue(kValueDisplayPeriodTo), 20271231);
  CloseValueTable();
  EXPECT_EQ(Messages().back(), "Bitte geben Sie eine ganze Zahl ein.");
}

TEST_F(OverviewCommands, EachStatusButtonWritesItsColumn) {
  Start();
  int id = 0, result = -1;
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        ASSERT_NE(Row("Patrick O'Neil"), -1);
        id = Dlg().Overview()->RowId(Row("Patrick O'Neil"));
        // Whatever saving the documents wrote is dropped, so the list holds the dialog's updates
        // alone.
        updates_.clear();
        WhenDialogOpens([&](QDialog& d) {
          // The result is noted by the signal, so the test doesn't need the dialog object after it
          // has closed.
          QObject::connect(&d, &QDialog::finished, [&](int r) { result = r; });
          EXPECT_EQ(d.windowTitle().toStdString(), "Dokument-Status verändern");
          EXPECT_EQ(test::ClippedTexts(&d), std::vector<std::string>{});
          EXPECT_EQ(test::OverlappingControls(&d), std::vector<std::string>{});
          EXPECT_EQ(Child<QLineEdit>(d, CDocStatus::AmountEdit)->text().toStdString(), "120,00");
          // The paid date's focus opens the date picker; its date goes into the field.
          QTimer poll;
          // 300 ticks of 10 ms are about 3 seconds, less than the 5 seconds waited below. Without
          // a picker the poll stops by itself and the check of the date's text fails.
          int tries = 0;
          QObject::connect(&poll, &QTimer::timeout, [&] {
            if (++tries > 300) poll.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
              if (auto* picker = qobject_cast<CMyDatum*>(w); picker && picker->isVisible()) {
                // Stopped before the click, so no later tick works the picker a second time. The
                // stopped timer is also what the wait below looks for.
                poll.stop();
                picker->Calendar()->setSelectedDate(QDate(2026, 3, 2));
                Child<QPushButton>(*picker, "1")->click();
              }
          });
          // Running before the focus event is sent: the picker may hold that call in its own event
          // loop, and then only a timer can reach it.
          poll.start(10);
          // The field getting the focus (a click into it).
          QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
          QApplication::sendEvent(Child<QLineEdit>(d, CDocStatus::PaidDateEdit), &focus);
          EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 5000));
          EXPECT_EQ(Child<QLineEdit>(d, CDocStatus::PaidDateEdit)->text().toStdString(), "2. März 2026");
          // The focus has moved on from the field whose focus opens the picker.
          EXPECT_EQ(d.focusWidget(), Child<QPushButton>(d, CDocStatus::SetPaidDateButton));
          // These four presses make two updates, BEZAM=0 and then BEZAM=20260314 from the fixed
          // clock. The 2 March from the picker is replaced before it is set, so it never reaches
          // the store.
          Press(d, CDocStatus::NotPaidButton);
          Press(d, CDocStatus::SetPaidDateButton);
          Press(d, CDocStatus::TodayButton);
          Press(d, CDocStatus::SetPaidDateButton);
          // German notation goes in and SQL notation comes out: the thousands point is dropped and
          // the comma becomes a point, so 1.234,50 is written as 1234.50.
          Child<QLineEdit>(d, CDocStatus::AmountEdit)->setText("1.234,50");
          Press(d, CDocStatus::SetAmountButton);
          // Not a number: this press adds a message and no update, so EBETRAG stands only once in
          // the expected list.
          Child<QLineEdit>(d, CDocStatus::AmountEdit)->setText("12 Euro");
          Press(d, CDocStatus::SetAmountButton);
          Child<QComboBox>(d, CDocStatus::PaymentCombo)->setCurrentIndex(2);
          Press(d, CDocStatus::SetPaymentButton);
          Child<QLineEdit>(d, CDocStatus::RemarkEdit)->setText("Rück'ruf");
          Press(d, CDocStatus::SetRemarkButton);
          Child<QLineEdit>(d, CDocStatus::EmailEdit)->setText("o'neil@example.com");
          Press(d, CDocStatus::SetEmailButton);
          Child<QCheckBox>(d, CDocStatus::CancelledCheck)->setChecked(true);
          Press(d, CDocStatus::SetCancellationButton);
          Press(d, CDocStatus::CloseButton);
        });
        // The right click on a row opens the status of its document.
        RightClick(Row("Patrick O'Neil"));
        EXPECT_TRUE(DialogOpened());
      }),
  }));
  const std::string key = " WHERE ID=" + std::to_string(id);
  // The order counts too. Quotes inside a text are doubled, and the cancellation is followed by
  // MAHNUNG=0, for which the test sets no field.
  EXPECT_EQ(updates_, (std::vector<std::string>{
                          "UPDATE protadr SET BEZAM=0" + key,
                          "UPDATE protadr SET BEZAM=20260314" + key,
                          "UPDATE protadr SET EBETRAG=1234.50" + key,
                          "UPDATE protadr SET BEZAHLTU=2" + key,
                          "UPDATE protadr SET AMERKUNG='Rück''ruf'" + key,
                          "UPDATE protadr SET EMAIL='o''neil@example.com'" + key,
                          "UPDATE protadr SET STORNO=1" + key,
                          "UPDATE protadr SET MAHNUNG=0" + key,
                      }));
  // The refused amount is still the last message, so none of the later buttons had anything to
  // report.
  EXPECT_EQ(Messages().back(), "Der Wert '12 Euro' im Feld 'EBETRAG' ist keine gültige Zahl!");
  EXPECT_EQ(result, QDialog::Accepted);
  // Reloaded after OK.
  EXPECT_EQ(Dlg().CurrentDocument().BEZAM, 20260314);
  EXPECT_EQ(Dlg().CurrentDocument().AMERKUNG, "Rück'ruf");
  EXPECT_EQ(Dlg().CurrentDocument().STORNO, 1);
}

// The dates of the overview are not cut: the date column holds the longest date with its time.
TEST_F(OverviewCommands, TheOverviewShowsItsDatesWhole) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        OverviewPart* o = Dlg().Overview();
        ASSERT_GT(o->RowCount(), 0);
        for (int column : {10, 13}) {
          for (int r = 0; r < o->RowCount(); ++r) {
            const QString text = QString::fromStdString(o->RowText(r, column));
            // The 6 pixels are room for the cell's margins; a text that just fills the column
            // would be cut.
            EXPECT_LE(o->fontMetrics().horizontalAdvance(text) + 6, o->columnWidth(column))
                << column << ": " << text.toStdString();
          }
        }
        // The saved rows only have the dates of this run. A two-digit day in September with a full
        // time is checked as well, so the column doesn't fit merely by chance of the date.
        const QString longest = QString::fromStdString(FormatDateText(20260930, 235959));
        EXPECT_LE(o->fontMetrics().horizontalAdvance(longest) + 6, o->columnWidth(10));
      }),
  }));
}

// A status change moves the running sums in the status line as a refill would show them.
TEST_F(OverviewCommands, TheSumsInTheStatusLineFollowAStatusChange) {
  Start();
  std::string before, after;
  auto status = [this] { return Dlg().StatusLine()->text().toStdString(); };
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] { Dlg().OnCommand(cmd::RefillOverview); }),
      Do([&] {
        before = status();
        // Nothing is paid at the start. Once the invoice is paid the sum begins with another
        // digit, so this text has to be gone.
        ASSERT_NE(before.find("Bezahlt: 0"), std::string::npos) << before;
        SelectRow("Patrick O'Neil");
        WhenDialogOpens([&](QDialog& d) {
          Press(d, CDocStatus::TodayButton);
          Press(d, CDocStatus::SetPaidDateButton);
          Press(d, CDocStatus::CloseButton);
        });
        Dlg().ActionFor(cmd::ChangeDocumentStatus)->trigger();
        EXPECT_TRUE(DialogOpened());
      }),
      Do([&] {
        after = status();
        EXPECT_EQ(after.find("Bezahlt: 0"), std::string::npos) << after;
        // The status was noted before this refill. The refill adds up the sums from the store
        // again, and the next step expects the same text.
        Dlg().OnCommand(cmd::RefillOverview);  // read again
      }),
      Do([&] { EXPECT_EQ(status(), after) << "before: " << before; }),
  }));
}

// After an output the row of the document that went out is redrawn from that document, also
// when the overview has another one selected.
TEST_F(OverviewCommands, TheRowOfAnOutputDocumentIsRedrawnFromItsOwnData) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        // Another document is selected on purpose, so the redraw can't get its data from the
        // selection.
        SelectRow("Angebot Huber");
        ASSERT_NE(Row("Patrick O'Neil"), -1);
        const int id = Dlg().Overview()->RowId(Row("Patrick O'Neil"));
        ASSERT_NE(Dlg().Overview()->SelectedDocument(), id);
        // The name is changed in the store alone, without the window knowing. The new name can
        // then reach the row only if the document is read again. The value goes into the statement
        // as SQL text and has to be quoted by the caller.
        ASSERT_TRUE(UpdateDocumentField(id, "NAME1", SqlQuoted("Patrick O'Neill")).Ok());
        Dlg().Prompts().OutputRecorded(id);
        std::vector<std::string> names = Names();
        // Sorted, because the test is about the names and not about the order of the rows.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Angebot Huber", "Lieferung Wagner",
                                                   "Patrick O'Neill"}));
        // The document that went out has also become the current one, although another was
        // selected.
        EXPECT_EQ(Dlg().CurrentDocument().NAME1, "Patrick O'Neill");
      }),
  }));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(OverviewCommands, TheStatusOfADeliveryNoteAndAClosingWithoutChange) {
  Start();
  int result = -1;
  std::vector<std::string> shown;
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        SelectRow("Lieferung Wagner");
        updates_.clear();
        WhenDialogOpens([&](QDialog& d) {
          QObject::connect(&d, &QDialog::finished, [&](int r) { result = r; });
          for (const char* id : {"1078", "1079", "1013", "1014", "1016", "1077", "1398", "3", "4",
                                 "5", "6", "7", "2", "8", "1080"}) {
            // A control the dialog doesn't have and one that is hidden count alike: both stay out
            // of the list.
            auto* w = d.findChild<QWidget*>(id);
            if (w && w->isVisible()) shown.push_back(id);
          }
          EXPECT_EQ(test::OverlappingControls(&d), std::vector<std::string>{});
          Press(d, CDocStatus::CloseButton);
        });
        // Here the dialog is opened by its key, Ctrl+R, and it takes the selected row.
        QTest::keyClick(&Dlg(), Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(DialogOpened());
      }),
  }));
  // In the order of the numbers asked for above, not of their place in the dialog: 7 of the 15 are
  // visible.
  EXPECT_EQ(shown, (std::vector<std::string>{"1014", "1016", "1398", "6", "7", "8", "1080"}));
  // The same close button gives Accepted after changes were written; without a change it is
  // Rejected.
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(updates_.empty());
}

// The status dialog's delete button closes it; then the delete command asks about the document
// and, answered yes, takes it out of the overview.
TEST_F(OverviewCommands, TheStatusDialogsDeleteButtonDeletesTheDocumentOnceItIsClosed) {
  Start();
  int result = -1;
  size_t before = 0;
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        SelectRow("Lieferung Wagner");
        WhenDialogOpens([&](QDialog& d) {
          QObject::connect(&d, &QDialog::finished, [&](int r) { result = r; });
          // Counted before the press, so the question can be shown to come after the dialog has
          // closed. The answer queued on the next line waits until then.
          before = Messages().size();
          Prompter().QueueResult(DialogResult::Ok);  // "Ja"
          Press(d, CDocStatus::DeleteButton);
          EXPECT_EQ(Messages().size(), before) << "nothing is asked while the dialog is open";
        });
        Dlg().ActionFor(cmd::ChangeDocumentStatus)->trigger();
        EXPECT_TRUE(DialogOpened());
      }),
      Until([&] { return Row("Lieferung Wagner") == -1; }),
  }));
  EXPECT_EQ(result, QDialog::Rejected);
  const std::vector<std::string> told = Messages();
  // Exactly one message more than before the press: the question itself, with no report after the
  // deletion.
  ASSERT_EQ(told.size(), before + 1) << ::testing::PrintToString(told);
  EXPECT_EQ(told.back(), "Soll dieses Dokument wirklich gelöscht werden?");
  EXPECT_NE(Row("Angebot Huber"), -1);
  EXPECT_NE(Row("Patrick O'Neil"), -1);
}

// A status the store does not take is told once, by the dialog, with the statement that failed.
TEST_F(OverviewCommands, AStatusTheStoreDoesNotTakeIsToldOnce) {
  Start();
  size_t before = 0;
  std::vector<std::string> told;
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        SelectRow("Patrick O'Neil");
        WhenDialogOpens([&](QDialog& d) {
          before = Messages().size();
          // The wrong table name makes this one update fail. It is put back right after the press,
          // so that whatever runs on closing finds the real table again.
          const std::string table = Config().ODBCPROTADRTABLE;
          Config().ODBCPROTADRTABLE = "gibtsnicht";
          Child<QLineEdit>(d, CDocStatus::RemarkEdit)->setText("Rückruf");
          Press(d, CDocStatus::SetRemarkButton);
          Config().ODBCPROTADRTABLE = table;
          // Copied before the dialog closes, so the count covers the failed press and nothing
          // later.
          told = Messages();
          Press(d, CDocStatus::CloseButton);
        });
        Dlg().ActionFor(cmd::ChangeDocumentStatus)->trigger();
        EXPECT_TRUE(DialogOpened());
      }),
  }));
  ASSERT_EQ(told.size(), before + 1) << ::testing::PrintToString(told);
  EXPECT_NE(told.back().find("SQL-Anweisung:\r\nUPDATE gibtsnicht SET AMERKUNG='Rückruf'"),
            std::string::npos)
      << told.back();
}

TEST_F(OverviewCommands, MarkAllPrintedAndNoCopiesToSend) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveThree(); }),
      Do([&] {
        updates_.clear();
        Prompter().QueueResult(DialogResult::Cancel);  // "Nein"
        Dlg().ActionFor(cmd::MarkAllPrinted)->trigger();
        // After "Nein" no statement may have been sent.
        EXPECT_TRUE(updates_.empty());
        Prompter().QueueResult(DialogResult::Ok);  // "Ja"
        Dlg().ActionFor(cmd::MarkAllPrinted)->trigger();
        // No answer is queued for this command: with no copy waiting it gives its message and asks
        // nothing.
        Dlg().OnCommand(cmd::MarkAllCopiesSent);
      }),
  }));
  // The condition leaves rows alone whose AUSGABE is already 1 or more. As this is the only
  // update, the command for the copies wrote nothing.
  EXPECT_EQ(updates_, std::vector<std::string>{"UPDATE protadr SET AUSGABE=1 WHERE AUSGABE<1"});
  EXPECT_EQ(Messages().back(), "Derzeit sind keine Kopien zu versenden!");
}

// The menu's type filters and the unpaid invoices first give the editor their type even where no
// row of it is stored, so no first row of the refill can have set it.
TEST_F(OverviewCommands, TheTypeFiltersSetTheEditorsTypeOverAnEmptyList) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveDocument(6, "Angebot Huber"); }),
      Do([&] {
        Dlg().ActionFor(cmd::ShowEstimates)->trigger();
        EXPECT_TRUE(Names().empty());
        EXPECT_EQ(Dlg().DocumentType(), kCostEstimate);
        Dlg().OverviewFilters().OnUnpaidInvoicesFirst();
        EXPECT_TRUE(Names().empty());
        // The estimate set just before makes this check count: the type has to change although the
        // list stays empty.
        EXPECT_EQ(Dlg().DocumentType(), kInvoice);
        EXPECT_EQ(Dlg().Overview()->View(), 0);
      }),
  }));
}

// With copies waiting the command asks first; "Ja" marks every unsent copy and the overview then
// shows every type again.
TEST_F(OverviewCommands, MarkAllCopiesSentAsksAndShowsAllTypes) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] {
        // The two flags are combined, since the three documents are an invoice and two of other
        // kinds. With only one of them set, not all three would be meant.
        Config().KOPIEREDOKUMENTE = kCopyInvoices | kCopyOtherDocuments;
        Config().KOPIEEMAIL = "archiv@kalvento.test";
        SaveThree();
      }),
      Do([&] {
        // The filter empties the list first, so the three rows after "Ja" show that the filter was
        // lifted.
        Dlg().ActionFor(cmd::ShowEstimates)->trigger();
        EXPECT_TRUE(Names().empty());
        updates_.clear();
        Prompter().QueueResult(DialogResult::Cancel);  // "Nein"
        Dlg().OnCommand(cmd::MarkAllCopiesSent);
        // "Nein" leaves both the store and the filter as they were.
        EXPECT_TRUE(updates_.empty());
        EXPECT_TRUE(Names().empty());
        Prompter().QueueResult(DialogResult::Ok);  // "Ja"
        Dlg().OnCommand(cmd::MarkAllCopiesSent);
        EXPECT_EQ(Names().size(), 3u);
        EXPECT_EQ(Dlg().Overview()->View(), 1000);
      }),
  }));
  // The condition also takes rows where KOPIEVER is NULL, which a plain comparison with 0 would
  // miss.
  EXPECT_EQ(updates_, std::vector<std::string>{"UPDATE protadr SET KOPIEVER=1 WHERE KOPIEVER= 0 "
                                               "OR KOPIEVER IS NULL OR KOPIEVER <1"});
}

}  // namespace
}  // namespace kalvo
