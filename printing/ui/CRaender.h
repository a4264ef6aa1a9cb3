#pragma once
// "Rändereinstellungen": position and size of one print format in 1/10 mm, written straight
// into the current profile.
#include <QDialog>
#include <string>

#include "printing/Margins.h"

class QGroupBox;
class QLineEdit;

namespace kalvo {

class CRaender : public QDialog {
  Q_OBJECT
 public:
  explicit CRaender(QWidget* parent = nullptr, bool multiUser = false);

  MarginsKind m_kind = MarginsKind::A4Documents;
  std::string m_strTop, m_strLeft, m_strWidth, m_strHeight;  // edits 1320, 1321, 1322, 1323

  void OnInitDialog();
  void OnOK();
  void DoDataExchange(bool fromControls);
  int exec() override;

 private:
  bool multiUser_;
  QGroupBox* format_ = nullptr;
  QLineEdit* top_ = nullptr;
  QLineEdit* left_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
};

// Opens the dialog with the kind's current values (as the printer dialog does); its result.
int RunMarginsDialog(QWidget* parent, MarginsKind kind, bool multiUser);

}  // namespace kalvo
