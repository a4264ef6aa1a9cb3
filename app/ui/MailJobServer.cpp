// The mail-job server mode in the main window: its settings read and timer 1 started at
// start-up (each tick of timer 1 is a round over the job mailbox), and the print command for
// the documents the orders bring.
#include "app/ui/MailJobServer.h"

#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/OutputCommands.h"
#include "core/DataFolder.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ServerSettings.h"
#include "messaging/mailjob/ServerMail.h"
#include "messaging/mailjob/ServerReadiness.h"
#include "output/OutputState.h"

namespace kalvo {
namespace {

// The print command prints the document itself, whatever way it would otherwise go out.
constexpr int kDispatchPrint = 1;

}  // namespace

void StartMailJobServer(CKentoDlg& dlg) {
  const RunPaths& paths = Paths();
  PrepareServerFolder(paths.ServerFolder, paths.ProgramFolder);
  ReadServerConfig();
  // Said once: an incomplete set-up would otherwise fail anew on every tick.
  const ServerReadiness ready = CheckServerReadiness(ServerPostiePath());
  if (!ready.message.empty()) ShowMessage(ready.message);
  if (ready.canPoll) dlg.StartTimer1(kMailJobPollMs);
}

void RegisterMailJobServer() {
  MailJobHooks().printDocument = [](int documentId) {
    if (!MainDialog) return;
    DocumentStoreDb().m_nSelectedDocId = documentId;
    SelectedDispatch() = kDispatchPrint;
    MainDialog->OnCommand(kCmdPrintDocument);
  };
}

}  // namespace kalvo
