// What the user typed into the editor stays what it was: the overview does not change its type
// under it, a settings change keeps its lines, the program asks before it ends over unsaved
// work, and the overview shows the amount the store keeps.
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QTreeWidget>
#include <functional>

#include "app/editor/CellCodes.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/ui/QtPrompter.h"
#include "core/Vocabulary.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

// Questions() compares this with a whole message byte for byte, the \r\n pairs included, so a
// change to the program's wording must be made here too or the count drops to 0.
const char* const kUnsavedQuestion =
    "Das Dokument im Editor wurde noch nicht gespeichert.\r\n\r\n"
    "Wollen Sie das Programm trotzdem beenden? Die Eingaben gehen dabei verloren.";

class EditorWork : public test::RunningWindow {
 protected:
  // The clock is set after the base SetUp and before a test calls Start(), so the window already
  // starts on the fixed day, 14 March 2026, 10:15.
  void SetUp() override {
    RunningWindow::SetUp();
    FixClock(20260314, 101500);
  }
  std::string Title() {
    return Dlg().ControlAs<CColorStaticST>(idc::DocumentTitle)->text().toStdString();
  }
  // Finds a row by the name in column 4 and returns the first match, or -1 when none is listed.
  // Row numbers shift when the overview is refilled, so callers look the name up again in each
  // step rather than keep the number.
  int Row(const std::string& name) {
    OverviewPart* o = Dlg().Overview();
    for (int i = 0; i < o->RowCount(); ++i)
      if (o->RowText(i, 4) == name) return i;
    return -1;
  }
  // A click on the row's name, as the user selects it; twice quickly opens it.
  void ClickRow(const std::string& name, bool twice = false) {
    // The failed assertion below leaves only this helper, not the calling step. The row is
    // scrolled into view before its rectangle is read, because the rectangle is in viewport
    // coordinates and a click outside the viewport would miss it. The x comes from the header: the
    // middle of section 4, wherever the columns stand.
    OverviewPart* o = Dlg().Overview();
    const int row = Row(name);
    ASSERT_NE(row, -1) << name;
    o->scrollTo(o->model()->index(row, 0));
    QRect cell = o->RowRect(row);
    const int x = o->header()->sectionViewportPosition(4) + o->header()->sectionSize(4) / 2;
    const QPoint at(x, cell.center().y());
    QTest::mouseClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // QTest's double click carries no press of its own; the click before gives it.
    if (twice) QTest::mouseDClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  void DoubleClickRow(const std::string& name) { ClickRow(name, true); }
  // Fills the entry fields and adds them as one line, without a product number. VAT is 20 percent
  // in each line, and the gross amounts expected below build on that.
  void TypeLine(const char* quantity, const char* description, const char* price) {
    Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, quantity);
    Dlg().ItemGrid()->SetEntry(&ProductInput::number, "");
    Dlg().ItemGrid()->SetEntry(&ProductInput::description, description);
    Dlg().ItemGrid()->SetEntry(&ProductInput::vat, "20");
    Dlg().ItemGrid()->SetEntry(&ProductInput::price, price);
    Dlg().ItemGrid()->OnAddProductLine();
  }
  // Counts exact matches, each comparison adding 0 or 1. Messages() holds what was shown since the
  // transcript was last cleared, so a test clears it before the action it wants to count.
  int Questions() {
    int n = 0;
    for (const std::string& m : Messages()) n += m == kUnsavedQuestion;
    return n;
  }
};

TEST_F(EditorWork, TheTitleNamesWhatASaveWouldStoreWhateverTheOverviewShows) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] {
        SaveDocument(kInvoice, "Rechnung Huber");
        SaveDocument(kOffer, "Angebot Wagner");
        // The editor holds the offer just saved.
        ASSERT_EQ(Title(), "Angebot");
      }),
      // A click on the invoice's row leaves the offer and its line as they are.
      Do([&] { ClickRow("Rechnung Huber"); }),
      Do([&] {
        // Makes sure the click did select the invoice; without that, an unchanged title would
        // prove nothing.
        EXPECT_EQ(Dlg().Overview()->RowId(Dlg().Overview()->CurrentRow()), Dlg().Overview()->RowId(Row("Rechnung Huber")));
        EXPECT_EQ(Title(), "Angebot");
        EXPECT_EQ(Dlg().DocumentType(), kOffer);
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 3), "Beratung");
        // A search that refills the overview does not change it either.
        Prompter().QueueResult(DialogResult::Ok, "Huber");
        Dlg().ActionFor(cmd::SearchCustomerName)->trigger();  // "Suche nach Kundenname ..."
      }),
      Do([&] {
        // One row left shows that the search has refilled the overview, so the checks after it are
        // made on the changed list. The answer "Huber" had to be queued before the command was
        // triggered, as the prompt takes it from there.
        ASSERT_EQ(Dlg().Overview()->RowCount(), 1);
        EXPECT_EQ(Title(), "Angebot");
        EXPECT_EQ(Dlg().DocumentType(), kOffer);
        // What F2 stores is what the title says.
        Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Angebot Zwei");
        Dlg().ActionFor(cmd::SaveDocument)->trigger();
      }),
      Do([&] {
        const int saved = Row("Angebot Zwei");
        ASSERT_NE(saved, -1);
        // The stored type is read back through the row's image. An offer here means that saving
        // went by the editor's type and not by the invoice that was clicked earlier.
        EXPECT_EQ(DocumentTypeFromImageIndex(Dlg().Overview()->RowImage(saved)), kOffer);
        // An empty editor follows the overview, as before.
        Dlg().ProductLine().OnClearProductList();
        ClickRow("Rechnung Huber");
      }),
      Do([&] { EXPECT_EQ(Title(), "Rechnung"); }),
  }));
}

TEST_F(EditorWork, OkInTheSettingsSheetKeepsTheTypedLines) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] {
        Dlg().TypeChoice().OnTypeInvoice();
        TypeLine("3", "Beratung", "100");
        TypeLine("2", "Schulung", "50");
        // The handler is set before the command that opens the sheet. Qt's findChild looks for the
        // object name, and the button named "1" is the sheet's OK.
        WhenDialogOpens([](QDialog& sheet) { sheet.findChild<QPushButton*>("1")->click(); });
        Dlg().ActionFor(cmd::ConfigurationSettings)->trigger();  // "Konfigurationseinstellungen..."
      }),
      Until([&] { return DialogOpened(); }),
      Do([&] {
        ItemGridPart* grid = Dlg().ItemGrid();
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->CellText(0, 1), "3");
        EXPECT_EQ(grid->CellText(0, 3), "Beratung");
        EXPECT_EQ(grid->CellText(1, 3), "Schulung");
        EXPECT_EQ(grid->CellText(1, 6), "100.00");
        EXPECT_EQ(Title(), "Rechnung");
        // 3 x 100 + 2 x 50 = 400 net, plus 20 percent VAT = 480,00. Both lines must survive with
        // quantity and price for this to come out; the grid writes amounts with a point, this
        // field with a comma.
        EXPECT_EQ(Dlg().ControlAs<QLineEdit>(idc::FinalAmount)->text().toStdString(), "480,00");
      }),
  }));
}

TEST_F(EditorWork, TheCloseBoxBeendenAndEscapeAskBeforeUnsavedWorkIsLost) {
  struct Road {
    const char* what;
    std::function<void(CKentoDlg&)> take;
  } roads[] = {
      {"close box", [](CKentoDlg& d) { d.close(); }},
      {"Datei -> Beenden", [](CKentoDlg& d) { d.ActionFor(cmd::Exit)->trigger(); }},
      // What Escape does in the dialog: the plain quit question must not stand in for this one.
      {"Escape", [](CKentoDlg& d) { d.OnCancel(); }},
  };
  Start();
  std::vector<Step> steps = {Do([&] {
    Dlg().TypeChoice().OnTypeInvoice();
    TypeLine("1", "Beratung", "100");
  })};
  // Each way of closing gets two steps, one to take it and one to look at the result after the
  // loop has gone on. The steps run only in RunSteps, after this for loop is over, so each keeps
  // its own copy of road.
  for (const Road& road : roads) {
    steps.push_back(Do([&, road] {
      // Clearing here makes the expected count of 1 hold for this road alone; otherwise the second
      // road would find 2 questions and the third 3.
      Prompter().ClearTranscript();
      road.take(Dlg());  // no answer queued: "Nein"
    }));
    steps.push_back(Do([&, road] {
      EXPECT_EQ(Questions(), 1) << road.what;
      EXPECT_FALSE(Dlg().HasEnded()) << road.what;
      EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 3), "Beratung") << road.what;
    }));
  }
  // Once stored, the close box ends at once.
  steps.push_back(Do([&] {
    Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Huber");
    Dlg().ActionFor(cmd::SaveDocument)->trigger();
  }));
  steps.push_back(Do([&] {
    Prompter().ClearTranscript();
    Dlg().close();
  }));
  RunSteps(steps);  // the loop ends inside the last step
  // Checked after the loop, since no step can follow the one that closes the window. The 0 below
  // is meaningful because the same count gave 1 for each road while the lines were unsaved.
  EXPECT_TRUE(Dlg().HasEnded());
  EXPECT_EQ(Questions(), 0);
}

// Enter alone, or Escape, on a question that would throw the typed lines away keeps them: the
// real message box, from the close box and from a double click on a stored document.
TEST_F(EditorWork, EnterOnAQuestionThatThrowsWorkAwayKeepsIt) {
  struct Road {
    const char* what;
    Qt::Key key;
    std::function<void()> take;
  };
  auto closeBox = [this] { Dlg().close(); };
  // The row is looked up when the step runs, not when the lambda is made; at this point nothing
  // has been saved yet.
  auto doubleClick = [this] { DoubleClickRow("Gespeichert"); };
  const Road roads[] = {
      {"close box", Qt::Key_Return, closeBox},
      {"close box", Qt::Key_Escape, closeBox},
      {"double click on the overview", Qt::Key_Return, doubleClick},
      {"double click on the overview", Qt::Key_Escape, doubleClick},
  };
  Start();
  std::vector<Step> steps = {
      Do([&] { SaveDocument(kInvoice, "Gespeichert"); }),
      Do([&] {
        ASSERT_NE(Row("Gespeichert"), -1);
        // The lines of the stored document go and six unsaved ones take their place. Had a double
        // click loaded the stored document after all, row 5 would no longer read "Ungespeichert".
        Dlg().ItemGrid()->setRowCount(0);
        for (int i = 0; i < 6; ++i) TypeLine("1", "Ungespeichert", "10");
        // From here on questions open the real message box, so the key press meets its actual
        // default button instead of a scripted answer. The saving above still ran with the
        // scripted prompter.
        SetPrompter(std::make_shared<QtPrompter>());
      }),
  };
  std::string shown;
  for (const Road& road : roads) {
    steps.push_back(Do([&, road] {
      // Emptied for each road, so the text of the previous box cannot satisfy the check when this
      // one shows none. shown lives outside the steps because the handler writes it and a later
      // step reads it.
      shown.clear();
      WhenDialogOpens([&, road](QDialog& d) {
        if (auto* text = d.findChild<QPlainTextEdit*>("1281")) shown = text->toPlainText().toStdString();
        // The key goes to the dialog itself and no button is picked, so the box decides what
        // Return or Escape means.
        QTest::keyClick(&d, road.key);
      });
      road.take();
    }));
    steps.push_back(Until([&] { return DialogOpened(); }));
    steps.push_back(Do([&, road] {
      // Only the words shared by both questions are looked for, as closing and opening another
      // document need not ask in the same sentence.
      EXPECT_NE(shown.find("noch nicht gespeichert"), std::string::npos) << road.what << ": " << shown;
      EXPECT_FALSE(Dlg().HasEnded()) << road.what;
      EXPECT_EQ(Dlg().ItemGrid()->rowCount(), 6) << road.what;
      EXPECT_EQ(Dlg().ItemGrid()->CellText(5, 3), "Ungespeichert") << road.what;
    }));
  }
  // The scripted prompter again for the end of the run (not owned here).
  steps.push_back(Do([&] { SetPrompter(std::shared_ptr<kalvo::Prompter>(&Prompter(), [](kalvo::Prompter*) {})); }));
  EXPECT_TRUE(RunSteps(steps));
}

TEST_F(EditorWork, ASavedInvoiceShowsTheAmountTheStoreKeeps) {
  Start();
  std::string afterSave;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        Dlg().TypeChoice().OnTypeInvoice();
        TypeLine("1", "Beratung", "786.79");
        Dlg().Conditions().Set(&ConditionValues::skontoPercent, "2");
        // Totals are calculated after the skonto is set, so the save works with a document that
        // has 2 percent skonto.
        Dlg().View().OnCalculateTotals();
        Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Skonto Huber");
        Dlg().ActionFor(cmd::SaveDocument)->trigger();
      }),
      Do([&] {
        ASSERT_NE(Row("Skonto Huber"), -1);
        afterSave = Dlg().Overview()->RowText(Row("Skonto Huber"), 11);
        Dlg().OnCommand(cmd::RefillOverview);  // the overview read again
        EXPECT_TRUE(Refilled());
      }),
      Do([&] {
        ASSERT_NE(Row("Skonto Huber"), -1);
        EXPECT_EQ(afterSave, Dlg().Overview()->RowText(Row("Skonto Huber"), 11));
        // 786.79 x 1.20 = 944.148, rounded to 944,15. With the 2 percent taken off it would be
        // about 925,27, so the figure tells the two apart. The comparison before it catches a row
        // that shows one amount after saving and another once read again.
        EXPECT_EQ(afterSave, "944,15") << "the total before skonto";
      }),
  }));
}

TEST_F(EditorWork, TabAfterAProductNumberTakesTheProductAndKeepsTheQuantity) {
  Start();
  // Caps the waits below: each round that finds the condition unmet adds one, and past 100 the
  // wait gives up. The next step then fails with the grid's contents in its message.
  int tries = 0;
  auto grid = [this] {
    std::string out = "cell " + std::to_string(Dlg().ItemGrid()->CurrentCell()) + ":";
    for (int r = 0; r < Dlg().ItemGrid()->rowCount(); ++r)
      out += " [" + Dlg().ItemGrid()->CellText(r, 1) + "|" + Dlg().ItemGrid()->CellText(r, 2) + "|" + Dlg().ItemGrid()->CellText(r, 3) + "]";
    return out;
  };
  EXPECT_TRUE(RunSteps({
      Do([&] { Dlg().TypeChoice().OnTypeInvoice(); }),
      // Keys reach an active window only.
      Until([&] { return Dlg().isActiveWindow(); }),
      Do([&] { QTest::keyClick(&Dlg(), Qt::Key_M, Qt::ControlModifier); }),  // to the quantity
      Until([&] { return Dlg().Control(idc::CellEditor)->isVisible(); }),
      Do([&] {
        QWidget* editor = Dlg().Control(idc::CellEditor);
        QTest::keyClicks(editor, "3");
        QTest::keyClick(editor, Qt::Key_Tab);  // to the number
      }),
      Until([&] {
        return (Dlg().Control(idc::CellEditor)->isVisible() && Dlg().ItemGrid()->CurrentCell() == 3) || ++tries > 100;
      }),
      Do([&] {
        // Cell 3 is the number cell of the first row. The counter is set back so that the lookup
        // gets its own 100 rounds.
        ASSERT_EQ(Dlg().ItemGrid()->CurrentCell(), 3) << grid();
        tries = 0;
        QWidget* editor = Dlg().Control(idc::CellEditor);
        QTest::keyClicks(editor, "1100");
        QTest::keyClick(editor, Qt::Key_Tab);
      }),
      Until([&] { return Dlg().ItemGrid()->CellText(0, 3) == "Bürostuhl Komfort" || ++tries > 100; }),
      Do([&] {
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 3), "Bürostuhl Komfort") << grid();
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 2), "1100");
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 1), "3 Stk") << "the typed quantity with the product's unit";
        // The amount for three pieces, which makes 189.90 each; a quantity lost in the lookup
        // would give a different sum.
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 6), "569.70");
      }),
  }));
}

// A scanner types a number and Tab in a few milliseconds; every key waits for the lookup the
// Tab before it started.
TEST_F(EditorWork, NumbersTypedAtAScannersPaceAllGoIn) {
  Start();
  // Fifteen keys at 10 ms apart, about 150 ms for all three products, with each Tab starting a
  // lookup while the next digits are already on their way.
  const std::string keys = "1100\t2200\t3300\t";
  size_t sent = 0;
  std::string dateBefore;
  QTimer scanner;
  scanner.setInterval(10);
  QObject::connect(&scanner, &QTimer::timeout, [&] {
    if (sent == keys.size()) return scanner.stop();
    const char c = keys[sent++];
    // Keys are sent to the window and not to a chosen widget, so Qt passes each one to whatever
    // has the focus at that moment, as with a real keyboard.
    if (c == '\t')
      QTest::keyClick(Dlg().windowHandle(), Qt::Key_Tab);
    else
      QTest::keyClick(Dlg().windowHandle(), c);
  });
  auto grid = [this] {
    std::string out = "cell " + std::to_string(Dlg().ItemGrid()->CurrentCell()) + ":";
    for (int r = 0; r < Dlg().ItemGrid()->rowCount(); ++r)
      out += " [" + Dlg().ItemGrid()->CellText(r, 1) + "|" + Dlg().ItemGrid()->CellText(r, 2) + "|" +
             Dlg().ItemGrid()->CellText(r, 3) + "]";
    return out;
  };
  EXPECT_TRUE(RunSteps({
      Do([&] { Dlg().TypeChoice().OnTypeInvoice(); }),
      Until([&] { return Dlg().isActiveWindow(); }),
      Do([&] {
        // Kept for comparison at the end: digits that missed the grid while the focus moved could
        // have changed the date field.
        dateBefore = Dlg().Control(idc::Date)->property("text").toString().toStdString();
        QTest::keyClick(&Dlg(), Qt::Key_K, Qt::ControlModifier);  // to the number
      }),
      Until([&] { return Dlg().Control(idc::CellEditor)->isVisible() && Dlg().ItemGrid()->CurrentCell() == 3; }),
      Do([&] { scanner.start(); }),
      Until([&] {
        // Waits for the last effect of the run, not just the last key: the third product's
        // description is in and the cursor stands on the number cell of the row after it, (3, 2)
        // counted from 0.
        return sent == keys.size() && Dlg().ItemGrid()->rowCount() >= 3 &&
               Dlg().ItemGrid()->CellText(2, 3) == "Schulung Übersichtsmodul" &&
               Dlg().ItemGrid()->CurrentCell() == MakeCellCode(3, 2);
      }),
      Do([&] {
        const char* const numbers[] = {"1100", "2200", "3300"};
        for (int r = 0; r < 3; ++r) EXPECT_EQ(Dlg().ItemGrid()->CellText(r, 2), numbers[r]) << grid();
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 3), "Bürostuhl Komfort") << grid();
        EXPECT_EQ(Dlg().ItemGrid()->CellText(1, 3), "Kaffeebohnen, Röstung mittel") << grid();
        EXPECT_EQ(Dlg().Control(idc::Date)->property("text").toString().toStdString(), dateBefore);
      }),
  }));
}

TEST_F(EditorWork, TheDescriptionEditorStaysOverTheGrid) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] {
        Dlg().TypeChoice().OnTypeInvoice();
        for (int i = 0; i < 6; ++i) TypeLine("1", "Beratung", "100");
        // The last of six rows is taken, as an editor opened there is the likeliest to reach past
        // the grid's lower edge.
        Dlg().ItemGrid()->selectRow(5);
      }),
      Until([&] { return Dlg().isActiveWindow(); }),
      Do([&] { QTest::keyClick(&Dlg(), Qt::Key_B, Qt::ControlModifier); }),  // to the description
      Until([&] { return Dlg().Control(idc::CellEditor)->isVisible(); }),
      Do([&] {
        QWidget* editor = Dlg().Control(idc::CellEditor);
        QWidget* grid = Dlg().ItemGrid();
        // Both rectangles are turned into screen coordinates, so they compare whatever parents the
        // two widgets have. At the bottom, up to three pixels of overhang pass.
        const QRect over(editor->mapToGlobal(QPoint(0, 0)), editor->size());
        const QRect room(grid->mapToGlobal(QPoint(0, 0)), grid->size());
        EXPECT_LE(over.bottom(), room.bottom() + 3) << "not over the overview below";
        EXPECT_GE(over.top(), room.top());
      }),
  }));
}

TEST_F(EditorWork, TheProgramsKeysWinInATextField) {
  Start();
  bool periodOpened = false;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        QWidget* field = Dlg().Control(idc::Recipient2);
        field->setFocus();
        QTest::keyClicks(field, "Huber");
        WhenDialogOpens([&](QDialog& d) { periodOpened = d.windowTitle() == "Anzeigezeitraum"; });
        // Ctrl+Z is also undo in a QLineEdit. If the field took the key, the dialog would not open
        // and "Huber" would be undone, so both are checked.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // the display period
      }),
      Until([&] { return DialogOpened(); }),
      Do([&] {
        EXPECT_TRUE(periodOpened);
        EXPECT_EQ(Dlg().ControlAs<QLineEdit>(idc::Recipient2)->text(), "Huber") << "no undo";
      }),
  }));
}

TEST_F(EditorWork, TheConditionsLineNamesTheVatIdOfTheAddressTaken) {
  Start();
  auto conditions = [this] {
    return Dlg().Control(idc::ConditionsLine)->property("text").toString().toStdString();
  };
  // Setting the text replaces the earlier term, so the second search does not append to the first.
  // Return is sent to the field itself, and the found address shows up in the recipient line,
  // which the steps wait for.
  auto search = [this](const char* term) {
    QWidget* field = Dlg().Control(idc::Search);
    Dlg().ControlAs<QLineEdit>(idc::Search)->setText(QString::fromUtf8(term));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
  };
  EXPECT_TRUE(RunSteps({
      Do([&] { search("Größwang"); }),
      Until([&] { return Dlg().ControlAs<QLineEdit>(idc::Recipient2)->text() == "Bäckerei Größwang"; }),
      Do([&] {
        EXPECT_NE(conditions().find("UID: ATU12"), std::string::npos) << conditions();
        search("Öztürk");
      }),
      Until([&] { return Dlg().ControlAs<QLineEdit>(idc::Recipient2)->text() == "Öztürk & Söhne GmbH"; }),
      Do([&] {
        // The first address's id must be gone as well as the new one present; a line that merely
        // gained a second id would pass the other check.
        EXPECT_EQ(conditions().find("UID: ATU12"), std::string::npos) << conditions();
        EXPECT_NE(conditions().find("UID: DE123"), std::string::npos) << conditions();
      }),
  }));
}

}  // namespace
}  // namespace kalvo
