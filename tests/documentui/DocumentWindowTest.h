#pragma once
// The main dialog on a fresh document store with the start address and product tables.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/overview/OverviewPart.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo::test {

class DocumentWindow : public StoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CKentoDlg& Dlg() { return *dlg_; }
  OverviewPart* Overview() { return dlg_->Overview(); }
  void SetEdit(int id, const std::string& text);
  std::string Edit(int id);
  std::string Status() { return dlg_->StatusLine()->text().toStdString(); }
  std::string OverviewCell(int row, int column);
  // A recipient typed into the block.
  void TypeRecipient(const std::string& name1, const std::string& town = "Wien");
  // One grid row from the product input line.
  void AddLine(const std::string& quantity, const std::string& number, const std::string& text,
               const std::string& vat, const std::string& price);
  void SetMessageText(const std::string& text);
  // The editor of a fresh document of the type (empty grid and message).
  void NewDocument(int type);
  // F2 / F4 as the menu and accelerator reach them.
  void SaveNew();
  void SaveChanges(bool answerYes = true);
  // The stored header column of the row with that ID.
  std::string Stored(int id, const std::string& column);
  int LastId();
  // Until the overview shows the rows its refill asked for (bounded); false when it did not.
  bool Refilled();
  // Works inside the dialog's modal loop; a step that fails ends the loop without questions.
  void InsideModalLoop(const std::function<void()>& inside);

  std::unique_ptr<CKentoDlg> dlg_;
};

}  // namespace kalvo::test
