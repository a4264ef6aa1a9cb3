/*
 * Passes requests on to the main window, its command groups or free functions. The window is held
 * by reference and must outlive this object. Mail is the one request that is queued instead of run
 * at once.
 */
#include "app/ui/MainServices.h"

#include "app/ui/CKentoDlg.h"
#include "app/ui/MailCommands.h"
#include "app/ui/ReportCommands.h"
#include "core/valuetable/ValueTableLoader.h"
#include "data/CountryTable.h"
#include "data/DataDefaults.h"
#include "printing/LogPrinting.h"

namespace kalvo {

MainServices::MainServices(CKentoDlg& window) : window_(window) {}

void MainServices::PostMainCommand(int commandId) { window_.PostCommand(commandId); }

void MainServices::ShowMainWindowTitle(const std::string& title) {
  window_.setWindowTitle(QString::fromStdString(title));
}

void MainServices::WriteReportPdf(const ReportPdfRequest& request) {
  window_.Reports().ReportListPdf(request);
}

Outcome MainServices::PrintLogLines(const LogPrintJob& job) { return PrintLogOnPrinter(job); }

// The lambda copies the mail and refers to the window itself, so neither the caller's mail nor
// this object is needed later.
void MainServices::MailViaClient(const MailtoMail& mail) {
  // Each mail travels with its own call: several may be handed on before the first one opens.
  QMetaObject::invokeMethod(
      &window_, [&window = window_, mail] { window.Mail().OpenMailInClient(mail); },
      Qt::QueuedConnection);
}

// The name starts empty and is returned whether or not FindCountry reports a match.
std::string MainServices::CountryName(const std::string& land) {
  std::string name;
  FindCountry(land, &name);
  return name;
}

int MainServices::LoadValueTable() { return LoadValueTableForProfile(); }

void MainServices::PutBackProfileDefaults() { SetDataDefaults(); }

}  // namespace kalvo
