#pragma once
// What the program gives the libraries below it during an unattended run without a window. What
// the window would take as a queued call (the template a backup copy asks for, a mail for the
// desktop mail program) waits here until the step that asked for it has ended, as it would
// wait for the window's loop.
#include <functional>
#include <vector>

#include "core/ProgramServices.h"

namespace kalvo {

class UnattendedRun;
struct DocumentRecord;

class UnattendedServices final : public ProgramServices {
 public:
  // mailClient opens a mail in the desktop mail program, its texts filled from the document;
  // without one such a mail is dropped.
  using MailClient = std::function<void(const MailtoMail& mail, DocumentRecord& document)>;
  explicit UnattendedServices(UnattendedRun& run, MailClient mailClient = {})
      : m_run(run), m_mailClient(std::move(mailClient)) {}

  void PostMainCommand(int commandId) override;
  Outcome PrintLogLines(const LogPrintJob& job) override;
  void MailViaClient(const MailtoMail& mail) override;
  std::string CountryName(const std::string& land) override;
  int LoadValueTable(const Tell& tell) override;
  void PutBackProfileDefaults() override;

  // Runs what the last step left waiting, in the order it was asked for.
  void RunWaiting();

 private:
  UnattendedRun& m_run;
  MailClient m_mailClient;
  std::vector<std::function<void()>> m_waiting;
  ServicesScope m_installed{*this};
};

}  // namespace kalvo
