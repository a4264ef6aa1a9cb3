/*
 * Builds the main window's command groups and ties their command ids to the window's command
 * table. When a registered command arrives, the handler gets the dialog and the id, picks the
 * group through the dialog's accessor and lets RunPartCommand run the matching entry of that
 * group's own list. Registration needs no window, so it does not depend on a MainParts having been
 * built.
 */
#include "app/ui/MainParts.h"

#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/DocumentMailStore.h"
#include "app/ui/MailCommands.h"
#include "app/ui/MailJobServer.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/PartCommand.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/ProductSearchCommands.h"
#include "app/ui/ReportCommands.h"
#include "app/ui/SearchFieldCommands.h"
#include "app/ui/WindowHosts.h"

namespace kalvo {

// Members are initialised in the order the header declares them, whatever this list says. That
// order must keep hosts_ first, output_ before programOutput_ before printing_, and m_searchFields
// before both searches, because each later one dereferences an earlier one.
MainParts::MainParts(CKentoDlg& dlg)
    : hosts_(MakeWindowHosts(dlg)),
      output_(std::make_unique<OutputCommands>(hosts_->Output())),
      programOutput_(std::make_unique<ProgramDocumentOutput>(*output_)),
      printing_(std::make_unique<PrintCommands>(hosts_->Output(), *programOutput_)),
      mailStore_(std::make_unique<DocumentMailStore>(dlg.CurrentDocument(), dlg.RolePrinters)),
      mail_(std::make_unique<MailCommands>(hosts_->Mail(), *mailStore_)),
      mailJob_(std::make_unique<MailJobServer>(hosts_->MailJob())),
      reports_(std::make_unique<ReportCommands>(hosts_->Reports())),
      m_searchFields(std::make_unique<SearchFieldCommands>(hosts_->SearchFields())),
      m_addressSearch(
          std::make_unique<AddressSearchCommands>(hosts_->AddressSearch(), *m_searchFields)),
      m_productSearch(
          std::make_unique<ProductSearchCommands>(hosts_->ProductSearch(), *m_searchFields)) {}

// Defaulted here because deleting through the unique_ptr members needs the complete types, which
// the header only forward declares.
MainParts::~MainParts() = default;

namespace {

// A group's command run on the group of the window it arrived at.
template <class Part, Part& (CKentoDlg::*group)() const>
void RunOnPart(CKentoDlg& dlg, int id) {
  RunPartCommand((dlg.*group)(), Part::Commands(), id);
}

// The accessor is a template argument, so each group gets its own RunOnPart and a plain function
// pointer is enough.
template <class Part, Part& (CKentoDlg::*group)() const>
void RegisterPart() {
  for (const PartCommand<Part>& command : Part::Commands())
    CKentoDlg::RegisterCommand(command.id, CKentoDlg::CommandHandler(&RunOnPart<Part, group>));
}

}  // namespace

void RegisterOutputCommands() { RegisterPart<OutputCommands, &CKentoDlg::Output>(); }
void RegisterPrintCommands() { RegisterPart<PrintCommands, &CKentoDlg::Printing>(); }
void RegisterMailCommands() { RegisterPart<MailCommands, &CKentoDlg::Mail>(); }
void RegisterReportCommands() { RegisterPart<ReportCommands, &CKentoDlg::Reports>(); }
void RegisterSearchFieldCommands() {
  RegisterPart<SearchFieldCommands, &CKentoDlg::SearchFields>();
}
void RegisterAddressSearchCommands() {
  RegisterPart<AddressSearchCommands, &CKentoDlg::AddressSearch>();
}
void RegisterProductSearchCommands() {
  RegisterPart<ProductSearchCommands, &CKentoDlg::ProductSearch>();
}

}  // namespace kalvo
