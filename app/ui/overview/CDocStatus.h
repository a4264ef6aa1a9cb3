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

struct DocumentRecord;

class CDocStatus : public QDialog {
  Q_OBJECT
 public:
  // Shows the fields of document, the one the status is changed of.
  // id: the stored row the changes go to.
  CDocStatus(const DocumentRecord& document, int id, QWidget* parent = nullptr);

  // Control ids (the object names): one framed row per field, its "Setze ..." button beside it.
  static constexpr int PaidDateGroup = 1314, PaidDateEdit = 1078, TodayButton = 1081, NotPaidButton = 1082,
                       SetPaidDateButton = 3;
  static constexpr int AmountGroup = 1315, AmountEdit = 1079, SetAmountButton = 4;
  static constexpr int PaymentGroup = 1316, PaymentCombo = 1013, SetPaymentButton = 5;
  static constexpr int RemarkEdit = 1014, SetRemarkButton = 6;
  static constexpr int EmailEdit = 1016, SetEmailButton = 7;
  static constexpr int CancelGroup = 1317, CancelledCheck = 1077, SetCancellationButton = 2;
  static constexpr int SalutationText = 1398;
  static constexpr int DeleteButton = 8, CloseButton = 1080;
  int exec() override;

  std::string m_paidDate, m_amount, m_remark, m_email, m_salutation;
  int m_paymentMethod = 0;
  bool m_cancelled = false;

 signals:
  // The delete button: the document is to be deleted once the dialog has closed.
  void deleteAsked();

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
  void Stored() { m_changed = true; }

  const DocumentRecord& m_document;
  const int m_documentId;
  std::vector<std::vector<QWidget*>> m_rows;
  bool m_changed = false;
  bool m_pickerOpen = false;
  bool m_escaping = false;
  QLineEdit* m_paidDateEdit;
  QLineEdit* m_amountEdit;
  QComboBox* m_method;
  QLineEdit* m_remarkEdit;
  QLineEdit* m_emailEdit;
  QCheckBox* m_cancelledBox;
};

}  // namespace kalvo
