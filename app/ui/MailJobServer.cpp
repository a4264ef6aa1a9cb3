// The mail-job server mode in the main window: its settings read and timer 1 started at
// start-up, and the rounds over the job mailbox on its ticks, whose orders' documents go through
// the print command.
#include "app/ui/MailJobServer.h"

#include "core/CommandIds.h"
#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Outcome.h"
#include "core/config/ServerSettings.h"
#include "messaging/mailjob/ServerMail.h"
#include "messaging/mailjob/ServerReadiness.h"

#include <sys/stat.h>

namespace kalvo {
namespace {

// The print command prints the document itself, whatever way it would otherwise go out.
constexpr int kDispatchPrint = 1;

// The documents the orders bring go through the window's print command; the round's notes are
// shown as they come.
class WindowPrinter : public OrderPrinter {
 public:
  explicit WindowPrinter(MailJobHost& host) : m_host(host) {}
  void PrintDocument(int documentId) override {
    m_host.SelectDocument(documentId);
    m_host.SetSelectedDispatch(kDispatchPrint);
    m_host.RunCommand(cmd::PrintDocument);
  }
  void Tell(const std::string& text) override { ShowMessage(text); }

 private:
  MailJobHost& m_host;
};

}  // namespace

void PlaceMailJobServerFiles() {
  RunPaths& paths = Paths();
  paths.ServerFolder = paths.DataFolder + "Server/";
  for (const std::string& folder : {paths.ServerFolder, paths.ServerClientsFolder}) {
    if (FileExists(folder)) continue;
    if (::mkdir(folder.c_str(), 0755) != 0) {
      const std::string text = "Fehler:Das Verzeichnis '" + folder + "' kann nicht ertellt werden!";
      LogToEventLog(0, text);
      ShowMessage(text);
    }
  }
  PrepareServerFolder(paths.ServerFolder, paths.ProgramFolder);
}

void MailJobServer::Start() {
  ReadServerConfig();
  // Said once: an incomplete set-up would otherwise fail anew on every tick.
  const ServerReadiness ready = CheckServerReadiness(ServerPostiePath());
  if (!ready.message.empty()) ShowMessage(ready.message);
  if (ready.canPoll) m_host.StartTimer1(kMailJobPollMs);
}

void MailJobServer::RunRound() {
  WindowPrinter printer(m_host);
  ShowFailure(PollServerMailbox(printer));
}

}  // namespace kalvo
