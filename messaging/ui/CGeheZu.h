#pragma once
#include <QDialog>
#include <string>

class QLineEdit;

namespace kalvo {

// Asks for the address the online window is to show.
class CGeheZu : public QDialog {
  Q_OBJECT
 public:
  explicit CGeheZu(QWidget* parent = nullptr);
  // 1 with m_url set after OK, 2 otherwise.
  int exec() override;
  std::string m_url;

 private:
  QLineEdit* m_edit = nullptr;
};

}  // namespace kalvo
