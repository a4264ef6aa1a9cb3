// The conditions a user chooses become the workstation's defaults: the lines per item row and
// the gross mode are stored, and reloading the profile (or starting again) brings them back into
// what the editor, the totals and the splitting of long designations use.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/editor/CKonditionen.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "core/CommandIds.h"
#include "core/MessageList.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "documents/DocumentValues.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class ConditionsDefaults : public test::RunningWindow {};

TEST_F(ConditionsDefaults, ProductLinesAndGrossModeSurviveAProfileReload) {
  Start();
  bool lines2 = false, gross = false;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        Dlg().TypeChoice().OnTypeInvoice();
        WhenDialogOpens([&](QDialog& d) {
          d.findChild<QRadioButton*>(QString::number(CKonditionen::RowLines2Radio))->setChecked(true);  // "2"
          d.findChild<QCheckBox*>(QString::number(CKonditionen::GrossCheck))
              ->setChecked(true);  // "Bruttobetragsrechnung"
          d.findChild<QPushButton*>(QString::number(CKonditionen::OkButton))->click();
        });
        Click(idc::ConditionsButton);
      }),
      Do([&] {
        EXPECT_EQ(Dlg().Conditions().Values().itemRowLines, 2);
        EXPECT_EQ(DocValues().grossMode, 1);
        // Something else in between, then the profile again from the File menu.
        DocValues() = DocumentValues();
        Dlg().Conditions().Set(&ConditionValues::itemRowLines, 1);
        Dlg().OnCommand(cmd::LoadProfile1);
      }),
      Do([&] {
        EXPECT_EQ(Dlg().Conditions().Values().itemRowLines, 2) << "the editor's lines per item row";
        EXPECT_EQ(DocValues().itemRowLines, 2) << "what the splitting uses";
        EXPECT_EQ(DocValues().grossMode, 1) << "what the totals use";
        WhenDialogOpens([&](QDialog& d) {
          lines2 = d.findChild<QRadioButton*>(QString::number(CKonditionen::RowLines2Radio))->isChecked();
          gross = d.findChild<QCheckBox*>(QString::number(CKonditionen::GrossCheck))->isChecked();
        });
        Click(idc::ConditionsButton);
      }),
  }));
  EXPECT_TRUE(lines2) << "the dialog shows the stored choice";
  EXPECT_TRUE(gross);
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// A first document has a dispatch way: without one its output would be recorded as "not
// output", and every batch of the unprinted documents would print it again.
TEST_F(ConditionsDefaults, ANewDocumentStartsWithTheProfilesDispatchWay) {
  Start();
  EXPECT_EQ(Dlg().Conditions().Values().dispatchWay, 0)
      << "none stored: the first way, \"Persönlich\"";
  int reloaded = -2;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        ASSERT_EQ(StoreValueInt(kValueDefaultDispatchWay, 1, TellByMessageBox()),
                  kValueDefaultDispatchWay);
        Dlg().OnCommand(cmd::LoadProfile1);
      }),
      Do([&] { reloaded = Dlg().Conditions().Values().dispatchWay; }),
  }));
  EXPECT_EQ(reloaded, 1) << "the profile's way, \"Post\"";
}

}  // namespace
}  // namespace kalvo
