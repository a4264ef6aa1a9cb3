// The mail-job server mode in the main window: its settings read and timer 1 started at
// start-up, and the rounds over the job mailbox on its ticks, whose orders' documents go through
// the print command.
#include "app/ui/MailJobServer.h"

#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/OutputCommands.h"
#include "core/DataFolder.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ServerSettings.h"
#include "messaging/mailjob/ServerMail.h"
#include "messaging/mailjob/ServerReadiness.h"

namespace kalvo {
namespace {

// The print command prints the document itself, whatever way it would otherwise go out.
constexpr int kDispatchPrint = 1;

// The documents the orders bring go through the window's print command.
class WindowPrinter : public OrderPrinter {
 public:
  explicit WindowPrinter(CKentoDlg& dlg) : dlg_(dlg) {}
  void PrintDocument(int documentId) override {
    DocumentStoreDb().m_nSelectedDocId = documentId;
    DocumentStoreDb().m_nSelectedDispatch = kDispatchPrint;
    dlg_.OnCommand(kCmdPrintDocument);
  }

 private:
  CKentoDlg& dlg_;
};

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

void RunMailJobRound(CKentoDlg& dlg) {
  WindowPrinter printer(dlg);
  PollServerMailbox(printer);
}

}  // namespace kalvo
