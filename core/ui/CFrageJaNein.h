#pragma once
// The program's own message dialog: "OK" for messages, "&Ja"/"&Nein" for questions.
#include <QDialog>
#include <string>

#include "core/MessageBox.h"

class QPushButton;
class QPlainTextEdit;

namespace kalvo {

class CFrageJaNein : public QDialog {
  Q_OBJECT
 public:
  explicit CFrageJaNein(QWidget* parent = nullptr);
  MessageButtons m_type = MessageButtons::Ok;
  std::string m_text;
  bool m_noIsDefault = false;  // questions: "&Nein" is the default button
  int exec() override;
  static int BeepCount();  // beeps sounded so far (BEEPON)

 private:
  void OnInitDialog();
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPlainTextEdit* m_textEdit;
};

}  // namespace kalvo
