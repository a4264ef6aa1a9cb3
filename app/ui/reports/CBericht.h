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

  std::string m_title;
  int m_month = 1;  // 1 to 12
  int m_year = 0;
  int m_comparison = 1;
  int m_reportKind = 0;  // 23 to 26 have no comparison

  int exec() override;

 protected:
  void accept() override;

 private:
  void OnInitDialog();
  QLineEdit* m_titleEdit;
  QComboBox* m_monthBox;
  QComboBox* m_yearBox;
  QCheckBox* m_comparisonBox;
  int m_firstYear = 0;
};

}  // namespace kalvo
