#include "app/ProgramStart.h"

#include <unistd.h>

#include <ctime>

#include "app/automation/TemplateOkCopy.h"
#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileList.h"
#include "core/config/ProfileLoading.h"
#include "core/log/EventLog.h"
#include "core/log/SqlLog.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "documents/DocumentValues.h"
#include "documents/SideTextSweep.h"
#include "messaging/InUseMarker.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

std::string CurrentFolder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? EnsureTrailingSlash(buf) : std::string("./");
}

void SetDefaultPeriod() {
  StoredValues& v = Stored();
  if (v.displayPeriodFrom != 0 && v.displayPeriodTo != 0) return;
  int year = Clock::Now().year;
  v.displayPeriodFrom = year * 10000 + 101;
  v.displayPeriodTo = year * 10000 + 1231;
  StoreValueString(kValueDisplayPeriodFrom, std::to_string(v.displayPeriodFrom),
                   TellByMessageBox());
  StoreValueString(kValueDisplayPeriodTo, std::to_string(v.displayPeriodTo), TellByMessageBox());
}

}  // namespace

bool StartDataFolder(const std::string& programFolder, long long updaterSize,
                     AutomationRecord& automation) {
  RunPaths& paths = Paths();
  const ProgramOptions& o = Options();
  const WorkstationNotes notes = DetectWorkstation();
  ShowFailure(notes.adapterMissing);
  if (notes.addressList) ShowMessage(*notes.addressList);
  paths.programFolder = programFolder;
  std::string start = CurrentFolder();
  paths.dataFolder =
      ChooseDataFolder(start, Host::Current().homeFolder, paths.programFolder + "StartDat/");
  const std::string& data = paths.dataFolder;
  if (data.empty()) {  // refused, and said why
    NoteRunOutcome(automation, RunOutcome::StoreNotWritten);
    Net().networkRole = 0;
    return false;
  }

  int writeError = 0;
  if (!WriteTest(data, Net().ownHostName.empty() ? "kalvo" : Net().ownHostName, &writeError)) {
    SystemMessageBox(WriteTestFailedMessage(data, writeError));
    NoteRunOutcome(automation, RunOutcome::StoreNotWritten);
    Net().networkRole = 0;
    return false;
  }
  PickUpUpdateFiles(data);
  paths.configLockPath = data + "kalvo.GL";
  paths.inUseMarkerPath = data + "kalvo.NET";

  // Names the table after the workstation; "Programm wurde gestartet".
  StartEventLog(TellByMessageBox());
  // What killed runs left half written beside the data and the template.
  const std::time_t now = std::time(nullptr);
  for (const std::string& name : SweepWriteTestLeftovers(data, now))
    LogToEventLog(0, "Datei eines abgebrochenen Schreibtests entfernt: " + name);
  if (!o.autoDocumentTemplatePath.empty())
    for (const std::string& name : SweepStagedOkCopies(o.autoDocumentTemplatePath, now))
      LogToEventLog(0, "Halb geschriebene Rückmeldedatei entfernt: " + name);

  paths.updateFolder = data + "Update/";
  // An updater that cannot be replaced stays in Update/ for the next start.
  static_cast<void>(ReplaceUpdater(paths.updateFolder, paths.programFolder, updaterSize));
  paths.sqlLogPath = data + "QZSQLLOG" + Net().ownHostName + ".TXT";
  paths.docDataFolder = data + "DocData/";
  paths.sqlQueryFolder = data + "Sql/";
  paths.templateFolder = data + "Vorlagen/";
  paths.encryptedCopyFolder = data + "Data/";
  paths.serverClientsFolder = data + "Server/Kunden/";
  ShowMessages(CreateWorkingFolders(data));
  // No copy before the window is painted: HTML mail starts the one beside the program.
  paths.postieProgramPath = FindPostie(data, paths.programFolder);
  return true;
}

bool StartProfile(AutomationRecord& automation, EditedDocument& document) {
  FillProfileList(TellByMessageBox());
  if (!LoadStartupProfile(TellByMessageBox())) {
    NoteRunOutcome(automation, RunOutcome::ConfigurationUnusable);
    return false;
  }
  // The editor's document starts with the lines per item row the profile's value table holds.
  document.Conditions().itemRowLines = DocValues().itemRowLines;
  // The profile names the store: a text a killed save left staged can now be placed or removed.
  SweepStagedSideTextsAtStart();
  if (Config().KALVOSQLLOGFILE) WriteSqlLog("#---Kalvento Programmstart---", 0, 1);
  SetDefaultPeriod();
  return true;
}

void TakeProfileClerk(EditedDocument& document) {
  document.Conditions().clerk = Config().DOCBEARBEITER;
}

void TakeProfileDispatchWay(EditedDocument& document) {
  // A document without a dispatch way would record its output as "not output" and be printed
  // again by every batch: it starts with the profile's way, or the first when none is stored.
  constexpr int kDispatchWayCount = 9;
  const int way = Stored().defaultDispatchWay;
  document.Conditions().dispatchWay = way >= 0 && way < kDispatchWayCount ? way : 0;
}

}  // namespace kalvo
