/*
 * Turns the overview's filter, search and period commands into a changed query and a refill of the
 * list. The query inputs belong to the overview and outlast a command, so a new filter has to
 * replace the old one before the refill runs. Changing the period leaves the filter alone and just
 * refills.
 */
#include "app/ui/overview/OverviewFilterCommands.h"

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/overview/CZeitraum.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "documents/store/OverviewFilters.h"

namespace kalvo {

std::span<const PartCommand<OverviewFilterCommands>> OverviewFilterCommands::Commands() {
  using O = OverviewFilterCommands;
  // Static because the returned span points into the table and must stay valid after the call.
  static const PartCommand<O> kCommands[] = {
      {cmd::ShowAllDocumentTypes, &O::OnShowAllDocumentTypes},
      // The bitmap beside the type bitmaps does the same.
      {idc::ShowAllBitmap, &O::OnShowAllDocumentTypes},
      {cmd::ShowCustomerDocuments, &O::OnShowCustomerDocuments},
      {cmd::ChooseDisplayPeriod, &O::OnChooseDisplayPeriod},
      {cmd::ChooseDisplayPeriodKey, &O::OnChooseDisplayPeriod},
      {cmd::MarkAllPrinted, &O::OnMarkAllPrinted},
  };
  return kCommands;
}

// The view is not touched here; callers that want another one set it first.
void OverviewFilterCommands::ShowFiltered(const HeaderFilter& filter) {
  SetOverviewFilter(m_overview.Query(), filter);
  m_refill.Run();
}

void ShowAllDocumentTypes(OverviewPart& overview, OverviewRefill& refill) {
  overview.SetView(kOverviewViewAllTypes);
  // The empty filter replaces whatever a search or customer command left in the query.
  SetOverviewFilter(overview.Query(), {});
  refill.Run();
}

void OverviewFilterCommands::OnShowAllDocumentTypes() {
  ShowAllDocumentTypes(m_overview, m_refill);
}

void OverviewFilterCommands::OnShowCustomerDocuments() {
  m_overview.SetView(13);
  // The stored customer number is the address ID plus a configured offset, which
  // OverviewListCommands::OnItemChanged subtracts again: address 25 with an offset of 10000 gives
  // KUNDENNR=10025. Widening before the addition keeps the sum from overflowing an int.
  const long long customer = static_cast<long long>(m_document.Recipient().currentAddressId) +
                             Config().ODBCKUNDENNRADDITION;
  ShowFiltered("KUNDENNR=" + std::to_string(customer));
}

void OverviewFilterCommands::OnShowTypesOf(int command) {
  for (const TypeFilterCommand& c : TypeFilterCommands()) {
    if (c.command != command) continue;
    // A negative view or editorType in the table means that the command leaves that setting as it
    // is.
    if (c.view >= 0) m_overview.SetView(c.view);
    if (c.editorType >= 0) emit documentTypeWanted(c.editorType);
    ShowFiltered(TypeCondition(c.types));
    return;
  }
}

void OverviewFilterCommands::OnSearchOf(int command) {
  for (const SearchCommand& c : SearchCommands()) {
    if (c.command != command) continue;
    PromptAnswer answer = AskForText(c.prompt);
    // Cancelling returns before anything is logged or filtered, so the list stays as shown.
    if (answer.result != DialogResult::Ok) return;
    SearchFilter search = BuildSearchFilter(c, answer.text, AmountDecimals);
    WriteLogEntry(0, search.logText);
    ShowFiltered(search.filter);
    return;
  }
}

void OverviewFilterCommands::OnChooseDisplayPeriod() {
  CZeitraum period(m_controls.Window());
  StoredValues& v = Stored();
  period.SetFields(PeriodToFields(v.displayPeriodFrom, v.displayPeriodTo));
  // The dialog counts the document date as 0 and the paid date as 1, the reverse of the stored
  // flag; the way back below must match.
  period.m_dateKind = v.displayPeriodByDocDate ? 0 : 1;
  if (period.exec() != QDialog::Accepted) return;
  const PeriodFields f = period.Fields();
  // The members serve the running program, while StoreValueString below writes the same two limits
  // as text.
  v.displayPeriodFrom = PeriodStart(f);
  v.displayPeriodTo = PeriodEnd(f);
  v.displayPeriodByDocDate = period.m_dateKind == 0;
  StoreValueString(kValueDisplayPeriodFrom, std::to_string(v.displayPeriodFrom),
                   TellByMessageBox());
  StoreValueString(kValueDisplayPeriodTo, std::to_string(v.displayPeriodTo), TellByMessageBox());
  m_refill.Run();
}

void OverviewFilterCommands::OnMarkAllPrinted() {
  if (ShowMessage("Wollen Sie wirklich alle bestehenden Dokument-Protokolleinträge auf "
                  "'gedruckt' bzw. 'versendet' setzen?",
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  // Sets AUSGABE to 1 where it is below 1: a 0 becomes 1, a 2 stays. This is not limited to the
  // rows on display. After a failure the message is shown and the list is still refilled.
  ShowFailure(UpdateDocumentField("AUSGABE", "1", "AUSGABE", "1", "<"));
  OnShowAllDocumentTypes();
}

void OverviewFilterCommands::OnUnpaidInvoicesFirst() {
  // The invoices of the period, the unpaid ones first, oldest number first.
  m_overview.SetView(0);
  emit invoiceTypeWanted();
  // A reference to the overview's own inputs: where and order text remain in force for later
  // refills until another command replaces them.
  HeaderQueryInputs& overview = m_overview.Query();
  overview.headerWhere = "DOCTYPE=0";
  overview.headerOrder = "BEZAM,DOCNR";
  overview.ascending = 1;
  m_refill.Run();
  // Back to 0 after the refill, so the next click on a column header, which flips the value, sorts
  // with 1.
  overview.ascending = 0;
}

}  // namespace kalvo
