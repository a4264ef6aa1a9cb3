/*
 * Manages the program's printers by role: which printer name and settings file belong to a role,
 * what paper it takes, and what the user is told when a printer cannot be opened. At start the
 * names are completed from the default printer and stored, and only then are names and settings
 * copied into a LoadedPrinterSet. The arrays in that set and in the dialog values follow the order
 * of kPrinterRoles, not the role numbers. Names live in the run state, so a change made through
 * PrinterRoleName takes effect there at once.
 */
#include "printing/PrinterRoles.h"

#include <unistd.h>

#include <QPageSize>
#include <cstdio>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "printing/CurrentPrinter.h"
#include "printing/OcrFontInstall.h"
#include "printing/PrinterBackend.h"

namespace kalvo {
namespace {

// Turns a role number into its position in kPrinterRoles. The two differ, since the numbers skip
// from 5 to 7. An unknown role gets position 0, whereas FindPrinterRole returns nullptr for it.
size_t RoleIndex(int role) {
  for (size_t i = 0; i < kPrinterRoles.size(); ++i)
    if (kPrinterRoles[i].role == role) return i;
  return 0;
}

}  // namespace

const PrinterRole* FindPrinterRole(int role) {
  for (const PrinterRole& r : kPrinterRoles)
    if (r.role == role) return &r;
  return nullptr;
}

// Returns the live name itself, so assigning to the result changes the run state but stores
// nothing. A number without a case of its own, such as 6, reaches the first printer's name.
std::string& PrinterRoleName(int role) {
  RunState& s = State();
  switch (role) {
    case 2: return s.printer2Name;
    case 3: return s.printer3Name;
    case 4: return s.printer4Name;
    case 5: return s.printer5Name;
    case 7: return s.printer7Name;
    default: return s.printer1Name;
  }
}

// The parts are joined as they are, so the data folder has to end with its own separator.
std::string PrinterSettingsFilePath(const PrinterRole& role) {
  return Paths().dataFolder + Paths().workstationId + role.fileLetter;
}

bool PrinterRoleShown(const PrinterRole& role) {
  const bool pdfComponentOff = Options().usePdfComponent == 0;
  if (role.role == 4) return pdfComponentOff;
  if (role.role == 5) return pdfComponentOff && Config().KOPIEREDOKUMENTE != 0;
  return true;
}

// Roles 1, 4 and 5 are put on A4 whatever was set. Role 2 keeps A4 or A3 and replaces anything
// else by the slip type: "Letter" becomes A3 for type 2, otherwise A4. Other roles keep their
// paper.
void TakeRolePaper(int role, PrinterOptions& options) {
  QPageSize::PageSizeId sheet;
  if (role == 1 || role == 4 || role == 5) {
    sheet = QPageSize::A4;
  } else if (role == 2) {
    if (options.paperKey == "A4" || options.paperKey == "A3") return;
    sheet = Config().ERLAGSCHEINTYPE == 2 ? QPageSize::A3 : QPageSize::A4;
  } else {
    return;
  }
  SetPrinterPaper(options, QPageSize(sheet));
}

CPrinterSettings& LoadedPrinterSet::ForRole(int role) { return settings[RoleIndex(role)]; }

const CPrinterSettings& LoadedPrinterSet::ForRole(int role) const {
  return settings[RoleIndex(role)];
}

const std::string& LoadedPrinterSet::NameOf(int role) const { return names[RoleIndex(role)]; }

void LoadRoleSettings(std::array<CPrinterSettings, 6>& settings) {
  // Asked once for all six: each question is a conversation with the print service.
  const std::optional<PrinterSettingsBlocks> application = ApplicationPrinter();
  // Every role gets the application printer's settings first, so a role without a file still has
  // usable ones; the files are then loaded over them.
  for (CPrinterSettings& p : settings) p.CopyDefaultPrinter(application);
  for (size_t i = 0; i < kPrinterRoles.size(); ++i) {
    std::string path = PrinterSettingsFilePath(kPrinterRoles[i]);
    // A file that cannot be read leaves the role with the default printer's settings.
    if (FileExists(path)) static_cast<void>(settings[i].Load(path));
  }
}

// The order matters: names are trimmed so that blanks count as unset, the first printer is
// settled, the others inherit from it, and the settings are loaded last because that copies the
// names. With only role 3 set to "B" and a default printer "A", roles 1, 2 and 4 and the slip
// printer become "A" and role 3 stays "B".
std::vector<std::string> CheckConfiguredPrinters(LoadedPrinterSet& set) {
  std::vector<std::string> notices;
  // Passed to the storing calls, so whatever they report ends up among the notices in the order it
  // happened.
  const Tell told = [&notices](const std::string& text) { notices.push_back(text); };
  std::string& first = PrinterRoleName(1);
  std::string& slip = ServerConfig().A4ERLAGSCHEINDRUCKER;
  for (int role : {1, 2, 3, 4}) PrinterRoleName(role) = Trim(PrinterRoleName(role));
  slip = Trim(slip);

  if (first.empty()) {
    first = Printers().DefaultPrinterName();
    // A print service that is away has not said that there is no default printer.
    const std::string problem = first.empty() ? Printers().ServiceProblem() : std::string();
    if (!problem.empty())
      notices.push_back(problem);
    else if (first.empty())
      notices.push_back(
          "Sie haben keinen Standarddrucker definiert!\nDies kann zu Fehlern führen!");
    else
      StoreValueString(kValuePrinter1Name, first, told);
  }
  if (!first.empty()) {
    for (int role : {2, 3, 4}) {
      std::string& name = PrinterRoleName(role);
      if (!name.empty()) continue;
      name = first;
      // Roles 2, 3 and 4 must be in kPrinterRoles, as the result of the lookup is used without a
      // null check.
      StoreValueString(FindPrinterRole(role)->valueRecord, name, told);
    }
    if (slip.empty()) {
      slip = first;
      StoreValueString(kValueA4SlipPrinterName, slip, told);
    }
  }
  // The pagination reads the duplex switch the value table gave the profile.
  State().duplexPrinting = Stored().duplexPrinting;
  for (std::string& text : LoadPrinterSettings(set)) notices.push_back(std::move(text));
  return notices;
}

// Copies the names, so later changes to the run state do not show in the set until it is loaded
// again. The only notice it can return is a failed font installation.
std::vector<std::string> LoadPrinterSettings(LoadedPrinterSet& set) {
  for (size_t i = 0; i < kPrinterRoles.size(); ++i)
    set.names[i] = PrinterRoleName(kPrinterRoles[i].role);
  set.a4SlipPrinterName = ServerConfig().A4ERLAGSCHEINDRUCKER;
  LoadRoleSettings(set.settings);
  const FontInstallResult font = InstallCodeLineFont();
  if (font.failure.Ok()) return {};
  return {font.failure.Message()};
}

int ResetPrinterSettingsFiles() {
  int deleted = 0;
  for (const PrinterRole& role : kPrinterRoles) {
    std::string path = PrinterSettingsFilePath(role);
    // Counts files really deleted; a role that had no file makes unlink fail and is passed over.
    if (::unlink(path.c_str()) == 0) ++deleted;
  }
  return deleted;
}

// Puts no comma before the first token: "" and "A" give "A", "A" and "B" give "A,B". A token
// already in the set is added again.
std::string AppendInvoiceSetToken(const std::string& set, const std::string& token) {
  return set.empty() ? token : set + "," + token;
}

PrinterDialogValues CurrentPrinterDialogValues() {
  PrinterDialogValues v;
  for (size_t i = 0; i < kPrinterRoles.size(); ++i)
    v.names[i] = PrinterRoleName(kPrinterRoles[i].role);
  v.duplex = Stored().duplexPrinting;
  v.invoiceSet = Stored().invoiceSetTokens;
  return v;
}

// Expects the names in the order CurrentPrinterDialogValues delivers them.
void StorePrinterDialogValues(const PrinterDialogValues& values, const Tell& tell) {
  for (size_t i = 0; i < kPrinterRoles.size(); ++i) {
    PrinterRoleName(kPrinterRoles[i].role) = values.names[i];
    StoreValueString(kPrinterRoles[i].valueRecord, values.names[i], tell);
  }
  StoreValueInt(kValueDuplexPrinting, values.duplex, tell);
  Stored().duplexPrinting = values.duplex;
  // The pagination reads this copy, so without it a new duplex choice would not count until the
  // printers are checked again.
  State().duplexPrinting = values.duplex;
  StoreValueString(kValueInvoiceSetTokens, values.invoiceSet, tell);
  Stored().invoiceSetTokens = values.invoiceSet;
}

// Call it right after the failed opening, since ServiceProblem speaks of the last time the print
// service was asked. With the service away, role 3 without a name reads "Der 3.Drucker konnte
// nicht geöffnet werden!" followed by the problem.
std::string PrinterNotOpenedMessage(const std::string& name, int role) {
  char buf[768];
  // Choosing another printer does not help while the print service itself is away.
  if (const std::string problem = Printers().ServiceProblem(); !problem.empty()) {
    // A role without a printer is named by its number, as the printer dialog numbers them.
    const std::string printer =
        Trim(name).empty() ? std::to_string(role) + ".Drucker" : "Drucker '" + name + "'";
    return "Der " + printer + " konnte nicht geöffnet werden!\n" + problem;
  }
  if (Trim(name).empty())
    std::snprintf(buf, sizeof buf,
                  "Für den %d.Drucker ist kein Drucker eingestellt!\nBitte wählen Sie ihn unter "
                  "Datei->Druckereinstellungen aus.",
                  role);
  else
    std::snprintf(buf, sizeof buf,
                  "Der vorkonfigurierte Drucker '%s' konnte nicht geöffnet werden!\nBitte "
                  "selektieren Sie unter Datei->Druckereinstellungen Ihren %d.Drucker",
                  name.c_str(), role);
  return buf;
}

}  // namespace kalvo
