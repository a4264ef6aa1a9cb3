#pragma once
// The program's own message dialog: "OK" for messages, "&Ja"/"&Nein" for questions (type 4).
#include <QDialog>
#include <string>

class QPushButton;
class QPlainTextEdit;

namespace kalvo {

class CFrageJaNein : public QDialog {
  Q_OBJECT
 public:
  explicit CFrageJaNein(QWidget* parent = nullptr);
  int m_nType = 0;
  std::string m_strText;
  int exec() override;
  static int BeepCount();  // beeps sounded so far (BEEPON)

 private:
  void OnInitDialog();
  QPushButton* ok_;
  QPushButton* cancel_;
  QPlainTextEdit* text_;
};

}  // namespace kalvo
