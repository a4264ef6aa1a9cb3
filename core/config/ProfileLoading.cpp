#include "core/config/ProfileLoading.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigRanges.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileHooks.h"
#include "core/config/ProfileList.h"
#include "core/config/TextFileLines.h"

namespace kalvo {
namespace {

// Only Austria says "Jänner".
void AdjustJanuary() {
  ConfigValues& c = Config();
  if (c.EIGENERLAENDERCODE == 43) return;
  if (c.MonthNamesShort[0].find("Jän") != std::string::npos)
    c.MonthNamesShort[0] = ReplaceAll(c.MonthNamesShort[0], "Jän.", "Jan.");
  if (c.MonthNamesLong[0].find("Jänner") != std::string::npos)
    c.MonthNamesLong[0] = ReplaceAll(c.MonthNamesLong[0], "Jänner", "Januar");
}

// The value table belongs to the profile's place in the list; the path must be that entry
// exactly ("a.cfg" is not "a.cfg2"). The last match wins.
void ChooseValueTableName(const std::string& path) {
  const auto& paths = Profiles().ProfilePaths;
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] == path) Paths().ValueTableName = Paths().WorkstationId + LongToText(long(i + 1));
}

// A profile that exists and gives no setting leaves the run with nothing to go by: it is named
// (a missing one, and one that is no text file, the reader has shown already).
void ReportUnusableProfile(const std::string& path, const std::string& refusal, const Tell& tell) {
  if (!FileExists(path)) return;
  const bool unreadable = refusal == CannotOpenFileMessage(path);
  const std::string text =
      refusal.empty() ? "Die Konfigurationsdatei '" + path + "' enthält keine Einstellungen!"
                      : refusal;
  LogToEventLog(0, text);
  if (refusal.empty() || unreadable) tell(text);
}

}  // namespace

int LoadConfiguration(const std::string& path, const Tell& tell) {
  SetDefaultSettings();
  ChangeToDataFolder();
  std::string refusal;
  if (ReadConfigFile(path, tell, &refusal) == 0) {
    ReportUnusableProfile(path, refusal, tell);
    return 0;
  }
  for (const std::string& message : EnforceConfigRanges(path)) {
    LogToEventLog(0, message);
    tell(message);
  }

  ConfigValues& c = Config();
  if (c.PDFVERZEICHNIS.empty()) c.PDFVERZEICHNIS = Paths().DataFolder + "autopdf/";
  AdjustJanuary();

  Paths().CurrentConfigPath = path;
  LogToEventLog(0, "Lese Konfigurationsdatei: " + path);
  if (State().ServerClientNumber != 0) return 1;

  ChooseValueTableName(path);
  // A table that cannot be opened has been said and ends the program; the values keep their
  // defaults where a test holds the end back.
  static_cast<void>(RunValueTableLoader(tell));
  UpdateMainWindowTitle();
  return 1;
}

std::string MainWindowTitle() {
  const auto& names = Profiles().ProfileNames;
  int index = Options().ProfileIndex;
  std::string name = (index >= 0 && size_t(index) < names.size()) ? names[size_t(index)] : "";
  return std::string("Kalvento") + (Options().MailJobServerMode ? " Serverversion: " : " Version: ") +
         kProgramVersion + "; Profil: " + name;
}

void UpdateMainWindowTitle() { SendMainWindowTitle(MainWindowTitle()); }

}  // namespace kalvo
