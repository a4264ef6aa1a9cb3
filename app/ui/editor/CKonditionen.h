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

  // Control ids, each field in its frame with its label and unit; the ids are the object names.
  static constexpr int DiscountFrame = 1116, DiscountLabel = 1326, DiscountEdit = 1009, DiscountUnit = 1325;
  static constexpr int SkontoFrame = 1117, SkontoLabel = 1327, SkontoEdit = 1011, SkontoUnit = 1328;
  static constexpr int DunningStageCombo = 1339;  // over the skonto edit, manual dunning only
  static constexpr int TermFrame = 1119, TermLabel = 1329, TermEdit = 1010, TermUnit = 1330;
  static constexpr int PaymentFrame = 1118, PaymentLabel = 1331, PaymentCombo = 1013;
  static constexpr int VatIdFrame = 1091, VatIdLabel = 1332, VatIdEdit = 1024;
  static constexpr int ReferenceFrame = 1237, ReferenceLabel = 1333, ReferenceEdit = 1025;
  static constexpr int LastDocumentButton = 1399;  // "Letze gel. DokNr"
  static constexpr int ValidityFrame = 1103, ValidityLabel = 1334, ValidityEdit = 1028, ValidityUnit = 1335;
  static constexpr int DispatchCombo = 1023;
  static constexpr int ClerkFrame = 1336, ClerkLabel = 1242, ClerkEdit = 1026;
  static constexpr int RowLinesFrame = 1243, RowLinesLabel = 1337;
  static constexpr int RowLines1Radio = 1208, RowLines2Radio = 1209, RowLines3Radio = 1211;
  static constexpr int GrossFrame = 1120, GrossSpacer = 1369, GrossCheck = 1368;
  static constexpr int OkButton = 1, CancelButton = 2;

  std::string m_discount, m_skonto, m_paymentTerm, m_vatId, m_reference, m_validity, m_clerk;
  int m_paymentMethod = -1;
  int m_dispatchWay = -1;
  int m_itemRowLines = -1;  // radio index: lines per item row - 1
  int m_grossMode = 0;
  int m_dunningStage = 0;
  int m_documentType = 0;           // not bound: which fields apply
  std::string m_lastDocumentLabel;  // what LastDocumentButton puts into the reference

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
