#pragma once
// The six printers of fixed roles, their names (per profile, in the value table) and their
// settings files (per workstation, in the data folder), and the main window's loaded copy of
// them that output picks a role's printer from.
#include <array>
#include <string>
#include <vector>

#include "core/Tell.h"
#include "printing/CPrinterSettings.h"

namespace kalvo {

struct PrinterRole {
  int role;             // 1 to 5 and 7; there is no role 6
  const char* caption;  // group caption in the printer dialog
  int valueRecord;      // where the value table keeps the name
  char fileLetter;      // the settings file is WorkstationId + this letter
  int selectButton;
  int nameEdit;
  int group;  // 0 where the dialog names no group
};

inline constexpr std::array<PrinterRole, 6> kPrinterRoles = {{
    {1, "Drucker 1 für Standarddokumente (Format A4)", 6, 'Z', 1058, 1062, 0},
    {2, "Drucker 2 für Formulare (z.B. mit Zahlschein) Format A3 oder A4", 7, 'Y', 1059, 1064, 0},
    {3, "Drucker 3 Ettiketten Formular (beliebiges Format)", 8, 'X', 1060, 1065, 0},
    {4, "Drucker 4 für E-Mail mit PDF-Anhang (Format A4)", 9, 'W', 1063, 1066, 1351},
    {5, "Drucker 5 für PDF-Dokumentenkopie (Format A4)", 18, 'U', 1068, 1067, 1313},
    {7, "Drucker 7 für Faxausgabe", 19, 'T', 1070, 1069, 0},
}};

// The message when the role's printer cannot be opened; a role without any printer set says
// so and where one is chosen.
std::string PrinterNotOpenedMessage(const std::string& name, int role);

// nullptr for a number that is no role.
const PrinterRole* FindPrinterRole(int role);
// The running name of the role (State().PrinterNName).
std::string& PrinterRoleName(int role);
// WorkstationId + letter, in the data folder (the current folder while none is set).
std::string PrinterSettingsFilePath(const PrinterRole& role);
// Whether the printer dialog shows the role: the PDF printers only when the PDF component is
// switched off, the copy printer only when documents are copied too.
bool PrinterRoleShown(const PrinterRole& role);

// The sheet a role prints on, set into its options: A4 for the standard, e-mail and copy
// printers whatever the printer defaults to; A3 or A4 for the form printer (another sheet there
// becomes the one of the payment-slip type); the label and fax printers keep what they are set to.
void TakeRolePaper(int role, PrinterOptions& options);

// The main window's printers: settings and names of the six roles and the name of the A4
// payment-slip printer of the mail-job server mode. A fresh set holds no names and the
// application's printer for every role until it is loaded.
struct LoadedPrinterSet {
  std::array<CPrinterSettings, 6> settings;  // in the order of kPrinterRoles
  std::array<std::string, 6> names;
  std::string a4SlipPrinterName;
  CPrinterSettings& ForRole(int role);
  const CPrinterSettings& ForRole(int role) const;
  const std::string& NameOf(int role) const;
};

// The settings of every role start as the application's printer and are loaded from the
// role's file when it exists.
void LoadRoleSettings(std::array<CPrinterSettings, 6>& settings);

// After a profile load: names trimmed, empty names filled from the system default printer and
// printer 1 (and stored), then LoadPrinterSettings into set. What the user is told, in order
// (no default printer or what the value table's open found, then LoadPrinterSettings's), for the
// caller to show.
[[nodiscard]] std::vector<std::string> CheckConfiguredPrinters(LoadedPrinterSet& set);
// Names copied into set, its settings loaded, the code-line font installed when it is not yet;
// the font's failure to install for the caller to show.
[[nodiscard]] std::vector<std::string> LoadPrinterSettings(LoadedPrinterSet& set);

// Deletes the workstation's settings files of the six roles; how many were deleted.
int ResetPrinterSettingsFiles();

// The invoice-set tokens of the printer dialog's buttons, and how one is added to the set.
struct InvoiceSetButton {
  int id;
  const char* caption;
  const char* token;
};
inline constexpr std::array<InvoiceSetButton, 7> kInvoiceSetButtons = {{
    {1246, "Autodruck (druckt autom. nach Dokumenttyp)", "AUTODRUCK:1"},
    {1247, "Druck ohne Zahlschein", "DRUCK-ERLAG:1"},
    {1248, "Druck mit Zahlschein", "DRUCK+ERLAG:1"},
    {1249, "Zahlscheindruck", "ERLAGSCHEIN:1"},
    {1250, "PDF-Speichern", "PDFSPEICHERN:1"},
    {1251, "PDF an E-Mail Adresse versenden", "PDF+EMAIL:1"},
    {1252, "Drucke über Online-Dienstleister - Posvarra", "POSVARRA:1"},
}};
std::string AppendInvoiceSetToken(const std::string& set, const std::string& token);

// What "Speichern" of the printer dialog keeps: the six names (in role order), the duplex
// switch and the invoice set, stored in the value table and made current.
struct PrinterDialogValues {
  std::array<std::string, 6> names;
  int duplex = 0;
  std::string invoiceSet;
};
PrinterDialogValues CurrentPrinterDialogValues();
// What the value table's open finds is told through the hook.
void StorePrinterDialogValues(const PrinterDialogValues& values, const Tell& tell);

}  // namespace kalvo
