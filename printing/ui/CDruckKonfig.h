#pragma once
// "Druckereinstellungen": the printers of the six roles, the margins of the print formats,
// the invoice set and the duplex switch.
#include <QDialog>
#include <array>
#include <string>

#include "printing/Margins.h"
#include "printing/PrinterRoles.h"

class QCheckBox;
class QLineEdit;

namespace kalvo {

class CDruckKonfig : public QDialog {
  Q_OBJECT
 public:
  explicit CDruckKonfig(QWidget* parent = nullptr, bool multiUser = false);

  std::array<CPrinterSettings, 6> m_printers;  // in the order of kPrinterRoles
  PrinterDialogValues m_values;

  void OnInitDialog();
  void OnSelectPrinter(size_t roleIndex);
  void OnInvoiceSetButton(const std::string& token);
  void OnMargins(MarginsKind kind);
  void OnResetPrinterSettings();
  void OnOK();
  void DoDataExchange(bool fromControls);
  int exec() override;

  // The reset deleted the workstation's settings: the program is to close without asking.
  bool ResetDone() const { return resetDone_; }

 private:
  bool multiUser_;
  bool resetDone_ = false;
  std::array<QLineEdit*, 6> nameEdits_{};
  std::array<QWidget*, 6> roleGroups_{};
  std::array<QWidget*, 6> selectButtons_{};
  QCheckBox* duplex_ = nullptr;
  QLineEdit* invoiceSet_ = nullptr;
};

}  // namespace kalvo
