#pragma once
// The log viewer "Protokoll": the newest entries of the current profile, newest first, in a
// fixed-pitch font; "Drucken" prints them on printer 1.
#include <QDialog>
#include <QFont>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace kalvo {

class CAblProto : public QDialog {
  Q_OBJECT
 public:
  explicit CAblProto(QWidget* parent = nullptr);
  int exec() override;

  std::vector<std::string> m_lines;  // what "Drucken" prints
  std::string m_text;                // the content of edit 1084

  void OnPrint();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnInitDialog();
  QFont m_font;
  QPlainTextEdit* m_textEdit;
};

}  // namespace kalvo
