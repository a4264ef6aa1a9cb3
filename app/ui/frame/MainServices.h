#pragma once
// What the program gives the libraries below it while a main window lives: the window's commands
// and title, the report lists' PDF, the log printout, the mails for the desktop mail program,
// and the steps of a profile load that belong to other subjects. The window owns it; it is
// installed while it exists.
#include "core/ProgramServices.h"

namespace kalvo {

class CKentoDlg;

class MainServices final : public ProgramServices {
 public:
  explicit MainServices(CKentoDlg& window);

  void PostMainCommand(int commandId) override;
  void ShowMainWindowTitle(const std::string& title) override;
  void WriteReportPdf(const ReportPdfRequest& request) override;
  Outcome PrintLogLines(const LogPrintJob& job) override;
  void MailViaClient(const MailtoMail& mail) override;
  std::string CountryName(const std::string& land) override;
  int LoadValueTable(const Tell& tell) override;
  void PutBackProfileDefaults() override;

 private:
  CKentoDlg& m_window;
  ServicesScope m_installed{*this};
};

}  // namespace kalvo
