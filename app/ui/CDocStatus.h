#pragma once
// The status of one stored document: paid date, paid amount, payment method, remark, e-mail
// address and cancellation, each written at once into its header row by its own button.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QCheckBox;

namespace kalvo {

class CDocStatus : public QDialog {
  Q_OBJECT
 public:
  explicit CDocStatus(QWidget* parent = nullptr);
  int exec() override;

  std::string m_strPaidDate, m_strAmount, m_strRemark, m_strEmail, m_strSalutation;
  int m_nPaymentMethod = 0;
  bool m_bCancelled = false;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  void UpdateData(bool fromControls);
  void OnClose();
  void OnPaidDateFocus();
  // The buttons "Setze ...".
  void OnSetPaidDate();
  void OnSetAmount();
  void OnSetPaymentMethod();
  void OnSetRemark();
  void OnSetEmail();
  void OnSetCancellation();
  void Stored() { changed_ = true; }

  std::vector<std::vector<QWidget*>> rows_;
  bool changed_ = false;
  bool pickerOpen_ = false;
  bool escaping_ = false;
  QLineEdit* paidDate_;
  QLineEdit* amount_;
  QComboBox* method_;
  QLineEdit* remark_;
  QLineEdit* email_;
  QCheckBox* cancelled_;
};

}  // namespace kalvo
