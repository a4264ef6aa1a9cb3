#pragma once
// Asks the user for one line of text.
#include <QDialog>
#include <string>

class QGroupBox;
class QLineEdit;

namespace kalvo {

class CFrage : public QDialog {
  Q_OBJECT
 public:
  explicit CFrage(QWidget* parent = nullptr);
  std::string m_strAnswer;
  std::string m_strQuestion;
  int exec() override;  // 1 OK (m_strAnswer holds the text), 2 cancelled

 private:
  void FitQuestion();
  QLineEdit* edit_;
  QGroupBox* group_;
};

}  // namespace kalvo
