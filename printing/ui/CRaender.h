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
  std::string m_top, m_left, m_width, m_height;  // edits 1320, 1321, 1322, 1323

  void OnInitDialog();
  void OnOK();
  void DoDataExchange(bool fromControls);
  int exec() override;

 private:
  bool m_multiUser;
  QGroupBox* m_format = nullptr;
  QLineEdit* m_topEdit = nullptr;
  QLineEdit* m_leftEdit = nullptr;
  QLineEdit* m_widthEdit = nullptr;
  QLineEdit* m_heightEdit = nullptr;
};

// Opens the dialog with the kind's current values (as the printer dialog does); its result.
int RunMarginsDialog(QWidget* parent, MarginsKind kind, bool multiUser);

}  // namespace kalvo
