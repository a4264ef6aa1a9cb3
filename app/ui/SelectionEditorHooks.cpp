#include "app/ui/SelectionEditorHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/ui/CKentoDlg.h"
#include "app/ui/SelectionListRows.h"
#include "core/config/ConfigValues.h"
#include "data/CurrentAddress.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

std::string At(const std::vector<std::string>& list, int row) {
  return row >= 0 && size_t(row) < list.size() ? list[size_t(row)] : std::string();
}

void StandInTakeAddress(CKentoDlg& dlg, int row) {
  const AddressResultLists& r = AddressResultColumns();
  const CurrentAddressRecord& c = CurrentAddress();
  auto value = [&](AddressResult field, const std::string& current) {
    return row < 0 ? current : At(r[field], row);
  };
  SearchState().SelectedRecordKind = 1;
  SearchState().SelectedRecordRef = row;
  dlg.CurrentAddressId = int(LeadingInteger(value(AddressResult::KUNDENNR, c.KUNDENNR)));
  dlg.m_strCustomerNumber = std::to_string(dlg.CurrentAddressId + Config().ODBCKUNDENNRADDITION);
  dlg.m_strRecipient1 = value(AddressResult::NAME3, c.NAME3);
  dlg.m_strRecipient2 = value(AddressResult::NAME1, c.NAME1);
  dlg.m_strRecipient3 = value(AddressResult::NAME2, c.NAME2);
  dlg.m_strStreet = value(AddressResult::STRASSE, c.STRASSE);
  dlg.m_strPostcode = value(AddressResult::PLZ, c.PLZ);
  dlg.m_strTown = value(AddressResult::ORT, c.ORT);
  dlg.m_strEmail = value(AddressResult::EMAIL, c.EMAIL);
  dlg.m_strMobile = value(AddressResult::HANDY, c.HANDY);
  dlg.SetRecipientCaption(dlg.m_strCustomerNumber);
}

int StandInCountryCode(CKentoDlg& dlg) {
  std::string text = dlg.CountryCombo()->currentText().toStdString();
  size_t open = text.find('(');
  size_t close = open == std::string::npos ? open : text.find(')', open);
  if (close != std::string::npos && close > open + 1) {
    long long code = LeadingInteger(text.substr(open + 1, close - open - 1));
    if (code > 0) return int(code);
  }
  return Config().EIGENERLAENDERCODE;
}

std::optional<GridRowTexts> StandInSelectedGridRow(CKentoDlg& dlg) {
  QTableWidget* grid = dlg.ItemGrid();
  QList<QTableWidgetItem*> selected = grid->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  int row = selected.first()->row();
  auto cell = [&](int column) {
    QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
  };
  return GridRowTexts{cell(1), cell(2), cell(3), cell(4), cell(5)};
}

void StandInResetProductLine(CKentoDlg& dlg) {
  for (std::string* s : {&dlg.m_strInputQuantity, &dlg.m_strInputExtra, &dlg.m_strInputProductNumber,
                         &dlg.m_strInputDescription, &dlg.m_strInputUnitPrice, &dlg.m_strInputVat})
    s->clear();
  dlg.UpdateData(false);
}

void StandInAfterSingleProduct(CKentoDlg& dlg) {
  dlg.PostCommand(40149);
  if (QWidget* editor = dlg.Control(1350)) {
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
  }
}

std::string StandInChooseQueryFile(CKentoDlg& dlg, bool save, const std::string& proposed) {
  QString filter = "Sql Dateien (*.sql)";
  QString name;
  if (save) {
    QFileDialog dialog(&dlg, QString(), QString::fromStdString(proposed), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("sql");
    dialog.selectFile(QString::fromStdString(proposed));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      name = dialog.selectedFiles().first();
  } else {
    name = QFileDialog::getOpenFileName(&dlg, QString(), QString::fromStdString(proposed), filter);
  }
  return name.toStdString();
}

SelectionEditorSteps StandIns() {
  SelectionEditorSteps s;
  s.takeAddress = StandInTakeAddress;
  s.updateAddressRow = UpdateAddressRowFromCurrent;
  s.putSelectionIntoGrid = [](CKentoDlg&, const GridProduct&) {};
  s.afterSingleProductTaken = StandInAfterSingleProduct;
  s.editedCell = [](CKentoDlg&) { return EditedCell(); };
  s.openCell = [](CKentoDlg&) { return EditedCell(); };
  s.selectedGridRow = StandInSelectedGridRow;
  s.openTemplateNumber = [](CKentoDlg&, int) {};
  s.countryCode = StandInCountryCode;
  s.resetProductLine = StandInResetProductLine;
  s.chooseQueryFile = StandInChooseQueryFile;
  return s;
}

}  // namespace

SelectionEditorSteps& SelectionEditorHooks() {
  // Built on first use: the editor may install its steps from its own static initialisation.
  static SelectionEditorSteps steps = StandIns();
  return steps;
}

void ResetSelectionEditorHooks() { SelectionEditorHooks() = StandIns(); }

}  // namespace kalvo
