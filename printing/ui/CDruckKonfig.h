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
  bool ResetDone() const { return m_resetDone; }

 private:
  bool m_multiUser;
  bool m_resetDone = false;
  std::array<QLineEdit*, 6> m_nameEdits{};
  std::array<QWidget*, 6> m_roleGroups{};
  std::array<QWidget*, 6> m_selectButtons{};
  QCheckBox* m_duplex = nullptr;
  QLineEdit* m_invoiceSet = nullptr;
};

}  // namespace kalvo
