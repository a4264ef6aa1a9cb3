#pragma once
// The main dialog on the start tables of a fresh database, with the addresses and products it
// takes recorded.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/editor/CellCodes.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/frame/CKentoDlg.h"
#include "core/Globals.h"
#include "core/ProgramEnd.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/DataTestSupport.h"
#include "data/SearchState.h"
#include "support/FileDialogAnswers.h"

namespace kalvo::test {

class SearchWindow : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    Paths().sqlQueryFolder = Dir().Path();
    Paths().templateFolder = Dir().Path();
    services_.programEnd = [this](int) { ++ended_; };
    fileDialogs_->queryFile = [this](QWidget*, bool, const std::string&) { return chosenFile_; };
    dlg_ = std::make_unique<CKentoDlg>();
    QObject::connect(&dlg_->Recipient(), &RecipientPart::addressTaken,
                     [this](int row) { taken_.push_back(row); });
    // A product the grid took, as its line shows it right then.
    QObject::connect(dlg_->ItemGrid(), &ItemGridPart::productTaken, [this](int row) {
      grid_.push_back({GridCell(row, 1), GridCell(row, 2), GridCell(row, 3), GridCell(row, 4),
                       GridCell(row, 5), GridCell(row, 7)});
    });
    dlg_->show();
    // Active, so that focus moves end cell edits as they do for a user.
    QApplication::setActiveWindow(dlg_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg_.get()));
  }
  void TearDown() override {
    dlg_.reset();
    DataTest::TearDown();
  }

  CKentoDlg& Dlg() { return *dlg_; }
  QTreeWidget* List() { return dlg_->SelectionList(); }
  void SetEdit(int id, const std::string& text) {
    dlg_->ControlAs<QLineEdit>(id)->setText(QString::fromStdString(text));
  }
  std::string Edit(int id) { return dlg_->ControlAs<QLineEdit>(id)->text().toStdString(); }
  std::string Status() { return dlg_->StatusLine()->text().toStdString(); }
  std::string Hint() { return dlg_->ControlAs<CColorStaticST>(idc::TipsText)->text().toStdString(); }
  std::string Caption(int id) { return dlg_->ControlAs<QPushButton>(id)->text().toStdString(); }
  std::string Cell(int row, int column) {
    QTreeWidgetItem* item = List()->topLevelItem(row);
    return item ? item->text(column).toStdString() : "<none>";
  }
  std::vector<std::string> ColumnTexts(int column) {
    std::vector<std::string> out;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) out.push_back(Cell(i, column));
    return out;
  }
  // A click on a row: the list takes the focus, the row becomes current and selected.
  void Click(int row) {
    QTreeWidgetItem* item = List()->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    List()->setFocus();
    List()->clearSelection();
    List()->setCurrentItem(item);
  }
  void Command(int id) { dlg_->OnCommand(id); }
  // An item line whose cell (row, column) is open in the cell editor with this text.
  void EditCell(int row, int column, const std::string& text) {
    while (dlg_->ItemGrid()->rowCount() <= row) dlg_->ItemGrid()->OnAddProductLine();
    dlg_->ItemGrid()->OnBeginCellEdit(MakeCellCode(row, column));
    dlg_->ControlAs<QTextEdit>(idc::CellEditor)->setPlainText(QString::fromStdString(text));
  }
  std::string GridCell(int row, int column) { return dlg_->ItemGrid()->CellText(row, column); }
  // Runs what the dialog posted to itself (cell edits, commands, keys).
  void RunPosted() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  }
  // Works in the next modal dialog once it is up (and rejects it afterwards if still open).
  void WhenModalOpens(std::function<void(QWidget*)> inside) {
    QTimer::singleShot(0, [inside] {
      QWidget* modal = QApplication::activeModalWidget();
      inside(modal);
      if (modal && modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
  }

  FileDialogStandIn fileDialogs_;
  std::unique_ptr<CKentoDlg> dlg_;
  int ended_ = 0;
  std::vector<int> taken_;
  std::vector<GridProduct> grid_;
  std::string chosenFile_;
};

}  // namespace kalvo::test
