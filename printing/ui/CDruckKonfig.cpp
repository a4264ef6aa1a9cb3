/*
 * Lets the user pick a printer per role, open the margins dialogs, compose the invoice set and
 * reset the printer settings. The constructor only places and connects the controls; exec() loads
 * the current values through OnInitDialog before the dialog is shown. Names, duplex and invoice
 * set travel between m_values and the controls in DoDataExchange and are stored by OnOK, while a
 * printer's own settings are saved as soon as they are selected, so cancelling does not take those
 * back.
 */
#include "printing/ui/CDruckKonfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/config/ConfigLock.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"
#include "printing/ui/CRaender.h"

namespace kalvo {
namespace {

constexpr int kReloadPrinterSettings = 40102;

// One row per margins button; kind is what a click hands to OnMargins.
struct MarginsButton {
  int id;
  const char* caption;
  MarginsKind kind;
};
constexpr MarginsButton kMarginsButtons[] = {
    {1318, "Rändereinstellungen für Format A4", MarginsKind::A4Documents},
    {1319, "Rändereinstellungen für Format A3", MarginsKind::A3Forms},
    {1320, "Rändereinstellungen für Etiketten", MarginsKind::AddressLabels},
};

QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

CDruckKonfig::CDruckKonfig(QWidget* parent, bool multiUser)
    : QDialog(parent), m_multiUser(multiUser) {
  setObjectName("136");
  setWindowTitle("Druckereinstellungen");
  setFont(DialogFont());
  setFixedSize(DluSize(440, 250));

  int y = 7;
  // Index i means the same role in kPrinterRoles, m_printers, m_values.names and the control
  // arrays, so their order must stay in step.
  for (size_t i = 0; i < kPrinterRoles.size(); ++i) {
    const PrinterRole& role = kPrinterRoles[i];
    auto* group = PlaceControl<QGroupBox>(this, role.group, 7, y, 250, 32);
    group->setTitle(U(role.caption));
    m_nameEdits[i] = PlaceControl<QLineEdit>(this, role.nameEdit, 14, y + 13, 180, 12);
    m_nameEdits[i]->setReadOnly(true);
    auto* select = PlaceControl<QPushButton>(this, role.selectButton, 200, y + 12, 50, 14);
    select->setText(U("Auswählen..."));
    connect(select, &QPushButton::clicked, this, [this, i] { OnSelectPrinter(i); });
    m_roleGroups[i] = group;
    m_selectButtons[i] = select;
    // The group is 32 units high, which leaves a gap of 3 to the next one.
    y += 35;
  }
  m_duplex = PlaceControl<QCheckBox>(this, 1061, 14, y + 2, 120, 10);
  m_duplex->setText("Duplex verwenden");

  int my = 7;
  for (const MarginsButton& b : kMarginsButtons) {
    auto* button = PlaceControl<QPushButton>(this, b.id, 265, my, 168, 14);
    button->setText(U(b.caption));
    MarginsKind kind = b.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] { OnMargins(kind); });
    my += 17;
  }

  // The invoice-set column is wider than its template: its longest caption must fit.
  auto* set = PlaceControl<QGroupBox>(this, 0, 265, 62, 168, 150);
  set->setTitle("Definiere einen Rechnungssatz");
  int by = 74;
  for (const InvoiceSetButton& b : kInvoiceSetButtons) {
    auto* button = PlaceControl<QPushButton>(this, b.id, 272, by, 154, 13);
    button->setText(U(b.caption));
    // Copied into a string that the click handler keeps, since the handler runs long after this
    // loop.
    std::string token = b.token;
    connect(button, &QPushButton::clicked, this, [this, token] { OnInvoiceSetButton(token); });
    // The letter service's token is not offered.
    if (b.id == 1252) button->hide();
    by += 15;
  }
  m_invoiceSet = PlaceControl<QLineEdit>(this, 1253, 272, by + 2, 154, 12);

  auto* reset = PlaceControl<QPushButton>(this, 1405, 7, 229, 160, 14);
  reset->setText(U("Zurücksetzen der Druckereinstellungen"));
  connect(reset, &QPushButton::clicked, this, &CDruckKonfig::OnResetPrinterSettings);
  auto* ok = PlaceControl<QPushButton>(this, 1, 329, 229, 50, 14);
  ok->setText("Speichern");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 383, 229, 50, 14);
  cancel->setText("Abbrechen");
  connect(ok, &QPushButton::clicked, this, &CDruckKonfig::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  TieLabelsToFields(this);
}

// Runs at each exec(), so edits left from a cancelled round are replaced by the current values.
void CDruckKonfig::OnInitDialog() {
  m_values = CurrentPrinterDialogValues();
  LoadRoleSettings(m_printers);
  for (size_t i = 0; i < kPrinterRoles.size(); ++i) {
    // Edit and button are placed on the dialog, not in the group, so each has to be hidden on its
    // own. The positions are fixed: a hidden role leaves its space empty.
    bool shown = PrinterRoleShown(kPrinterRoles[i]);
    m_roleGroups[i]->setVisible(shown);
    m_nameEdits[i]->setVisible(shown);
    m_selectButtons[i]->setVisible(shown);
  }
  DoDataExchange(false);
}

// Returns 1 for saved and 2 for everything else, the same numbers the two buttons carry as ids.
int CDruckKonfig::exec() {
  OnInitDialog();
  return QDialog::exec() == QDialog::Accepted ? 1 : 2;
}

// True reads the controls into m_values, false fills the controls from it. The names of hidden
// roles make the trip too, so saving keeps them.
void CDruckKonfig::DoDataExchange(bool fromControls) {
  if (fromControls) {
    for (size_t i = 0; i < m_nameEdits.size(); ++i)
      m_values.names[i] = m_nameEdits[i]->text().toStdString();
    m_values.duplex = m_duplex->isChecked() ? 1 : 0;
    m_values.invoiceSet = m_invoiceSet->text().toStdString();
    return;
  }
  for (size_t i = 0; i < m_nameEdits.size(); ++i)
    m_nameEdits[i]->setText(QString::fromStdString(m_values.names[i]));
  // Any value but 0 ticks the box, and reading it back gives 1: a stored 2 becomes 1 on saving.
  m_duplex->setChecked(m_values.duplex != 0);
  m_invoiceSet->setText(QString::fromStdString(m_values.invoiceSet));
}

void CDruckKonfig::OnSelectPrinter(size_t roleIndex) {
  CPrinterSettings& printer = m_printers[roleIndex];
  m_nameEdits[roleIndex]->setText(QString::fromStdString(printer.PrinterSetup(this)));
  // A printer that defaults to another sheet must not carry it into a role that prints A4.
  PrinterSettingsBlocks blocks = printer.Blocks();
  if (blocks.options) {
    TakeRolePaper(kPrinterRoles[roleIndex].role, *blocks.options);
    // The paper was changed in the local blocks, so they must go back into the printer before
    // Save.
    printer.SetBlocks(std::move(blocks));
  }
  // Saved at once, chosen or not; a file that cannot be written leaves the settings for now.
  static_cast<void>(printer.Save(PrinterSettingsFilePath(kPrinterRoles[roleIndex])));
}

// Works on the field's present text, so what the user typed there is kept; nothing is stored
// before OnOK.
void CDruckKonfig::OnInvoiceSetButton(const std::string& token) {
  m_invoiceSet->setText(
      QString::fromStdString(AppendInvoiceSetToken(m_invoiceSet->text().toStdString(), token)));
}

void CDruckKonfig::OnMargins(MarginsKind kind) { RunMarginsDialog(this, kind, m_multiUser); }

void CDruckKonfig::OnResetPrinterSettings() {
  // With a result of 0 the dialog stays open and no restart is asked for.
  if (ResetPrinterSettingsFiles() == 0) return;
  ShowMessage(
      "Die lokalen Druckereinstellungen wurden zurückgesetzt.\n\nBitte starten Sie "
      "Kalvento neu!");
  if (m_multiUser) CloseConfigLockFile();
  // exec() returns 2 here as after a cancel, so this flag is what marks a reset. Leaving by
  // reject() bypasses OnOK, which would store the values loaded before the reset.
  m_resetDone = true;
  reject();
}

void CDruckKonfig::OnOK() {
  ChangeToDataFolder();
  // The controls must be read before storing, and the reload command is posted only after that, so
  // that it finds the new values.
  DoDataExchange(true);
  StorePrinterDialogValues(m_values, TellByMessageBox());
  PostMainCommand(kReloadPrinterSettings);
  ChangeToDataFolder();
  accept();
}

}  // namespace kalvo
