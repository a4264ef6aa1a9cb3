#include "app/ui/automation/RunNotDone.h"

#include <unistd.h>

#include <QApplication>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/config/ProfileList.h"
#include "core/dbase/DataTables.h"
#include "core/log/EventLog.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace kalvo {

std::string RunNotDoneText() {
  return "Kalvento läuft bereits in einem anderen Fenster: Der Auftrag dieses Aufrufs wurde nicht "
         "ausgeführt, es wurde nichts gespeichert! (Mit der Option -I1 läuft er neben dem Fenster.)";
}

void ReportRunNotDone() {
  RunPaths& paths = Paths();
  const WorkstationNotes notes = DetectWorkstation();
  ShowFailure(notes.adapterMissing);
  if (notes.addressList) ShowMessage(*notes.addressList);
  // The data folder the running window chose from the same start: its own log takes the entry.
  char buf[4096];
  const std::string start = ::getcwd(buf, sizeof buf) ? EnsureTrailingSlash(buf) : "./";
  paths.programFolder = EnsureTrailingSlash(QApplication::applicationDirPath().toStdString());
  std::string data = start;
  const std::string& home = Host::Current().homeFolder;
  if (!FileExists(start + "DocData") && !home.empty()) data = EnsureTrailingSlash(home) + "kalvo/";
  paths.logTableName = paths.workstationId + "d";
  bool logOpen = false;
  if (::chdir(data.c_str()) == 0 && FileExists(DataTablePath(paths.logTableName))) {
    paths.dataFolder = data;
    // The viewer shows the entries of its profile.
    FillProfileList(TellByMessageBox());
    const auto& profiles = Profiles().profilePaths;
    const int index = Options().profileIndex;
    if (index >= 0 && size_t(index) < profiles.size())
      paths.currentConfigPath = profiles[size_t(index)];
    logOpen = OpenLogTable(paths.logTableName, TellByMessageBox()) == 1;
  }
  // The unattended prompter writes it to standard error and, while the log is open, there.
  ShowMessage(RunNotDoneText());
  if (logOpen) {
    SyncEventLog();
    CloseLogTable();
  }
}

}  // namespace kalvo
