// Typing into the item grid's cells: a word where a number belongs is refused with a message and
// the cell keeps its value; numbers are taken.
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/editor/CellText.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "core/MessageBox.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class CellInput : public test::RunningWindow {
 protected:
  // An invoice with one line: 2 x "Beratung" at 10.00, 20 % VAT, its row selected.
  void OneInvoiceLine() {
    Dlg().TypeChoice().OnTypeInvoice();
    Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "2");
    Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Beratung");
    Dlg().ItemGrid()->SetEntry(&ProductInput::vat, "20");
    Dlg().ItemGrid()->SetEntry(&ProductInput::price, "10");
    Dlg().ItemGrid()->OnAddProductLine();
    Dlg().ItemGrid()->selectRow(0);
  }
};

// Notes for each message whether it was asked for while the widget's loss of the focus was still
// being handled (a box opened there runs inside the focus change), then lets the test's scripted
// prompter answer.
class FocusAtPrompt : public Prompter, public QObject {
 public:
  FocusAtPrompt(ScriptedPrompter& answers, QWidget* leaving) : answers_(answers) {
    leaving->installEventFilter(this);  // filters installed last see the event first
  }
  PromptAnswer Ask(const PromptRequest& request) override {
    insideFocusChange.push_back(focusLeaving_);
    return answers_.Ask(request);
  }
  std::vector<bool> insideFocusChange;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      focusLeaving_ = true;
      // Runs once the handling of this event, and what it did at once, is over.
      QTimer::singleShot(0, this, [this] { focusLeaving_ = false; });
    }
    return false;
  }

 private:
  ScriptedPrompter& answers_;
  bool focusLeaving_ = false;
};

TEST_F(CellInput, AWordInANumberCellIsRefusedAndTheOldValueStays) {
  struct Case {
    Qt::Key goTo;  // Ctrl + this key opens the column
    int column;
    const char* typed;
    const char* cellAfter;
    const char* totalAfter;
    bool refused;
  } cases[] = {
      {Qt::Key_M, 1, "acht", "2", "20.00", true},
      {Qt::Key_P, 5, "neunzig", "10.00", "20.00", true},
      {Qt::Key_T, 4, "zwanzig", "20", "20.00", true},
      {Qt::Key_M, 1, "3", "3", "30.00", false},
      {Qt::Key_P, 5, "90g", "30.00", "90.00", false},
  };
  Start();
  std::vector<Step> steps = {Do([&] {
    OneInvoiceLine();
  })};
  for (const Case& c : cases) {
    steps.push_back(Do([this] { Prompter().ClearTranscript(); }));
    TypeIntoCell(steps, c.goTo, c.typed);
    steps.push_back(Do([this, c] {
      EXPECT_EQ(Dlg().ItemGrid()->CellText(0, c.column), c.cellAfter) << c.typed;
      EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 6), c.totalAfter) << c.typed;
      std::vector<std::string> shown = Messages();
      if (c.refused)
        EXPECT_EQ(shown, std::vector<std::string>{NormalizeMessageLineEnds(NotANumberMessage(
                             c.typed, Dlg().ItemGrid()->horizontalHeaderItem(c.column)->text().toStdString()))});
      else
        EXPECT_EQ(shown, std::vector<std::string>{}) << c.typed;
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

// Leaving a refused cell for another field: the message comes once the other field has the
// focus, not from inside the focus change (a box mapped there may stay unpainted), and the
// cell still keeps its value.
TEST_F(CellInput, TheRefusalOfACellLeftByTheFocusComesAfterTheFocusChange) {
  Start();
  std::shared_ptr<FocusAtPrompt> spy;
  QWidget* recipient = nullptr;
  std::vector<Step> steps = {
      Do([&] {
        OneInvoiceLine();
        recipient = Dlg().Control(idc::Recipient1);
        // The product panel stays closed: shown offscreen, it would take the keyboard.
        Dlg().ProductLine().SetExtendedProductInput(false);
        spy = std::make_shared<FocusAtPrompt>(Prompter(), Dlg().Control(idc::CellEditor));
        SetPrompter(spy);
      }),
      Do([this] { QTest::keyClick(&Dlg(), Qt::Key_M, Qt::ControlModifier); }),
      Until([this] { return Dlg().Control(idc::CellEditor)->isVisible(); }),
      Do([this] {
        QWidget* editor = Dlg().Control(idc::CellEditor);
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(editor, "acht");
      }),
      Do([&] { recipient->setFocus(Qt::MouseFocusReason); }),
      Until([&] { return !spy->insideFocusChange.empty(); }),
      Do([&] {
        EXPECT_EQ(spy->insideFocusChange, std::vector<bool>{false});
        EXPECT_EQ(Messages(), std::vector<std::string>{NormalizeMessageLineEnds(NotANumberMessage(
                                  "acht", Dlg().ItemGrid()->horizontalHeaderItem(1)->text().toStdString()))});
        EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 1), "2");
        EXPECT_FALSE(Dlg().Control(idc::CellEditor)->isVisible());
      }),
  };
  EXPECT_TRUE(RunSteps(steps));
}

// A go-to-column key pressed while a cell is open keeps what was typed there, as Tab does, and
// the overview a description edit disabled is usable again once the edit has ended.
TEST_F(CellInput, AGoToColumnKeyCommitsTheOpenCellFirst) {
  struct Case {
    Qt::Key first;  // Ctrl + this key opens the cell typed into
    int column;
    const char* typed;
    Qt::Key then;  // Ctrl + this key, pressed with the cell still open
    const char* cellAfter;
  } cases[] = {
      {Qt::Key_B, 3, "Verlorener Text", Qt::Key_M, "Verlorener Text"},
      {Qt::Key_M, 1, "5", Qt::Key_P, "5"},
      {Qt::Key_P, 5, "12", Qt::Key_B, "12"},
      {Qt::Key_T, 4, "10", Qt::Key_M, "10"},
      {Qt::Key_B, 3, "Noch ein Text", Qt::Key_T, "Noch ein Text"},
  };
  Start();
  std::vector<Step> steps = {Do([&] {
    OneInvoiceLine();
    Dlg().ProductLine().SetExtendedProductInput(false);
  })};
  for (const Case& c : cases) {
    steps.push_back(Do([this, c] { QTest::keyClick(&Dlg(), c.first, Qt::ControlModifier); }));
    steps.push_back(Until([this] { return Dlg().Control(idc::CellEditor)->isVisible(); }));
    steps.push_back(Do([this, c] {
      QWidget* editor = Dlg().Control(idc::CellEditor);
      QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
      QTest::keyClicks(editor, QString::fromUtf8(c.typed));
      QTest::keyClick(editor, c.then, Qt::ControlModifier);
    }));
    steps.push_back(Until([this] { return Dlg().Control(idc::CellEditor)->isVisible(); }));
    steps.push_back(Do([this] { QTest::keyClick(Dlg().Control(idc::CellEditor), Qt::Key_Escape); }));
    steps.push_back(Until([this] { return !Dlg().Control(idc::CellEditor)->isVisible(); }));
    steps.push_back(Do([this, c] {
      EXPECT_EQ(Dlg().ItemGrid()->CellText(0, c.column), c.cellAfter) << c.typed;
      EXPECT_TRUE(Dlg().Control(idc::OverviewList)->isEnabled()) << c.typed;
      EXPECT_TRUE(Dlg().Control(idc::ItemGrid)->isEnabled()) << c.typed;
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
