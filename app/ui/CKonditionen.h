#pragma once
// Dialog 199 "Konditionen & Optionen": the conditions of the document in the editor. The caller
// fills the fields, runs the dialog and takes the fields back after OK.
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QCheckBox;

namespace kalvo {

class CKonditionen : public QDialog {
  Q_OBJECT
 public:
  explicit CKonditionen(QWidget* parent = nullptr);

  std::string m_strDiscount, m_strSkonto, m_strPaymentTerm, m_strVatId, m_strReference,
      m_strValidity, m_strClerk;
  int m_nPaymentMethod = -1;
  int m_nDispatchWay = -1;
  int m_nItemRowLines = -1;  // radio index: lines per item row - 1
  int m_bGrossMode = 0;
  int m_nDunningStage = 0;
  int m_nDocumentType = 0;           // not bound: which fields apply
  std::string m_strLastDocumentLabel;  // what button 1399 puts into the reference

  QWidget* Control(int id) const;
  void UpdateData(bool fromControls);
  bool OnInitDialog();
  void OnGrossModeClicked();
  void OnLastDocumentNumber();
  int exec() override;

 protected:
  void accept() override;
};

}  // namespace kalvo
