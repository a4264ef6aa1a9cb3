// The overview's filter and search commands, the display period and the two mark-all commands.
#include "core/CommandIds.h"
#include "documents/DocumentValues.h"
#include "app/ui/CommandRegistration.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CZeitraum.h"
#include "app/ui/MailCommands.h"
#include "app/ui/OverviewList.h"
#include "app/ui/PrintCommands.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"

namespace kalvo {
namespace {

// Shared last step of the type, customer and search commands. The filter has to be in the
// overview's query before the refill starts, because the refill takes only the dialog and not the
// filter.
void ShowFiltered(CKentoDlg& dlg, const HeaderFilter& filter) {
  SetOverviewFilter(OverviewQuery(), filter);
  RefillOverview(dlg);
}

void OnShowAllDocumentTypes(CKentoDlg& dlg) {
  dlg.Overview()->SetView(kOverviewViewAllTypes);
  ShowFiltered(dlg, {});
}

void OnShowCustomerDocuments(CKentoDlg& dlg) {
  dlg.Overview()->SetView(13);
  // The address ID is widened to long long before the configured offset is added, so the sum
  // cannot overflow an int. Address 120 with an offset of 10000 gives KUNDENNR=10120; the list
  // subtracts the same offset when a row is selected.
  ShowFiltered(dlg, "KUNDENNR=" + std::to_string(static_cast<long long>(dlg.Recipient().Values().CurrentAddressId) +
                                                 Config().ODBCKUNDENNRADDITION));
}

void OnShowTypes(CKentoDlg& dlg, const TypeFilterCommand& c) {
  // A negative view or editor type in the table entry means "leave as it is", so such a command
  // changes only the filter.
  if (c.view >= 0) dlg.Overview()->SetView(c.view);
  if (c.editorType >= 0) dlg.SetDocumentType(c.editorType);
  ShowFiltered(dlg, TypeCondition(c.types));
}

// The handler gets only the command number, so the entry is looked up again in the table the
// registration ran over. The first match wins, and an unknown number does nothing.
void OnShowTypesOf(CKentoDlg& dlg, int command) {
  for (const TypeFilterCommand& c : TypeFilterCommands())
    if (c.command == command) return OnShowTypes(dlg, c);
}

void OnSearch(CKentoDlg& dlg, const SearchCommand& c) {
  PromptAnswer answer = AskForText(c.prompt);
  // Leaving the prompt without OK keeps the present filter and writes no log entry.
  if (answer.result != DialogResult::Ok) return;
  SearchFilter search = BuildSearchFilter(c, answer.text, AmountDecimals);
  WriteLogEntry(0, search.logText);
  ShowFiltered(dlg, search.filter);
}

void OnSearchOf(CKentoDlg& dlg, int command) {
  for (const SearchCommand& c : SearchCommands())
    if (c.command == command) return OnSearch(dlg, c);
}

void OnChooseDisplayPeriod(CKentoDlg& dlg) {
  CZeitraum period(&dlg);
  StoredValues& v = Stored();
  period.SetFields(PeriodToFields(v.DisplayPeriodFrom, v.DisplayPeriodTo));
  // The dialog counts 0 as document date and 1 as the other date kind, the reverse of the stored
  // flag; the mapping is turned back after the dialog is accepted.
  period.m_nDateKind = v.DisplayPeriodByDocDate ? 0 : 1;
  if (period.exec() != QDialog::Accepted) return;
  const PeriodFields f = period.Fields();
  // v is a reference to the running program's values, so these assignments must come before the
  // refill. A cancelled dialog has returned by now and changes nothing.
  v.DisplayPeriodFrom = PeriodStart(f);
  v.DisplayPeriodTo = PeriodEnd(f);
  v.DisplayPeriodByDocDate = period.m_nDateKind == 0;
  StoreValueString(kValueDisplayPeriodFrom, std::to_string(v.DisplayPeriodFrom));
  StoreValueString(kValueDisplayPeriodTo, std::to_string(v.DisplayPeriodTo));
  RefillOverview(dlg);
}

void OnMarkAllPrinted(CKentoDlg& dlg) {
  if (ShowMessage("Wollen Sie wirklich alle bestehenden Dokument-Protokolleinträge auf "
                  "'gedruckt' bzw. 'versendet' setzen?",
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  // The last argument is the comparison: rows with AUSGABE below 1 are set to 1, while rows
  // already at 1 or above keep their value.
  ShowFailure(UpdateDocumentField("AUSGABE", "1", "AUSGABE", "1", "<"));
  OnShowAllDocumentTypes(dlg);
}

void OnMarkAllCopiesSent(CKentoDlg& dlg) {
  // Checked before the question, so the user is not asked to confirm a change that would touch no
  // document.
  if (dlg.Mail().LoadUnsentCopies().empty()) {
    ShowMessage("Derzeit sind keine Kopien zu versenden!");
    return;
  }
  if (ShowMessage("Wollen Sie wirklich alle bestehenden Dokument-Protokolleinträge auf "
                  "'Kopie versendet (+Ko)' setzen?",
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  // 0 and below count as unsent, and so does a row written before the column existed.
  ShowFailure(UpdateDocumentField("KOPIEVER", "1", "KOPIEVER", "1",
                                  "= 0 OR KOPIEVER IS NULL OR KOPIEVER <"));
  OnShowAllDocumentTypes(dlg);
}

}  // namespace

void RegisterOverviewFilterCommands() {
  for (const TypeFilterCommand& c : TypeFilterCommands())
    CKentoDlg::RegisterCommand(c.command, OnShowTypesOf);
  for (const SearchCommand& c : SearchCommands()) CKentoDlg::RegisterCommand(c.command, OnSearchOf);
  CKentoDlg::RegisterCommand(cmd::ShowAllDocumentTypes, OnShowAllDocumentTypes);
  // The bitmap beside the type bitmaps does the same.
  CKentoDlg::RegisterCommand(idc::ShowAllBitmap, OnShowAllDocumentTypes);
  // The invoice lists and a batch deletion end on all types as well.
  CKentoDlg::RegisterCommand(cmd::ShowCustomerDocuments, OnShowCustomerDocuments);
  CKentoDlg::RegisterCommand(cmd::ChooseDisplayPeriod, OnChooseDisplayPeriod);
  // Both command numbers lead to the same handler, so a change to the period dialog reaches both.
  CKentoDlg::RegisterCommand(cmd::ChooseDisplayPeriodKey, OnChooseDisplayPeriod);
  CKentoDlg::RegisterCommand(cmd::MarkAllPrinted, OnMarkAllPrinted);
  CKentoDlg::RegisterCommand(cmd::MarkAllCopiesSent, OnMarkAllCopiesSent);
}

}  // namespace kalvo
