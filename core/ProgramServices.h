#pragma once
// What the libraries below app/ ask of the running program above them. The main window installs
// its own for as long as it lives; a test installs a stand-in for as long as it runs. A later
// install takes over only the members it overrides: the others go on to the one installed
// before it, and at the bottom stand the quiet defaults named at each member.
#include <atomic>
#include <string>

#include "core/Outcome.h"
#include "core/Tell.h"

namespace kalvo {

struct LogPrintJob;
struct MailtoMail;
struct ReportPdfRequest;

class ProgramServices {
 public:
  ProgramServices() = default;
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;
  virtual ~ProgramServices() = default;

  // The main window and the dialogs it shows.
  virtual void PostMainCommand(int commandId);             // nothing
  virtual void ShowMainWindowTitle(const std::string& title);  // nothing
  virtual void WriteReportPdf(const ReportPdfRequest& request);  // nothing
  // A long read has read that many rows; false stops it. Default: go on.
  virtual bool RowsRead(int rows);
  // The missing-field message was confirmed. Default: the event loops end with a failure
  // status, which ends the program in order.
  virtual void MissingFieldConfirmed();
  // A finished PDF file. Default: handed to the desktop when DATEIOEFFNER names an opener.
  virtual void ShowPdf(const std::string& path);
  // The log viewer's lines on a printer; why they were not printed. Default: the printer could
  // not be opened.
  virtual Outcome PrintLogLines(const LogPrintJob& job);
  // A mail for the desktop mail program, opened by the main window after the current command
  // (its placeholders filled then). Default: nothing.
  virtual void MailViaClient(const MailtoMail& mail);

  // The run.
  virtual void EndProgramAtOnce(int exitCode);  // std::exit
  // Default: into the event log when it is open and this is its thread, else nowhere.
  virtual void LogToEventLog(long docNr, const std::string& text);
  virtual void SqlStatementRan(const std::string& statement);  // nothing
  // The country name of a LAND text (a telephone code or the country's letters). Default: empty.
  virtual std::string CountryName(const std::string& land);
  // Opens and loads the profile's value table, telling what the open found through the hook; 0
  // when it could not be opened. Default: 1.
  [[nodiscard]] virtual int LoadValueTable(const Tell& tell);
  // The other subjects' part of the profile defaults (data lists, country table). Default: nothing.
  virtual void PutBackProfileDefaults();

 protected:
  ProgramServices& Below() const;

 private:
  friend class ServicesScope;
  std::atomic<ProgramServices*> m_below{nullptr};
};

// The services now installed (the quiet defaults when none is).
ProgramServices& Services();

// Installs the services for its own lifetime.
class ServicesScope {
 public:
  explicit ServicesScope(ProgramServices& services);
  ~ServicesScope();
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;

 private:
  ProgramServices& m_services;
};

}  // namespace kalvo
