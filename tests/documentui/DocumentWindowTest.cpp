/*
 * Runs the real main dialog on a newly prepared test store and drives it through its own controls,
 * grid and actions. SetUp fills tables, profile and folders before it creates the dialog, and
 * TearDown destroys the dialog before the store goes. Tests fill in recipient and lines, trigger a
 * save, then read the outcome back from protadr or the overview.
 */
#include "documentui/DocumentWindowTest.h"

#include <QAction>
#include <QTimer>

#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "support/OverviewRefillWait.h"

namespace kalvo::test {

void DocumentWindow::SetUp() {
  StoreTest::SetUp();
  // A skip in the base SetUp only leaves that function, so it has to be checked again here; dlg_
  // then stays null.
  if (IsSkipped()) return;
  CreateStartTables();
  ConfigureStartProfile();
  ConfigureStore();
  Config().ODBCKUNDENNUMMER = "ID";
  Layout().InitDefaults();
  Paths().dataFolder = Dir().Path();
  Paths().docDataFolder = Dir().Path();
  Paths().templateFolder = Dir().Path();
  dlg_ = std::make_unique<CKentoDlg>();
  dlg_->show();
  QApplication::processEvents();
}

bool DocumentWindow::Refilled() { return WaitForOverviewRefill(*dlg_); }

void DocumentWindow::InsideModalLoop(const std::function<void()>& inside) {
  // The timer can fire only once exec() runs its event loop, so the steps run inside the modal
  // loop. A failed ASSERT leaves only inside(), and done() still ends exec(); it is left out when
  // the steps have closed the dialog themselves.
  QTimer::singleShot(0, dlg_.get(), [&] {
    inside();
    if (dlg_->isVisible()) static_cast<QDialog&>(*dlg_).done(QDialog::Rejected);
  });
  dlg_->exec();
}

void DocumentWindow::TearDown() {
  dlg_.reset();
  StoreTest::TearDown();
}

void DocumentWindow::SetEdit(int id, const std::string& text) {
  dlg_->ControlAs<QLineEdit>(id)->setText(QString::fromStdString(text));
}

std::string DocumentWindow::Edit(int id) { return dlg_->ControlAs<QLineEdit>(id)->text().toStdString(); }

std::string DocumentWindow::OverviewCell(int row, int column) {
  // A row out of range gives a readable text for the failed comparison; the column is not checked.
  return row >= 0 && row < Overview()->RowCount() ? Overview()->RowText(row, column) : "<none>";
}

void DocumentWindow::TypeRecipient(const std::string& name1, const std::string& town) {
  SetEdit(idc::Recipient2, name1);
  SetEdit(idc::Recipient3, "");
  SetEdit(idc::Recipient1, "z. Hd. Frau Berger");
  SetEdit(idc::Street, "Ringstraße 5");
  SetEdit(idc::Postcode, "1010");
  SetEdit(idc::Town, town);
  SetEdit(idc::CustomerNumber, "1001");
  dlg_->CountryCombo()->setCurrentIndex(dlg_->CountryCombo()->findText("Austria", Qt::MatchStartsWith));
}

void DocumentWindow::AddLine(const std::string& quantity, const std::string& number,
                             const std::string& text, const std::string& vat, const std::string& price) {
  CKentoDlg& d = *dlg_;
  d.ItemGrid()->SetEntry(&ProductInput::quantity, quantity);
  d.ItemGrid()->SetEntry(&ProductInput::number, number);
  d.ItemGrid()->SetEntry(&ProductInput::description, text);
  d.ItemGrid()->SetEntry(&ProductInput::vat, vat);
  d.ItemGrid()->SetEntry(&ProductInput::price, price);
  // Emptied so that no scale from an earlier entry goes into this row.
  d.ItemGrid()->SetEntry(&ProductInput::scale, "");
  d.ItemGrid()->OnAddProductLine();
}

void DocumentWindow::SetMessageText(const std::string& text) {
  dlg_->MessageEditor()->setPlainText(QString::fromStdString(text));
}

void DocumentWindow::NewDocument(int type) {
  dlg_->View().SetDocumentType(type);
  dlg_->ItemGrid()->setRowCount(0);
  dlg_->MessageEditor()->clear();
  dlg_->Document().Texts().subject = "";
  dlg_->UpdateData(false);
}

void DocumentWindow::SaveNew() { dlg_->ActionFor(cmd::SaveDocument)->trigger(); }

void DocumentWindow::SaveChanges(bool answerYes) {
  // The prompter answers a question with OK for yes.
  Prompter().QueueResult(answerYes ? DialogResult::Ok : DialogResult::No);
  // The answer must be queued before the trigger, because the question comes up while the action
  // runs.
  dlg_->ActionFor(idc::SaveChangesButton)->trigger();
}

std::string DocumentWindow::Stored(int id, const std::string& column) {
  return One("SELECT " + column + " FROM protadr WHERE ID=" + std::to_string(id));
}

// Takes the highest ID as the latest save, which holds while IDs grow with each insert.
int DocumentWindow::LastId() { return std::stoi(One("SELECT MAX(ID) FROM protadr")); }

}  // namespace kalvo::test
