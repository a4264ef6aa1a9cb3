#pragma once
// The main dialog: the program's main window; its modal loop is the program's main loop.
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/automation/AutomationState.h"
#include "app/editor/EditedDocument.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowEnd.h"
#include "app/ui/controls/WindowTexts.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "documents/DocumentRecord.h"
#include "output/OutputState.h"
#include "printing/PrinterRoles.h"

class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QTreeWidget;
class QTextEdit;
class QComboBox;

namespace kalvo {

class AddressSearchCommands;
class CColorStaticST;
class CMFECToolTip;
class CProduktStrg;
class DocumentAutomation;
class DocumentDeletion;
class DocumentSaveCommands;
class DocumentTemplates;
class DocumentTypeCommands;
class DunningCommands;
class EditorDocumentFill;
class EditorSideDialogs;
class EditorView;
class EditorWiring;
class EditorWork;
class ProductLineCommands;
class ProductSaveCommand;
class RecipientCommands;
class MailCommands;
class MailJobServer;
class MainParts;
class MainServices;
class NetworkCommands;
class OnlineCommands;
class OutputCommands;
class OutputPrompts;
class OverviewFilterCommands;
class OverviewListCommands;
class OverviewRefill;
class OverviewPart;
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

class CKentoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CKentoDlg(QWidget* parent = nullptr);
  ~CKentoDlg() override;

  // --- frame ---
  // What the parts hold of the window: its controls by id, its status line, the exchange of its
  // edits with their values and its commands by id.
  const WindowControls& Controls() const { return *m_controls; }
  const StatusDisplay& Status() const { return *m_status; }
  EditExchange& Exchange() { return m_exchange; }
  const WindowCommands& Commands() const { return *m_commands; }
  QWidget* Control(int id) const { return m_controls->Control(id); }
  template <typename W>
  W* ControlAs(int id) const { return qobject_cast<W*>(Control(id)); }
  // Controls <-> members (true: take the controls into the members).
  void UpdateData(bool fromControls);
  void ShowStatus(const std::string& text, long docNr = 0);
  // The status line's text; a text of two lines gets the room of the status frame around it.
  void SetStatusText(const std::string& text);
  // The block's caption and, outside the compact layout, its buttons; the controls refreshed.
  void SetRecipientCaption(const std::string& customerNumber);
  // 2 removes the item (greys it when that fails), 3 greys it, anything else enables it;
  // 0 when the menu has no item with that command.
  int SetMenuItemState(QWidget* menu, int commandId, int state);
  QMenu* FileMenu() const { return m_fileMenu; }
  QMenuBar* MenuBar() const { return m_menuBar; }

  // --- commands ---
  // Menu commands, accelerators and requests from outside arrive here by command id.
  void OnCommand(int commandId);
  // A queued command: runs on the UI thread after the current event (PostMessage).
  void PostCommand(int commandId);
  // A command handler that later subjects add (their own file registers it): a function of the
  // dialog, a member function, or a function told the id it runs for, where one function serves
  // a table of commands.
  using CommandFunction = void (*)(CKentoDlg&);
  using CommandMember = void (CKentoDlg::*)();
  using CommandOfId = void (*)(CKentoDlg&, int id);
  class CommandHandler {
   public:
    CommandHandler() = default;
    CommandHandler(CommandFunction function) : m_function(function) {}
    CommandHandler(CommandMember member) : m_member(member) {}
    CommandHandler(CommandOfId ofId) : m_ofId(ofId) {}
    void Run(CKentoDlg& dlg, int id) const;

   private:
    CommandFunction m_function = nullptr;
    CommandMember m_member = nullptr;
    CommandOfId m_ofId = nullptr;
  };
  // available: whether what the command needs is built; a command without it has no menu entry
  // and no key (they would do nothing).
  using CommandAvailable = bool (*)();
  static void RegisterCommand(int commandId, CommandHandler handler,
                              CommandAvailable available = nullptr);
  static void RegisterCommand(int commandId, CommandFunction handler,
                              CommandAvailable available = nullptr) {
    RegisterCommand(commandId, CommandHandler(handler), available);
  }
  static bool HasCommand(int commandId);
  // Registered, but what it needs is not built.
  static bool CommandWithheld(int commandId);
  // Connections to the controls that later subjects add (list notifications, mouse clicks);
  // each runs once when a dialog has built its controls.
  using ControlWiring = void (*)(CKentoDlg&);
  static void RegisterControlWiring(ControlWiring wiring);
  QAction* ActionFor(int commandId) const;
  // Whether the user could give the command now: its menu entry or key is there and enabled, or
  // its button can be clicked. What another program may ask for on the instance channel.
  bool OffersCommand(int commandId) const;
  // The private window messages, as queued calls with one argument.
  using MessageHandler = void (*)(CKentoDlg&, int);
  static void RegisterMessage(int message, MessageHandler handler);
  void PostDialogMessage(int message, int wParam);
  void SendDialogMessage(int message, int wParam);
  // Timer 1: the product panel's pending action, or the mail-job server's next round.
  void StartTimer1(int ms);

  // --- command groups, each a part of the window with its own host ---
  OverviewRefill& Refill() const;
  OverviewListCommands& OverviewList() const;
  OutputCommands& Output() const;
  PrintCommands& Printing() const;
  MailCommands& Mail() const;
  MailJobServer& MailJob() const;
  ReportCommands& Reports() const;
  SearchFieldCommands& SearchFields() const;
  AddressSearchCommands& AddressSearch() const;
  ProductSearchCommands& ProductSearch() const;
  SettingsCommands& Settings() const;
  DocumentTemplates& Templates() const;
  OnlineCommands& Online() const;
  DocumentAutomation& AutomaticRuns() const;
  OverviewStatusCommands& OverviewStatus() const;
  DocumentDeletion& Deletion() const;
  NetworkCommands& Network() const;
  ProgramFileCommands& ProgramFiles() const;
  DocumentTypeCommands& TypeChoice() const;
  EditorSideDialogs& SideDialogs() const;
  ProductLineCommands& ProductLine() const;
  ProductSaveCommand& ProductSave() const;
  RecipientCommands& RecipientActions() const;
  OverviewFilterCommands& OverviewFilters() const;
  SmsCommands& SmsDocuments() const;
  SelectionListCommands& SelectionListActions() const;
  DunningCommands& Dunnings() const;
  // The window's side of an output run.
  OutputPrompts& Prompts() const;

  // --- start-up, loop and end ---
  bool OnInitDialog();
  void OnTimer(int timerId);
  // Profile n: the title, and the overview refilled unless titleOnly (or n given as -n).
  void UpdateTitle(int profile, bool titleOnly = false);
  void OnCancel();
  void OnClose();
  void OnAppExit();
  // The close-box road taken for a signal: no questions; nothing when the dialog has ended.
  void EndOnSignal();
  bool HasEnded() const { return m_closing; }
  void OnLoadConfiguration(int index);
  void BringToFront();
  int TimesBroughtToFront() const { return m_broughtToFront; }

  // --- layouts and hints ---
  // The window takes the available part of the screen it opens on, its frame included; the
  // lists stretch to the right and bottom edges.
  void FitToScreen();
  // The panels, the compact view, the message editor's room, the tips area and the hints.
  WindowLayout& Arrangement() const;
  void OnTipsCheck();

  // --- commands of the main dialog ---
  void OnDateFieldFocus();
  // The end asks nothing once this is set: the program ends by command, signal or update.
  WindowEnd& End() { return m_end; }
  void CloseWithoutAsking() { m_end.CloseWithoutAsking(); }
  bool ClosingWithoutAsking() const { return m_end.ClosingWithoutAsking(); }

  // The window's own edit outside the document (the controls follow with UpdateData).
  const WindowTexts& Texts() const { return m_texts; }
  WindowTexts& Texts() { return m_texts; }
  void SetText(std::string WindowTexts::*field, std::string value) {
    m_texts.*field = std::move(value);
  }
  // The document being edited: what the editor's widgets show and write into (the controls
  // follow with UpdateData), what the save, the preview and the change command read.
  EditedDocument& Document() { return m_document; }
  const EditedDocument& Document() const { return m_document; }
  // The record the output, the mail and the preview draw: a stored document loaded for its
  // output, or the editor's document as the preview builds it.
  DocumentRecord& CurrentDocument() { return m_currentDocument; }
  const DocumentRecord& CurrentDocument() const { return m_currentDocument; }
  // What this run's unattended steps achieved; the exit reads it.
  AutomationRecord& Automation() { return m_automation; }

  // --- document editor: types and layout ---
  int DocumentType() const { return m_document.Type(); }
  // The type alone, as a template or an unattended step acts on the document as another type;
  // View().SetDocumentType shows it.
  void SetActingType(int type) { m_document.SetActingType(type); }
  int CurrentProfileIndex() const { return m_currentProfileIndex; }
  // The title, panels, grid columns, fonts and totals as the type shows them.
  EditorView& View() const;
  // The grid's commands, the product panel's actions, the editor's keys and clicks.
  EditorWiring& EditorInput() const;
  void ShowSelectionPopup(QPoint at);  // popup 186 "Auswahl"

  // --- recipient block ---
  RecipientPart& Recipient() const { return *m_recipient; }

  // --- conditions and side dialogs ---
  ConditionsPart& Conditions() const { return *m_conditions; }
  void UpdateConditionsLine();
  // The questions before unsaved work would be lost.
  EditorWork& Work() const;
  // The edits taken into the document, then the question before its unsaved work is lost.
  bool MayEndWithWork();
  // The save commands and what the last one stored.
  DocumentSaveCommands& Saving() const;
  // The editor filled from the current document, and the document from the editor.
  EditorDocumentFill& DocumentFill() const;
  // What the outputs of the print command now running, or run last, really did: what an
  // unattended run checks after it.
  OutputTally& OutputOutcomes() { return m_outputOutcomes; }
  // The printers of the six roles the window's output prints on, loaded with each profile.
  LoadedPrinterSet& RolePrinters() { return m_rolePrinters; }

  CProduktStrg* ProductEntryPanel() const { return m_productPanel; }
  CMFECToolTip* ToolTip() const { return m_tooltip; }
  QTextEdit* MessageEditor() const;
  ItemGridPart* ItemGrid() const;
  OverviewPart* Overview() const;
  QTreeWidget* SelectionList() const;
  QComboBox* CountryCombo() const;
  CColorStaticST* StatusLine() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenu();
  void BuildProfileMenu(const std::vector<std::string>& names);
  void WireControls();
  void AttachDocumentSources();
  void AddEditExchanges();
  bool PreTranslateMessage(QObject* watched, QEvent* event);

  EditedDocument m_document;
  DocumentRecord m_currentDocument;
  AutomationRecord m_automation;
  WindowTexts m_texts;
  OutputTally m_outputOutcomes;
  LoadedPrinterSet m_rolePrinters;
  WindowEnd m_end;
  int m_currentProfileIndex = 0;

  std::unique_ptr<WindowControls> m_controls;
  std::unique_ptr<StatusDisplay> m_status;
  EditExchange m_exchange;
  std::unique_ptr<WindowCommands> m_commands;
  std::unique_ptr<MainServices> m_services;  // installed while the window lives
  std::unique_ptr<MainParts> m_parts;
  std::unique_ptr<ConditionsPart> m_conditions;

  QMenuBar* m_menuBar = nullptr;
  QMenu* m_fileMenu = nullptr;
  QWidget* m_client = nullptr;
  CMFECToolTip* m_tooltip = nullptr;
  CProduktStrg* m_productPanel = nullptr;
  RecipientPart* m_recipient = nullptr;
  QTimer* m_timer1 = nullptr;
  QTimer* m_timer2 = nullptr;
  std::map<int, QAction*> m_actions;
  int m_broughtToFront = 0;
  bool m_dateDialogOpen = false;
  bool m_closing = false;
};

constexpr int kMsgSocketEvent = 0x1634;
constexpr int kMsgBeginCellEdit = 0x1636;

}  // namespace kalvo
