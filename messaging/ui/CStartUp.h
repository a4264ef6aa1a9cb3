#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kalvo {

// Before an update starts: the licence agreement is to be read and accepted; "Start" shows only
// while it is ticked.
class CStartUp : public QDialog {
  Q_OBJECT
 public:
  explicit CStartUp(QWidget* parent = nullptr);
  bool m_agreementAccepted = false;

  void OnAgreementTicked();
  void OnReadAgreement();
  void OnOK();
  void OnCancel();

 protected:
  // Escape and the close box cancel as "Abbrechen" does.
  void reject() override;

 private:
  QCheckBox* m_agreement = nullptr;
  QPushButton* m_start = nullptr;
};

}  // namespace kalvo
