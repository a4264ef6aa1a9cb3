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
  std::string m_answer;
  std::string m_question;
  int exec() override;  // 1 OK (m_answer holds the text), 2 cancelled

 private:
  void FitQuestion();
  QLineEdit* m_edit;
  QGroupBox* m_group;
};

}  // namespace kalvo
