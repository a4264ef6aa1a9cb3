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
  if (c.monthNamesShort[0].find("Jän") != std::string::npos)
    c.monthNamesShort[0] = ReplaceAll(c.monthNamesShort[0], "Jän.", "Jan.");
  if (c.monthNamesLong[0].find("Jänner") != std::string::npos)
    c.monthNamesLong[0] = ReplaceAll(c.monthNamesLong[0], "Jänner", "Januar");
}

// The value table belongs to the profile's place in the list; the path must be that entry
// exactly ("a.cfg" is not "a.cfg2"). The last match wins.
void ChooseValueTableName(const std::string& path) {
  const auto& paths = Profiles().profilePaths;
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] == path) Paths().valueTableName = Paths().workstationId + LongToText(long(i + 1));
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
  if (c.PDFVERZEICHNIS.empty()) c.PDFVERZEICHNIS = Paths().dataFolder + "autopdf/";
  AdjustJanuary();

  Paths().currentConfigPath = path;
  LogToEventLog(0, "Lese Konfigurationsdatei: " + path);
  if (State().serverClientNumber != 0) return 1;

  ChooseValueTableName(path);
  // A table that cannot be opened has been said and ends the program; the values keep their
  // defaults where a test holds the end back.
  static_cast<void>(RunValueTableLoader(tell));
  UpdateMainWindowTitle();
  return 1;
}

std::string MainWindowTitle() {
  const auto& names = Profiles().profileNames;
  int index = Options().profileIndex;
  std::string name = (index >= 0 && size_t(index) < names.size()) ? names[size_t(index)] : "";
  return std::string("Kalvento") +
         (Options().mailJobServerMode ? " Serverversion: " : " Version: ") + kProgramVersion +
         "; Profil: " + name;
}

void UpdateMainWindowTitle() { SendMainWindowTitle(MainWindowTitle()); }

}  // namespace kalvo
