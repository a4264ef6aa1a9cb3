/*
 * Keeps the installed services as a linked list: g_top is the latest, and m_below leads to the one
 * installed before it. A call through Services() enters at the top, and each member that is not
 * overridden passes it one step down. A null pointer stands for the bottom, where Quiet() answers.
 * ServicesScope links an object in and takes it out again.
 */
#include "core/ProgramServices.h"

#include <QCoreApplication>
#include <cstdlib>

#include "core/DesktopHandOff.h"
#include "core/MessageList.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "core/log/LogPrint.h"

namespace kalvo {
namespace {

// Must override every virtual member of ProgramServices. A member left out would run the
// forwarding base version, whose Below() is this same object again, and the call would never end.
class QuietServices final : public ProgramServices {
 public:
  void PostMainCommand(int) override {}
  void ShowMainWindowTitle(const std::string&) override {}
  void WriteReportPdf(const ReportPdfRequest&) override {}
  bool RowsRead(int) override { return true; }
  void MissingFieldConfirmed() override {
    // Without an application object there is no event loop to end, so nothing happens.
    if (QCoreApplication::instance()) QCoreApplication::exit(EXIT_FAILURE);
  }
  void ShowPdf(const std::string& path) override {
    // No opener set: the file is only written. A failed hand-off has been told through the hook.
    if (!Config().DATEIOEFFNER.empty())
      static_cast<void>(OpenFileWithDesktop(path, TellByMessageBox()));
  }
  Outcome PrintLogLines(const LogPrintJob& job) override {
    return LogPrinterNotOpened(job.printerName);
  }
  void MailViaClient(const MailtoMail&) override {}
  void EndProgramAtOnce(int exitCode) override { std::exit(exitCode); }
  void LogToEventLog(long docNr, const std::string& text) override {
    // Answers for helpers too, which may call from other threads than the main one.
    TakeHelperLogEntry(docNr, text);
  }
  void SqlStatementRan(const std::string&) override {}
  std::string CountryName(const std::string&) override { return {}; }
  int LoadValueTable(const Tell&) override { return 1; }
  void PutBackProfileDefaults() override {}
};

QuietServices& Quiet() {
  // Built at the first call, so it is there even for callers that run during static
  // initialization.
  static QuietServices quiet;
  return quiet;
}

// Helpers on other threads write to the event log through the services: the top is read
// without a lock.
std::atomic<ProgramServices*> g_top{nullptr};

}  // namespace

ProgramServices& ProgramServices::Below() const {
  ProgramServices* below = m_below.load();
  return below ? *below : Quiet();
}

// These base versions are what a derived class inherits for members it does not override; an
// override can also call them to let the lower services act as well.
void ProgramServices::PostMainCommand(int commandId) { Below().PostMainCommand(commandId); }
void ProgramServices::ShowMainWindowTitle(const std::string& title) {
  Below().ShowMainWindowTitle(title);
}
void ProgramServices::WriteReportPdf(const ReportPdfRequest& request) {
  Below().WriteReportPdf(request);
}
bool ProgramServices::RowsRead(int rows) { return Below().RowsRead(rows); }
void ProgramServices::MissingFieldConfirmed() { Below().MissingFieldConfirmed(); }
void ProgramServices::ShowPdf(const std::string& path) { Below().ShowPdf(path); }
Outcome ProgramServices::PrintLogLines(const LogPrintJob& job) {
  return Below().PrintLogLines(job);
}
void ProgramServices::MailViaClient(const MailtoMail& mail) { Below().MailViaClient(mail); }
void ProgramServices::EndProgramAtOnce(int exitCode) { Below().EndProgramAtOnce(exitCode); }
void ProgramServices::LogToEventLog(long docNr, const std::string& text) {
  Below().LogToEventLog(docNr, text);
}
void ProgramServices::SqlStatementRan(const std::string& statement) {
  Below().SqlStatementRan(statement);
}
std::string ProgramServices::CountryName(const std::string& land) {
  return Below().CountryName(land);
}
int ProgramServices::LoadValueTable(const Tell& tell) { return Below().LoadValueTable(tell); }
void ProgramServices::PutBackProfileDefaults() { Below().PutBackProfileDefaults(); }

ProgramServices& Services() {
  ProgramServices* top = g_top.load();
  return top ? *top : Quiet();
}

ServicesScope::ServicesScope(ProgramServices& services) : m_services(services) {
  // The link down is set before the object becomes the top, so a thread that finds it there can
  // already forward. An object must not be installed again while it is in the list, as it could
  // become its own lower neighbour.
  m_services.m_below = g_top.load();
  g_top = &m_services;
}

// The services object must outlive this scope, which still reads and unlinks it here.
ServicesScope::~ServicesScope() {
  ProgramServices* below = m_services.m_below.load();
  // The usual case, scopes ending in reverse order: the one below becomes the top again.
  if (g_top.load() == &m_services) {
    g_top = below;
    return;
  }
  // Installed before one that still lives (two main windows closed in the order they opened):
  // the later one now goes on to what was below this one.
  for (ProgramServices* s = g_top.load(); s; s = s->m_below.load())
    if (s->m_below.load() == &m_services) {
      // If A and then B were installed and A goes first, B now forwards to what was below A, and
      // the top stays B.
      s->m_below = below;
      return;
    }
}

}  // namespace kalvo
