// The VAT table of a document holds five rates. In the editor a line whose rate would be a sixth
// is refused as it is entered, and a document that holds one anyway (a loaded old template) is
// not saved.
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "documents/VatRateLimit.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

const std::vector<std::string> kFiveRates = {"20", "10", "13", "7", "0"};

class VatRateEntry : public test::RunningWindow {
 protected:
  void AddLine(const std::string& vat) {
    Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
    Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Posten " + vat);
    Dlg().ItemGrid()->SetEntry(&ProductInput::vat, vat);
    Dlg().ItemGrid()->SetEntry(&ProductInput::price, "100");
    Dlg().ItemGrid()->OnAddProductLine();
  }
  void InvoiceOfFiveRates() {
    Dlg().TypeChoice().OnTypeInvoice();
    Dlg().ItemGrid()->setRowCount(0);
    Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Huber");
    Dlg().ControlAs<QLineEdit>(idc::Town)->setText("Wien");
    for (const std::string& rate : kFiveRates) AddLine(rate);
  }
  std::vector<std::string> Rates() {
    std::vector<std::string> out;
    for (int r = 0; r < Dlg().ItemGrid()->rowCount(); ++r) out.push_back(Dlg().ItemGrid()->CellText(r, 4));
    return out;
  }
  static std::string LineRefusal(double rate) {
    std::vector<double> five = {20, 10, 13, 7, 0};
    return NormalizeMessageLineEnds(AcceptLineVatRate(0, five, rate).Message());
  }
};

TEST_F(VatRateEntry, ALineOfASixthRateIsRefusedWhereItIsAdded) {
  struct Case {
    const char* vat;
    bool refused;
  } cases[] = {{"5", true}, {"13", false}, {"", false}};  // empty: the standard rate, one of the five
  Start();
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(Do([this, c] {
      SCOPED_TRACE(c.vat);
      InvoiceOfFiveRates();
      ASSERT_TRUE(Messages().empty());
      AddLine(c.vat);
      std::vector<std::string> rates = Rates();
      if (c.refused) {
        EXPECT_EQ(rates, kFiveRates) << "the line is not taken";
        EXPECT_EQ(Messages(), std::vector<std::string>{LineRefusal(5)});
      } else {
        EXPECT_EQ(rates.size(), 6u);
        EXPECT_TRUE(Messages().empty());
      }
      Prompter().ClearTranscript();
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

// A rate typed into the VAT cell: a sixth one is refused and the cell keeps its rate (row 0's 20 %
// is also row 5's); the only line of a rate may change to a new one, the document still holds five.
TEST_F(VatRateEntry, ARateTypedIntoTheCellThatWouldBeASixthIsRefused) {
  struct Case {
    int row;
    const char* typed;
    const char* cellAfter;
    bool refused;
  } cases[] = {{0, "5", "20", true}, {4, "5", "5", false}};
  Start();
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(Do([this, c] {
      InvoiceOfFiveRates();
      AddLine("20");  // a second line of 20 %: row 5
      Dlg().ItemGrid()->selectRow(c.row);
      Prompter().ClearTranscript();
    }));
    TypeIntoCell(steps, Qt::Key_T, c.typed);
    steps.push_back(Do([this, c] {
      SCOPED_TRACE(c.row);
      EXPECT_EQ(Dlg().ItemGrid()->CellText(c.row, 4), c.cellAfter);
      if (c.refused)
        EXPECT_EQ(Messages(), std::vector<std::string>{LineRefusal(5)});
      else
        EXPECT_TRUE(Messages().empty());
      Prompter().ClearTranscript();
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

// Lines that come in as they stand (a loaded document) can hold six rates: the save refuses the
// document and stores nothing.
TEST_F(VatRateEntry, ADocumentOfSixRatesIsNotSaved) {
  Start();
  std::vector<Step> steps = {
      Do([this] {
        InvoiceOfFiveRates();
        Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
        Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Posten 5");
        Dlg().ItemGrid()->SetEntry(&ProductInput::vat, "5");
        Dlg().ItemGrid()->SetEntry(&ProductInput::price, "100");
        Dlg().ItemGrid()->InsertProductLine();
        ASSERT_EQ(Rates().size(), 6u);
        Prompter().ClearTranscript();
        Dlg().ActionFor(cmd::SaveDocument)->trigger();
      }),
      Do([this] {
        EXPECT_LE(Dlg().Saving().LastSavedId(), 0);
        DocumentRecord six;
        six.DOCTYPE = 0;
        for (double r : {20, 10, 13, 7, 0, 5}) {
          ItemLine line;
          line.MWST = r;
          six.lines.push_back(line);
        }
        const std::vector<std::string> shown = Messages();
        const std::string refusal = NormalizeMessageLineEnds(CheckDocumentVatRates(six).Message());
        EXPECT_NE(std::find(shown.begin(), shown.end(), refusal), shown.end()) << shown.size();
        EXPECT_EQ(Rates().size(), 6u) << "the lines stay for the user to split";
      }),
  };
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
