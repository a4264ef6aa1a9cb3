#pragma once
// The record editor: every column of the address or product table as one row (label, value);
// F4 changes the record, F2 appends the rows as a new record, F8 deletes it. The dialog ends with
// OK after each of them; the caller reads the IDs.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "data/ui/CPropertyList.h"

namespace kalvo {

class CDatenSatz : public QDialog {
  Q_OBJECT
 public:
  explicit CDatenSatz(QWidget* parent = nullptr);
  ~CDatenSatz() override;

  // Filled by the caller: names, types ("%03d %03d") and the auto-valued columns.
  std::vector<std::string> m_names, m_types, m_values, auto_;
  CPropertyList* m_list = nullptr;  // 1072
  int m_rowCount = 0;
  int m_kind = 0;       // 1 address, 2 product
  int m_recordRef = 0;  // a row of the result lists, or minus an address ID
  int m_appendedId = 0;
  int m_modifiedId = 0;
  int m_deletedId = -1;
  std::string m_caption;
  // The screen the dialog is laid out on (the main window's largest size); 0: the primary screen.
  int m_screenWidth = 0;
  int m_screenHeight = 0;

  int exec() override;
  void OnModify();      // 1068, F4
  void OnAppend();      // 1069, F2
  void OnDelete();      // 1070, F8
  void OnReadFields();  // 1073
  void OnClearFields(); // 1074
  PropertyRow& RowAt(int i) { return *m_rows.at(size_t(i)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnInitDialog();
  bool PreTranslateMessage(QEvent* event);
  void Write(bool isUpdate);
  std::vector<std::unique_ptr<PropertyRow>> m_rows;
};

}  // namespace kalvo
