#include "app/automation/UnattendedServices.h"

#include "app/automation/UnattendedRun.h"
#include "core/CommandIds.h"
#include "core/MailParameters.h"
#include "core/valuetable/ValueTableLoader.h"
#include "data/CountryTable.h"
#include "data/DataDefaults.h"
#include "printing/LogPrinting.h"

namespace kalvo {

void UnattendedServices::PostMainCommand(int commandId) {
  // The only command a step below the window posts in such a run.
  if (commandId == cmd::SaveTemplate) m_waiting.push_back([this] { m_run.SavePostedTemplate(); });
}

Outcome UnattendedServices::PrintLogLines(const LogPrintJob& job) { return PrintLogOnPrinter(job); }

void UnattendedServices::MailViaClient(const MailtoMail& mail) {
  if (m_mailClient) m_waiting.push_back([this, mail] { m_mailClient(mail, m_run.Current()); });
}

std::string UnattendedServices::CountryName(const std::string& land) {
  std::string name;
  FindCountry(land, &name);
  return name;
}

int UnattendedServices::LoadValueTable(const Tell& tell) { return LoadValueTableForProfile(tell); }

void UnattendedServices::PutBackProfileDefaults() { SetDataDefaults(); }

void UnattendedServices::RunWaiting() {
  // What runs may ask for more: that waits for the next round.
  std::vector<std::function<void()>> waiting;
  waiting.swap(m_waiting);
  for (const std::function<void()>& step : waiting) step();
}

}  // namespace kalvo
