// The mail-job server mode in the main window: its settings read and timer 1 started at
// start-up; on its ticks the rounds over the job mailbox, on a thread of their own, whose orders'
// documents go through the window's print command.
#include "app/ui/mail/MailJobServer.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>

#include "app/ui/controls/WindowCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/CommandIds.h"
#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Outcome.h"
#include "core/config/ProfileList.h"
#include "core/config/ServerSettings.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"
#include "messaging/mailjob/ServerReadiness.h"

namespace kalvo {

// What the round hands to the window's thread, one call at a time, and waits for.
struct MailJobServer::Calls {
  std::mutex mutex;
  std::condition_variable done;
  bool stopped = false;

  // Runs fn on the window's thread; false when the server ended before it ran to its end.
  static bool OnWindow(const std::shared_ptr<Calls>& self, std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    auto finished = std::make_shared<bool>(false);
    {
      std::lock_guard lock(self->mutex);
      if (self->stopped || !app) return false;
    }
    QMetaObject::invokeMethod(
        app,
        [self, fn = std::move(fn), finished] {
          {
            std::lock_guard lock(self->mutex);
            if (self->stopped) return;
          }
          fn();
          {
            std::lock_guard lock(self->mutex);
            *finished = true;
          }
          self->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(self->mutex);
    self->done.wait(lock, [&] { return *finished || self->stopped; });
    return *finished;
  }
  bool Stopped() {
    std::lock_guard lock(mutex);
    return stopped;
  }
};

namespace {

// The print command prints the document itself, whatever way it would otherwise go out.
constexpr int kDispatchPrint = 1;
// How long a job already fetched gets to finish when the program ends.
constexpr auto kJobGrace = std::chrono::seconds(3);

// The documents the orders bring go through the window's print command, with the account's
// profile the window loads; the round's notes are said as they come.
class WindowPrinter : public OrderPrinter {
 public:
  WindowPrinter(const WindowCommands& commands, OverviewPart& overview,
                std::shared_ptr<MailJobServer::Calls> calls)
      : m_commands(commands), m_overview(overview), m_calls(std::move(calls)) {}
  void PrintDocument(int documentId) override {
    // The window, not this printer, which the round may have left when the call ends.
    const WindowCommands* commands = &m_commands;
    OverviewPart* overview = &m_overview;
    const bool printed = MailJobServer::Calls::OnWindow(m_calls, [commands, overview, documentId] {
      overview->SelectDocument(documentId);
      overview->SetSelectedDispatch(kDispatchPrint);
      commands->RunCommand(cmd::PrintDocument);
    });
    if (!printed)
      LogToEventLog(0, "Das Dokument mit der ID " + std::to_string(documentId) +
                           " ist gespeichert, wurde aber nicht gedruckt: das Programm endet.");
  }
  bool LoadProfile(int account) override {
    // Shared: a stop from within the call leaves the round no longer waiting for it.
    auto loaded = std::make_shared<bool>(false);
    if (MailJobServer::Calls::OnWindow(m_calls, [loaded, account] {
          *loaded = LoadAccountProfile(account, TellByMessageBox()) != 0;
        }))
      return *loaded;
    // The window waits for the round's end now and reads no profile: the fetched job is stored.
    return m_calls->Stopped() && OrderPrinter::LoadProfile(account);
  }
  void Tell(const std::string& text) override { ShowMessage(text); }

 private:
  const WindowCommands& m_commands;
  OverviewPart& m_overview;
  std::shared_ptr<MailJobServer::Calls> m_calls;
};

}  // namespace

void PlaceMailJobServerFiles() {
  RunPaths& paths = Paths();
  paths.serverFolder = paths.dataFolder + "Server/";
  for (const std::string& folder : {paths.serverFolder, paths.serverClientsFolder}) {
    if (FileExists(folder)) continue;
    if (::mkdir(folder.c_str(), 0755) != 0) {
      const std::string text = "Fehler:Das Verzeichnis '" + folder + "' kann nicht ertellt werden!";
      LogToEventLog(0, text);
      ShowMessage(text);
    }
  }
  PrepareServerFolder(paths.serverFolder, paths.programFolder);
}

MailJobServer::MailJobServer(const WindowCommands& commands, OverviewPart& overview)
    : m_commands(commands), m_overview(overview), m_calls(std::make_shared<Calls>()) {}

MailJobServer::~MailJobServer() { Stop(); }

void MailJobServer::Start() {
  // A missing settings file has been reported; the readiness check below names what is lacking.
  static_cast<void>(ReadServerConfig(TellByMessageBox()));
  // Said once: an incomplete set-up would otherwise fail anew on every tick.
  const ServerReadiness ready = CheckServerReadiness(ServerPostiePath());
  if (!ready.message.empty()) ShowMessage(ready.message);
  if (ready.canPoll) emit pollingWanted(kMailJobPollMs);
}

void MailJobServer::RunRound() {
  // What the round has logged is written here, on the event log's thread.
  if (IsLogTableOpen()) DrainLogQueue();
  std::lock_guard lock(m_mutex);
  if (m_stop.Requested() || m_roundRunning) return;
  m_roundWanted = true;
  if (!m_thread.joinable()) m_thread = std::thread([this] { Work(); });
  m_wake.notify_all();
}

void MailJobServer::Work() {
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_roundWanted || m_stop.Requested(); });
      if (m_stop.Requested()) return;
      m_roundWanted = false;
      m_roundRunning = true;
    }
    WindowPrinter printer(m_commands, m_overview, m_calls);
    const Outcome ended = PollServerMailbox(printer, m_stop);
    if (!m_stop.Requested()) ShowFailure(ended);
    {
      std::lock_guard lock(m_mutex);
      m_roundRunning = false;
    }
    m_wake.notify_all();
  }
}

void MailJobServer::Stop() {
  {
    std::lock_guard lock(m_calls->mutex);
    m_calls->stopped = true;
  }
  m_calls->done.notify_all();
  {
    std::unique_lock lock(m_mutex);
    m_stop.Request();
    m_wake.notify_all();
    // A job already fetched gets a moment to finish.
    m_wake.wait_for(lock, kJobGrace, [this] { return !m_roundRunning; });
    m_stop.Abort();
  }
  if (m_thread.joinable()) m_thread.join();
  if (IsLogTableOpen()) DrainLogQueue();
}

}  // namespace kalvo
