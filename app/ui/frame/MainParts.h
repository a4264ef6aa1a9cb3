/*
 * Owns the parts of one main window and hands them out by reference. Each part sits behind a
 * unique_ptr, and the parts hold references to one another, so the order of the private members is
 * a rule and not a matter of taste: it decides what may be passed to whom during construction and
 * what outlives what at the end. The constructor fills every member, and none is replaced
 * afterwards.
 */
#pragma once
// The main window's command groups, made where the window is built. Each reaches the window
// through its host, which the window answers; the window's command table hands a group's ids
// to the group of the window the command arrives at.
#include <memory>

namespace kalvo {

// Declarations are enough here because the class only holds pointers and returns references. Code
// that calls a method on a part has to include that part's own header.
class AddressSearchCommands;
class CKentoDlg;
class DocumentAutomation;
class DocumentDeletion;
// The base type under which ProgramDocumentOutput is kept. Deletion goes through this type, so it
// needs a virtual destructor; the same holds for MailStore.
class DocumentOutput;
class DocumentSaveCommands;
class DocumentTemplates;
class DocumentTypeCommands;
class DunningCommands;
class EditorWork;
class EditorDocumentFill;
class EditorSideDialogs;
class EditorView;
class EditorWiring;
class ProductLineCommands;
class ProductSaveCommand;
class RecipientCommands;
class MailCommands;
class MailJobServer;
class MailStore;
class NetworkCommands;
class OnlineCommands;
class OutputCommands;
class OverviewFilterCommands;
class OverviewListCommands;
class OverviewRefill;
class OverviewStatusCommands;
class PrintCommands;
class ProductSearchCommands;
class ProgramFileCommands;
class ReportCommands;
class SearchFieldCommands;
class SelectionListCommands;
class SettingsCommands;
class SmsCommands;
class WindowLayout;
class WindowPrompts;

// One object belongs to one window and must not outlive it, since its parts are built on
// references to what the window owns.
class MainParts {
 public:
  explicit MainParts(CKentoDlg& dlg);
  ~MainParts();
  // The parts refer to each other and ConnectParts receives this very object, so a copy would make
  // no sense. Declaring these also keeps the compiler from providing a move.
  MainParts(const MainParts&) = delete;
  MainParts& operator=(const MainParts&) = delete;

  // The accessors are const but return parts that can be changed, because constness stops at the
  // pointer. During construction an accessor may be used only for a member already built.
  EditorWork& Work() const { return *m_work; }
  DocumentSaveCommands& Saving() const { return *m_save; }
  EditorDocumentFill& DocumentFill() const { return *m_fill; }
  OverviewRefill& Refill() const { return *m_refill; }
  OverviewListCommands& OverviewList() const { return *m_overviewList; }
  WindowPrompts& Prompts() const { return *m_prompts; }
  OutputCommands& Output() const { return *m_output; }
  PrintCommands& Printing() const { return *m_printing; }
  MailCommands& Mail() const { return *m_mail; }
  MailJobServer& MailJob() const { return *m_mailJob; }
  ReportCommands& Reports() const { return *m_reports; }
  SearchFieldCommands& SearchFields() const { return *m_searchFields; }
  AddressSearchCommands& AddressSearch() const { return *m_addressSearch; }
  ProductSearchCommands& ProductSearch() const { return *m_productSearch; }
  SettingsCommands& Settings() const { return *m_settings; }
  DocumentTemplates& Templates() const { return *m_templates; }
  OnlineCommands& Online() const { return *m_online; }
  DocumentAutomation& AutomaticRuns() const { return *m_automation; }
  OverviewStatusCommands& OverviewStatus() const { return *m_overviewStatus; }
  DocumentDeletion& Deletion() const { return *m_deletion; }
  NetworkCommands& Network() const { return *m_network; }
  ProgramFileCommands& ProgramFiles() const { return *m_programFiles; }
  DocumentTypeCommands& TypeChoice() const { return *m_typeChoice; }
  EditorSideDialogs& SideDialogs() const { return *m_sideDialogs; }
  ProductLineCommands& ProductLine() const { return *m_productLine; }
  ProductSaveCommand& ProductSave() const { return *m_productSave; }
  RecipientCommands& RecipientActions() const { return *m_recipientActions; }
  OverviewFilterCommands& OverviewFilters() const { return *m_overviewFilters; }
  SelectionListCommands& SelectionListActions() const { return *m_selectionList; }
  SmsCommands& SmsDocuments() const { return *m_sms; }
  WindowLayout& Arrangement() const { return *m_layout; }
  EditorView& View() const { return *m_view; }
  EditorWiring& EditorInput() const { return *m_editorInput; }
  DunningCommands& Dunnings() const { return *m_dunnings; }

 private:
  // First in, last out: m_fill keeps using it.
  std::unique_ptr<EditorWork> m_work;
  std::unique_ptr<WindowLayout> m_layout;
  std::unique_ptr<EditorView> m_view;
  // Stands early because the list, output, mail, network, type choice, filter and dunning groups
  // all take it.
  std::unique_ptr<OverviewRefill> m_refill;
  std::unique_ptr<OverviewListCommands> m_overviewList;
  std::unique_ptr<WindowPrompts> m_prompts;
  std::unique_ptr<OutputCommands> m_output;
  // Wraps m_output for m_printing, which sees only the base type. Like m_mailStore it has no
  // accessor, since a single part uses it.
  std::unique_ptr<DocumentOutput> m_programOutput;
  std::unique_ptr<PrintCommands> m_printing;
  std::unique_ptr<MailStore> m_mailStore;
  std::unique_ptr<MailCommands> m_mail;
  std::unique_ptr<MailJobServer> m_mailJob;
  std::unique_ptr<ReportCommands> m_reports;
  std::unique_ptr<SearchFieldCommands> m_searchFields;
  std::unique_ptr<AddressSearchCommands> m_addressSearch;
  std::unique_ptr<ProductSearchCommands> m_productSearch;
  std::unique_ptr<SettingsCommands> m_settings;
  std::unique_ptr<DocumentTemplates> m_templates;
  std::unique_ptr<OnlineCommands> m_online;
  std::unique_ptr<DocumentDeletion> m_deletion;
  std::unique_ptr<NetworkCommands> m_network;
  std::unique_ptr<ProgramFileCommands> m_programFiles;
  std::unique_ptr<DocumentTypeCommands> m_typeChoice;
  std::unique_ptr<ProductLineCommands> m_productLine;
  std::unique_ptr<ProductSaveCommand> m_productSave;
  // Needs the address search and search fields above it, and is itself passed to the side dialogs,
  // the fill and the save.
  std::unique_ptr<RecipientCommands> m_recipientActions;
  std::unique_ptr<EditorSideDialogs> m_sideDialogs;
  std::unique_ptr<OverviewFilterCommands> m_overviewFilters;
  std::unique_ptr<SelectionListCommands> m_selectionList;
  std::unique_ptr<SmsCommands> m_sms;
  std::unique_ptr<EditorDocumentFill> m_fill;
  // After the fill: its status command loads a document as the output does.
  std::unique_ptr<OverviewStatusCommands> m_overviewStatus;
  // Takes the fill, templates and recipient actions, so it follows them; dunnings and automation
  // below take it in turn.
  std::unique_ptr<DocumentSaveCommands> m_save;
  std::unique_ptr<EditorWiring> m_editorInput;
  std::unique_ptr<DunningCommands> m_dunnings;
  // Last, because it draws on the save, templates and type choice; it is therefore destroyed
  // before them.
  std::unique_ptr<DocumentAutomation> m_automation;
};

}  // namespace kalvo
