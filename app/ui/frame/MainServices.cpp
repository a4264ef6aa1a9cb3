/*
 * Answers the requests of the lower libraries by passing them to the main window, to one of its
 * parts or to a free function. The object holds only a reference to the window, so the window must
 * outlive it.
 */
#include "app/ui/frame/MainServices.h"

#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/reports/ReportCommands.h"
#include "core/valuetable/ValueTableLoader.h"
#include "data/CountryTable.h"
#include "data/DataDefaults.h"
#include "printing/LogPrinting.h"

namespace kalvo {

MainServices::MainServices(CKentoDlg& window) : m_window(window) {}

void MainServices::PostMainCommand(int commandId) { m_window.PostCommand(commandId); }

void MainServices::ShowMainWindowTitle(const std::string& title) {
  m_window.setWindowTitle(QString::fromStdString(title));
}

void MainServices::WriteReportPdf(const ReportPdfRequest& request) {
  m_window.Reports().ReportListPdf(request);
}

Outcome MainServices::PrintLogLines(const LogPrintJob& job) { return PrintLogOnPrinter(job); }

// Returns before the mail is opened: the queued call runs later from the window's event loop. The
// mail is captured by value because the caller's object may be gone by then. With the window as
// context, Qt drops calls still pending when it is destroyed.
void MainServices::MailViaClient(const MailtoMail& mail) {
  // Each mail travels with its own call: several may be handed on before the first one opens.
  QMetaObject::invokeMethod(
      &m_window, [&window = m_window, mail] { window.Mail().OpenMailInClient(mail); },
      Qt::QueuedConnection);
}

// The result of FindCountry is not examined; if it leaves the name untouched, the caller gets an
// empty string.
std::string MainServices::CountryName(const std::string& land) {
  std::string name;
  FindCountry(land, &name);
  return name;
}

int MainServices::LoadValueTable(const Tell& tell) { return LoadValueTableForProfile(tell); }

void MainServices::PutBackProfileDefaults() { SetDataDefaults(); }

}  // namespace kalvo
