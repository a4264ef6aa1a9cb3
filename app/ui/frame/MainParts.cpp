/*
 * Builds the command groups of a main window and ties command ids to them. The constructor makes
 * each group from what the window offers and from groups made before it, then lets ConnectParts
 * link them once they all exist. The Register functions work apart from any one window: they hand
 * CKentoDlg handlers and wiring callbacks through its static functions, and each callback finds
 * its group through the window it is given when it runs. One registration therefore serves
 * whichever window a command reaches, and no handler keeps a pointer to a group.
 */
#include "app/ui/frame/MainParts.h"

#include "app/mail/DocumentMailStore.h"
#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/controls/PartCommand.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorSideDialogs.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWiring.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/editor/SelectionListCommands.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CommandRegistration.h"
#include "app/ui/frame/PartSignals.h"
#include "app/ui/frame/ProgramFileCommands.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/mail/SmsCommands.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/online/OnlineCommands.h"
#include "app/ui/output/DunningCommands.h"
#include "app/ui/output/OutputCommands.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/output/WindowPrompts.h"
#include "app/ui/overview/DocumentDeletion.h"
#include "app/ui/overview/OverviewFilterCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/overview/OverviewStatusCommands.h"
#include "app/ui/reports/ReportCommands.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/search/ProductSaveCommand.h"
#include "app/ui/search/ProductSearchCommands.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "app/ui/search/SearchFieldEnter.h"
#include "app/ui/settings/SettingsCommands.h"
#include "documents/store/OverviewFilters.h"

namespace kalvo {

// Members are constructed in the order the header declares them, whatever order this list has, and
// many initialisers dereference earlier ones. m_overviewList, for example, takes *m_layout and
// *m_refill, so both must be declared above it; moved below, they would be read before they are
// constructed. A new part belongs after every part it takes, in both places. The window must
// already have its item grid and its overview, because both pointers are dereferenced here without
// a check. If a part's constructor throws, the parts made so far are destroyed again in reverse
// order.
MainParts::MainParts(CKentoDlg& dlg)
    : m_work(std::make_unique<EditorWork>(dlg.Document())),
      m_layout(std::make_unique<WindowLayout>(dlg.Controls(), dlg.Document())),
      m_view(std::make_unique<EditorView>(dlg.Controls(), *dlg.ItemGrid(), dlg.Conditions(),
                                          dlg.Status(), dlg.Document(), *m_layout)),
      m_refill(std::make_unique<OverviewRefill>(dlg, *dlg.Overview(), dlg.Status())),
      m_overviewList(std::make_unique<OverviewListCommands>(
          *dlg.Overview(), *m_layout, dlg.CurrentDocument(), dlg.Document(), *m_refill)),
      m_prompts(
          std::make_unique<WindowPrompts>(dlg.Controls(), dlg.Status(), dlg.OutputOutcomes())),
      m_output(std::make_unique<OutputCommands>(dlg.Controls(), dlg.Status(), dlg.Exchange(),
                                                *dlg.Overview(), *m_overviewList, *m_refill,
                                                dlg.CurrentDocument(), dlg.RolePrinters(),
                                                *m_prompts, dlg.OutputOutcomes(), dlg.Document())),
      m_programOutput(std::make_unique<ProgramDocumentOutput>(*m_output)),
      m_printing(std::make_unique<PrintCommands>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), dlg.Commands(), dlg.End(), *m_overviewList,
          dlg.Recipient(), *dlg.ItemGrid(), dlg.CurrentDocument(), dlg.RolePrinters(),
          dlg.Document(), *m_programOutput)),
      m_mailStore(std::make_unique<DocumentMailStore>(dlg.CurrentDocument(), dlg.RolePrinters(),
                                                      *m_prompts)),
      m_mail(std::make_unique<MailCommands>(dlg.Exchange(), *dlg.Overview(), *m_refill, *m_prompts,
                                            dlg.End(), dlg.CurrentDocument(), dlg.Document(),
                                            *m_mailStore)),
      m_mailJob(std::make_unique<MailJobServer>(dlg.Commands(), *dlg.Overview())),
      m_reports(std::make_unique<ReportCommands>(dlg.Controls(), dlg.Status(), dlg.Exchange(),
                                                 dlg.Commands(), *m_printing, dlg.Document())),
      m_searchFields(std::make_unique<SearchFieldCommands>(dlg.Controls())),
      m_addressSearch(std::make_unique<AddressSearchCommands>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), dlg.Texts(), *m_searchFields)),
      m_productSearch(std::make_unique<ProductSearchCommands>(dlg.Controls(), dlg.Status(),
                                                              dlg.Exchange(), dlg.Commands(),
                                                              *dlg.ItemGrid(), *m_searchFields)),
      m_settings(std::make_unique<SettingsCommands>(dlg.Controls(), dlg.Commands(), *dlg.ItemGrid(),
                                                    *m_view, *dlg.Overview(), *m_overviewList,
                                                    dlg.Document())),
      m_templates(std::make_unique<DocumentTemplates>(dlg.Controls(), dlg.Status(), dlg.Exchange(),
                                                      *dlg.ItemGrid(), *m_view, dlg.Conditions(),
                                                      dlg.Document())),
      m_online(std::make_unique<OnlineCommands>(dlg.Controls(), dlg.Exchange(), dlg.End(),
                                                dlg.Document())),
      m_deletion(std::make_unique<DocumentDeletion>(dlg.Commands(), *dlg.Overview(),
                                                    *m_overviewList, dlg.CurrentDocument())),
      m_network(std::make_unique<NetworkCommands>(dlg.Status(), dlg.Commands(), *dlg.Overview(),
                                                  *m_overviewList, *m_refill)),
      m_programFiles(std::make_unique<ProgramFileCommands>(&dlg)),
      m_typeChoice(std::make_unique<DocumentTypeCommands>(dlg.Controls(), dlg.Commands(), *m_view,
                                                          *m_refill)),
      m_productLine(std::make_unique<ProductLineCommands>(dlg.Controls(), dlg.Exchange(), *m_layout,
                                                          *dlg.ItemGrid(), dlg.Document())),
      m_productSave(std::make_unique<ProductSaveCommand>(dlg.Controls(), dlg.Exchange(),
                                                         *dlg.ItemGrid(), *m_productSearch)),
      m_recipientActions(std::make_unique<RecipientCommands>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), *m_layout, dlg.Texts(), dlg.Recipient(),
          dlg.Conditions(), dlg.Document(), *m_addressSearch, *m_searchFields)),
      m_sideDialogs(std::make_unique<EditorSideDialogs>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), *m_view, dlg.Conditions(), dlg.Recipient(),
          *m_recipientActions, dlg.Document())),
      m_overviewFilters(std::make_unique<OverviewFilterCommands>(dlg.Controls(), *dlg.Overview(),
                                                                 *m_refill, dlg.Document())),
      m_selectionList(std::make_unique<SelectionListCommands>(
          dlg.Controls(), dlg.Exchange(), *m_layout, dlg.Recipient(), dlg.Document(),
          *m_addressSearch, *m_productSearch, *m_searchFields, *m_templates)),
      m_sms(std::make_unique<SmsCommands>(dlg.Controls(), dlg.Status(), dlg.Exchange(),
                                          dlg.Document(), dlg.CurrentDocument(), *m_mail)),
      m_fill(std::make_unique<EditorDocumentFill>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), *m_view, *dlg.ItemGrid(), dlg.Conditions(),
          dlg.Recipient(), *m_recipientActions, *dlg.Overview(), dlg.CurrentDocument(),
          dlg.Document(), *m_overviewList, *m_addressSearch, *m_work)),
      m_overviewStatus(std::make_unique<OverviewStatusCommands>(
          dlg.Controls(), dlg.Status(), dlg.Commands(), *dlg.Overview(), *m_overviewList,
          dlg.CurrentDocument(), dlg.Document())),
      m_save(std::make_unique<DocumentSaveCommands>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), *m_view, *dlg.ItemGrid(), dlg.Recipient(),
          *dlg.Overview(), dlg.CurrentDocument(), dlg.RolePrinters(), *m_prompts, dlg.Automation(),
          *m_fill, dlg.Document(), *m_overviewList, *m_templates, *m_recipientActions)),
      m_editorInput(std::make_unique<EditorWiring>(
          dlg.Controls(), dlg.Commands(), dlg.Exchange(), *m_layout, *dlg.ItemGrid(),
          dlg.Document(), *m_view, *m_productLine, *m_typeChoice, *m_sideDialogs)),
      m_dunnings(std::make_unique<DunningCommands>(dlg.Controls(), dlg.Status(), *m_view,
                                                   *dlg.Overview(), dlg.CurrentDocument(),
                                                   *m_refill, *m_save)),
      m_automation(std::make_unique<DocumentAutomation>(
          dlg.Controls(), dlg.Status(), dlg.Exchange(), dlg.Commands(), dlg.End(), dlg.Recipient(),
          *m_view, *m_typeChoice, *m_addressSearch, *m_save, dlg.Automation(), dlg.OutputOutcomes(),
          dlg.Document(), *m_templates, dlg.RolePrinters())) {
  // Stands in the body rather than in the initialiser list because it is handed the whole object:
  // only here has every member been constructed, so that any accessor may be used.
  ConnectParts(dlg, *this);
}

// Defined here, where the headers of the parts are included: unique_ptr needs the complete class
// to delete it, and the header only declares the names. The parts go in reverse order of
// declaration, so each one is destroyed while the parts it was handed by reference still exist;
// m_automation goes first and m_work last.
MainParts::~MainParts() = default;

namespace {

// A group's command run on the group of the window it arrived at.
template <class Part, Part& (CKentoDlg::*group)() const>
void RunOnPart(CKentoDlg& dlg, int id) {
  // The group is looked up through the accessor on every call, so the command acts on the part
  // belonging to dlg and not on one remembered from registration. The id goes along because a
  // single instantiation of this function serves the group's whole table.
  RunPartCommand((dlg.*group)(), Part::Commands(), id);
}

// Enters each id of a group's command table with RunOnPart as its handler. Part and accessor are
// template arguments, so the handler is a plain function with nothing captured. For an id in
// OutputCommands::Commands(), the entry is RunOnPart<OutputCommands, &CKentoDlg::Output>; when
// that id arrives, it calls dlg.Output() and passes the result to RunPartCommand with the same
// table and id. Commands() is called without an object, so no window or part has to exist yet.
template <class Part, Part& (CKentoDlg::*group)() const>
void RegisterPart() {
  // Registration and RunOnPart read the same Commands() table, so a command added there needs no
  // further entry here. A group with an empty table registers nothing.
  for (const PartCommand<Part>& command : Part::Commands())
    CKentoDlg::RegisterCommand(command.id, CKentoDlg::CommandHandler(&RunOnPart<Part, group>));
}

}  // namespace

// In this and the following registrations the accessor must return a reference to exactly the
// class named before it. The template parameter demands that type, so a pair that does not match
// fails to compile instead of sending commands to the wrong group.
void RegisterOutputCommands() { RegisterPart<OutputCommands, &CKentoDlg::Output>(); }
void RegisterPrintCommands() { RegisterPart<PrintCommands, &CKentoDlg::Printing>(); }
void RegisterMailCommands() { RegisterPart<MailCommands, &CKentoDlg::Mail>(); }
void RegisterReportCommands() { RegisterPart<ReportCommands, &CKentoDlg::Reports>(); }
void RegisterSearchFieldCommands() {
  RegisterPart<SearchFieldCommands, &CKentoDlg::SearchFields>();
}
// The Enter handling belongs to a control and not to a command id, so it goes in as control
// wiring. The callback receives the window and makes a separate SearchFieldEnter for it, giving it
// that window's command host.
void RegisterSearchFieldEnter() {
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) {
    // Control may give null for a window without this field; nothing is wired then.
    if (QWidget* field = dlg.Control(idc::Search))
      new SearchFieldEnter(*field, dlg.Commands(), &dlg);
  });
}
void RegisterAddressSearchCommands() {
  RegisterPart<AddressSearchCommands, &CKentoDlg::AddressSearch>();
}
void RegisterProductSearchCommands() {
  RegisterPart<ProductSearchCommands, &CKentoDlg::ProductSearch>();
}
// Besides the group's ids, this installs the program file dialogs. That call takes no window, so
// it happens once per registration and not once per window.
void RegisterSettingsCommands() {
  RegisterPart<SettingsCommands, &CKentoDlg::Settings>();
  InstallProgramFileDialogs();
}
void RegisterDocumentTemplates() { RegisterPart<DocumentTemplates, &CKentoDlg::Templates>(); }
void RegisterOnlineCommands() { RegisterPart<OnlineCommands, &CKentoDlg::Online>(); }
void RegisterDocumentAutomation() {
  RegisterPart<DocumentAutomation, &CKentoDlg::AutomaticRuns>();
}
// Two things are needed here: the command table for the ids, and a wiring callback for what the
// overview control itself reports. The callback reaches the part through dlg, so the part must
// have been built by the time a window's controls are wired. The other wiring callbacks that go
// through a part depend on the same order.
void RegisterOverviewStatusCommands() {
  RegisterPart<OverviewStatusCommands, &CKentoDlg::OverviewStatus>();
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) { dlg.OverviewStatus().WireOverview(); });
}
void RegisterDocumentDeletion() { RegisterPart<DocumentDeletion, &CKentoDlg::Deletion>(); }
void RegisterNetworkCommands() { RegisterPart<NetworkCommands, &CKentoDlg::Network>(); }
void RegisterProgramFileCommands() {
  RegisterPart<ProgramFileCommands, &CKentoDlg::ProgramFiles>();
}
void RegisterDocumentTypeCommands() {
  RegisterPart<DocumentTypeCommands, &CKentoDlg::TypeChoice>();
}
void RegisterEditorSideDialogs() { RegisterPart<EditorSideDialogs, &CKentoDlg::SideDialogs>(); }
void RegisterProductLineCommands() {
  RegisterPart<ProductLineCommands, &CKentoDlg::ProductLine>();
}
void RegisterProductSaveCommand() { RegisterPart<ProductSaveCommand, &CKentoDlg::ProductSave>(); }
// This group's ids come from three places: its own command table, the type filters and the
// searches. The latter two are lists whose entries carry a command id, and many ids share one
// method, so they are registered apart from RegisterPart.
void RegisterOverviewFilterCommands() {
  RegisterPart<OverviewFilterCommands, &CKentoDlg::OverviewFilters>();
  using Of = CKentoDlg::CommandOfId;
  // One handler serves every type filter. It passes the id on, and OnShowTypesOf tells from that
  // id which filter was chosen. The search handler below works the same way.
  const Of showTypes = [](CKentoDlg& dlg, int id) { dlg.OverviewFilters().OnShowTypesOf(id); };
  const Of search = [](CKentoDlg& dlg, int id) { dlg.OverviewFilters().OnSearchOf(id); };
  for (const TypeFilterCommand& c : TypeFilterCommands()) CKentoDlg::RegisterCommand(c.command, showTypes);
  // An entry added to SearchCommands() is picked up by this loop, but OnSearchOf must be able to
  // handle its id.
  for (const SearchCommand& c : SearchCommands()) CKentoDlg::RegisterCommand(c.command, search);
}
// The list has no command table registered here, only its wiring. The refill command goes straight
// to the OverviewRefill part, the same object that the constructor hands to the list, output, mail
// and filter groups.
void RegisterOverviewList() {
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) { dlg.OverviewList().Wire(); });
  CKentoDlg::RegisterCommand(cmd::RefillOverview, [](CKentoDlg& dlg) { dlg.Refill().Run(); });
}
void RegisterDunningCommand() { RegisterPart<DunningCommands, &CKentoDlg::Dunnings>(); }
void RegisterDocumentSave() { RegisterPart<DocumentSaveCommands, &CKentoDlg::Saving>(); }
// The ids run through the command table, while events of the list control need WireList on each
// window's own part.
void RegisterSelectionListCommands() {
  RegisterPart<SelectionListCommands, &CKentoDlg::SelectionListActions>();
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) { dlg.SelectionListActions().WireList(); });
}
// The message editor is wired per window, in addition to the ids, because its events do not arrive
// as commands.
void RegisterSmsCommands() {
  RegisterPart<SmsCommands, &CKentoDlg::SmsDocuments>();
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) { dlg.SmsDocuments().WireMessageEditor(); });
}
// Covers two parts. EditorView has an ordinary command table; EditorWiring offers only a list of
// ids and sorts them out itself in RunCommand, so all of them share one handler that passes the id
// on.
void RegisterEditorWiring() {
  RegisterPart<EditorView, &CKentoDlg::View>();
  const CKentoDlg::CommandOfId run = [](CKentoDlg& dlg, int id) { dlg.EditorInput().RunCommand(id); };
  for (int id : EditorWiring::CommandIds()) CKentoDlg::RegisterCommand(id, run);
  // Registered as a message and not as a command: it carries a code, which is handed unchanged to
  // the item grid of the receiving window. No part stands in between, and the grid must exist when
  // the message arrives.
  CKentoDlg::RegisterMessage(
      kMsgBeginCellEdit, [](CKentoDlg& dlg, int code) { dlg.ItemGrid()->OnBeginCellEdit(code); });
}
// The search button is wired to each window's own part, separately from the ids in the command
// table.
void RegisterRecipientCommands() {
  RegisterPart<RecipientCommands, &CKentoDlg::RecipientActions>();
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) { dlg.RecipientActions().WireSearchButton(); });
}

}  // namespace kalvo
