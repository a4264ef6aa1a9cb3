/*
 * Lets a test catch single calls that the program makes to its services, and passes the others on.
 * Each override asks whether its function is set at the moment of the call: if so the function
 * gets the arguments and its result goes back, else the call goes to Below(). A test may therefore
 * set or change a function while the object is already installed, even from within a running
 * dialog.
 */
#pragma once
// The program's services as a test stands in for them: each up-call given a function here goes
// to it, the others go on to what was installed before (the quiet defaults at the bottom).
// Installed for the stand-in's lifetime.
#include <functional>
#include <string>

#include "core/MailParameters.h"
#include "core/ProgramServices.h"
#include "core/ReportForwarding.h"
#include "core/log/LogPrint.h"

namespace kalvo::test {

class StandInServices : public ProgramServices {
 public:
  // An empty std::function counts as false, which is what sends a call on; assigning nullptr later
  // gives the call back to the services below.
  std::function<void(int commandId)> postMainCommand;
  std::function<void(const std::string& title)> mainWindowTitle;
  std::function<void(const ReportPdfRequest&)> reportPdf;
  std::function<void()> missingField;
  std::function<void(const std::string& path)> showPdf;
  std::function<Outcome(const LogPrintJob&)> printLogLines;
  std::function<void(const MailtoMail&)> mailViaClient;
  std::function<void(int exitCode)> programEnd;
  std::function<void(long docNr, const std::string& text)> eventLog;
  std::function<void(const std::string& statement)> sqlStatement;
  std::function<std::string(const std::string& land)> countryName;
  // A function set here replaces the call below altogether, so it must itself return the value the
  // caller goes on with.
  std::function<int(const Tell&)> valueTable;
  std::function<void()> profileDefaults;

  void PostMainCommand(int id) override {
    postMainCommand ? postMainCommand(id) : Below().PostMainCommand(id);
  }
  void ShowMainWindowTitle(const std::string& t) override {
    mainWindowTitle ? mainWindowTitle(t) : Below().ShowMainWindowTitle(t);
  }
  void WriteReportPdf(const ReportPdfRequest& r) override {
    reportPdf ? reportPdf(r) : Below().WriteReportPdf(r);
  }
  void MissingFieldConfirmed() override {
    missingField ? missingField() : Below().MissingFieldConfirmed();
  }
  void ShowPdf(const std::string& path) override {
    showPdf ? showPdf(path) : Below().ShowPdf(path);
  }
  Outcome PrintLogLines(const LogPrintJob& job) override {
    return printLogLines ? printLogLines(job) : Below().PrintLogLines(job);
  }
  void MailViaClient(const MailtoMail& mail) override {
    mailViaClient ? mailViaClient(mail) : Below().MailViaClient(mail);
  }
  void EndProgramAtOnce(int code) override {
    programEnd ? programEnd(code) : Below().EndProgramAtOnce(code);
  }
  void LogToEventLog(long docNr, const std::string& text) override {
    eventLog ? eventLog(docNr, text) : Below().LogToEventLog(docNr, text);
  }
  void SqlStatementRan(const std::string& s) override {
    sqlStatement ? sqlStatement(s) : Below().SqlStatementRan(s);
  }
  std::string CountryName(const std::string& land) override {
    return countryName ? countryName(land) : Below().CountryName(land);
  }
  int LoadValueTable(const Tell& tell) override {
    return valueTable ? valueTable(tell) : Below().LoadValueTable(tell);
  }
  void PutBackProfileDefaults() override {
    profileDefaults ? profileDefaults() : Below().PutBackProfileDefaults();
  }

 private:
  // Stays the last member: it is built after the functions and destroyed before them, so the
  // object is installed only while they all exist.
  ServicesScope installed_{*this};
};

}  // namespace kalvo::test
