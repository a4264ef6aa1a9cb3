#pragma once
// Dialog 215 "Bericht": title, first month and year of the twelve months a report covers, and
// whether the turnover chart compares with the year before.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kalvo {

class CBericht : public QDialog {
  Q_OBJECT
 public:
  explicit CBericht(QWidget* parent = nullptr);

  std::string m_strTitle;
  int m_nMonth = 1;  // 1 to 12
  int m_nYear = 0;
  int m_bComparison = 1;
  int m_nReportKind = 0;  // 23 to 26 have no comparison

  int exec() override;

 protected:
  void accept() override;

 private:
  void OnInitDialog();
  QLineEdit* title_;
  QComboBox* month_;
  QComboBox* year_;
  QCheckBox* comparison_;
  int firstYear_ = 0;
};

}  // namespace kalvo
