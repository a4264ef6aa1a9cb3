#pragma once
// The main dialog on the start tables of a fresh database, with the editor's steps recorded.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/SelectionEditorHooks.h"
#include "core/Globals.h"
#include "core/ProgramEnd.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/DataTestSupport.h"
#include "data/SearchState.h"

namespace kalvo::test {

class SearchWindow : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    // The customer number is the record's ID, as the documents and the editor count it.
    Config().ODBCKUNDENNUMMER = "ID";
    Paths().SqlQueryFolder = Dir().Path();
    Paths().TemplateFolder = Dir().Path();
    SetProgramEndHandler([this](int) { ++ended_; });
    ResetSelectionEditorHooks();
    SelectionEditorSteps& hooks = SelectionEditorHooks();
    auto standInTake = hooks.takeAddress;
    hooks.takeAddress = [this, standInTake](CKentoDlg& d, int row) {
      taken_.push_back(row);
      standInTake(d, row);
    };
    hooks.putSelectionIntoGrid = [this](CKentoDlg&, const GridProduct& p) { grid_.push_back(p); };
    hooks.afterSingleProductTaken = [this](CKentoDlg&) { ++afterSingle_; };
    hooks.openTemplateNumber = [this](CKentoDlg&, int n) { templates_.push_back(n); };
    hooks.editedCell = [this](CKentoDlg&) { return cell_; };
    hooks.openCell = [this](CKentoDlg&) { return openCell_; };
    hooks.selectedGridRow = [this](CKentoDlg&) { return gridRow_; };
    hooks.chooseQueryFile = [this](CKentoDlg&, bool, const std::string&) { return chosenFile_; };
    dlg_ = std::make_unique<CKentoDlg>();
    dlg_->show();
  }
  void TearDown() override {
    dlg_.reset();
    ResetSelectionEditorHooks();
    DataTest::TearDown();
  }

  CKentoDlg& Dlg() { return *dlg_; }
  QTreeWidget* List() { return dlg_->SelectionList(); }
  void SetEdit(int id, const std::string& text) {
    dlg_->ControlAs<QLineEdit>(id)->setText(QString::fromStdString(text));
  }
  std::string Edit(int id) { return dlg_->ControlAs<QLineEdit>(id)->text().toStdString(); }
  std::string Status() { return dlg_->StatusLine()->text().toStdString(); }
  std::string Hint() { return dlg_->ControlAs<CColorStaticST>(1009)->text().toStdString(); }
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
  // A click on a row: it becomes current and selected.
  void Click(int row) {
    QTreeWidgetItem* item = List()->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    List()->clearSelection();
    List()->setCurrentItem(item);
  }
  void Command(int id) { dlg_->OnCommand(id); }
  // Works in the next modal dialog once it is up (and rejects it afterwards if still open).
  void WhenModalOpens(std::function<void(QWidget*)> inside) {
    QTimer::singleShot(0, [inside] {
      QWidget* modal = QApplication::activeModalWidget();
      inside(modal);
      if (modal && modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
  }

  std::unique_ptr<CKentoDlg> dlg_;
  int ended_ = 0;
  std::vector<int> taken_;
  std::vector<GridProduct> grid_;
  int afterSingle_ = 0;
  std::vector<int> templates_;
  EditedCell cell_, openCell_;
  std::optional<GridRowTexts> gridRow_;
  std::string chosenFile_;
};

}  // namespace kalvo::test
