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
#include "app/ui/MainDialogIds.h"
#include "app/ui/ItemGridPart.h"
#include "app/ui/RecipientPart.h"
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
class DocumentTemplates;
class MailCommands;
class MailJobServer;
class MainParts;
class MainServices;
class NetworkCommands;
class OnlineCommands;
class OutputCommands;
class OverviewPart;
class OverviewStatusCommands;
class PrintCommands;
class ProductSearchCommands;
class ReportCommands;
class SearchFieldCommands;
class SettingsCommands;

class CKentoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CKentoDlg(QWidget* parent = nullptr);
  ~CKentoDlg() override;

  // --- frame ---
  QWidget* Control(int id) const;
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
  QMenu* FileMenu() const { return fileMenu_; }
  QMenuBar* MenuBar() const { return menuBar_; }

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
    CommandHandler(CommandFunction function) : function_(function) {}
    CommandHandler(CommandMember member) : member_(member) {}
    CommandHandler(CommandOfId ofId) : ofId_(ofId) {}
    void Run(CKentoDlg& dlg, int id) const;

   private:
    CommandFunction function_ = nullptr;
    CommandMember member_ = nullptr;
    CommandOfId ofId_ = nullptr;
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
  // The private window messages, as queued calls with one argument.
  using MessageHandler = void (*)(CKentoDlg&, int);
  static void RegisterMessage(int message, MessageHandler handler);
  void PostDialogMessage(int message, int wParam);
  void SendDialogMessage(int message, int wParam);
  // Timer 1: the product panel's pending action, or the mail-job server's next round.
  void StartTimer1(int ms);

  // --- command groups, each a part of the window with its own host ---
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
  bool HasEnded() const { return closing_; }
  void OnLoadConfiguration(int index);
  void SetDefaultPeriod();
  void TakeProfileItemRowLines();
  void TakeProfileDispatchWay();
  void BringToFront();
  int TimesBroughtToFront() const { return broughtToFront_; }

  // --- layouts and hints ---
  // The window takes the available part of the screen it opens on, its frame included; the
  // lists stretch to the right and bottom edges.
  void FitToScreen();
  void ShowGridPanel(bool show);
  void ShowSmsPanel(bool show);
  void ShowEmailPanel(bool show);
  void ShowLetterPanel(bool show);
  void ShowReceiptPanel(bool show);
  void LayoutMainView(bool compact);
  void LayoutMessageEditor(bool enlarge);
  void ShowTipsPanel(bool show);
  void ShowGridHint(bool show);
  void ShowOverviewHint(bool show);
  void OnTipsCheck();

  // --- commands of the main dialog ---
  void OnShowLog();
  void OnMailLog();
  void OnDeleteSqlLog();
  void OnEditConfigFile();
  void OnDialPhone();
  void OnDialMobile();
  void OnDateFieldFocus();
  void OnResetAddressFields();
  void OnSaveTemplate();
  void OnDeleteTemplate();
  void OnShowAgreement();
  void OnShowSqlLog();
  void OnShowDirectories();
  void OnAbout();
  void OnTestMail();
  // --- the template save's switch and the extended product input ---
  int SingleAddressSave = 1;
  int ExtendedProductInput = 0;
  void SwitchOffExtendedInput();

  // --- members (names of the dialog's controls) ---
  bool CloseWithoutAsking = false;
  int m_nItemRowLines = 1;
  std::string m_strDiscountPercent, m_strSkontoPercent, m_strVatId, m_strReference, m_strValidity;
  int m_nPaymentMethod = 0;
  std::string m_strPaymentTerm;
  int m_nDispatchWay = -1;
  std::string m_strSearch;
  std::string m_strInputQuantity, m_strInputExtra, m_strInputProductNumber,
      m_strInputDescription, m_strInputUnitPrice, m_strInputVat;
  std::string m_strDate;
  std::string m_strDocumentNumber, m_strSubject;
  std::string m_strClerk;
  std::string m_strWindowsUser;
  // The document being edited, saved, printed and sent: what the editor builds and a command
  // loads from the store, what the preview, the output and the mail read.
  DocumentRecord& CurrentDocument() { return currentDocument_; }
  const DocumentRecord& CurrentDocument() const { return currentDocument_; }
  // What this run's unattended steps achieved; the exit reads it.
  AutomationRecord& Automation() { return automation_; }

  // Program-wide editor and layout state read by the layouts and the loop.
  int DocumentType = 0;
  int CompactLayout = 0;
  int ShowTips = 0;
  int GridHintShown = 0, OverviewHintShown = 0;
  int MaxWindowHeight = 600;
  int CurrentProfileIndex = 0;
  int MessageWidth = 0;  // width of the message text in the list font, 0 unmeasured

  // --- document editor: types and layout ---
  void SetDocumentType(int type);
  void ShowPanelsForType(int type);
  void SetDunningGridCaptions(bool on);
  void SetupGridColumnsA();
  void SetupGridColumnsB();
  void OnTypeInvoice();
  void OnTypeProforma();
  void OnTypeOffer();
  void OnTypeOrderConfirmation();
  void OnTypeDeliveryNote();
  void OnTypeEstimate();
  void OnTypeReceipt();
  void OnTypeLetter();
  void OnTypeEmail();
  void OnTypeSms();
  void OnTypeDunning1();
  void OnTypeDunning2();
  void OnTypeDunningManual();
  void SetTypeDunning3();
  void ShowDocumentTypeMenu();  // popup 154 at the title
  void ShowSelectionPopup(QPoint at);  // popup 186 "Auswahl"
  // Shift+click on the invoice bitmap: the invoices, unpaid first.
  void OnUnpaidInvoicesFirst();

  // --- item grid and the product input line (the grid's own editing is ItemGridPart's) ---
  void OnResetProductFields();
  void OnResetProductLine();
  void OnClearProductList();
  void OnToggleExtendedProductInput();
  void OnCalculateTotals();
  void OnToggleProductListSize();
  void OnEnterKey();
  int CalcGridLayout(bool sample);
  void SetupListFonts();
  // Keys and clicks of the grid, the cell editor and the title, ahead of the controls.
  bool EditorEventFilter(QObject* watched, QEvent* event);
  int MessageEditWidth = 540;

  // --- recipient block ---
  RecipientPart& Recipient() const { return *recipient_; }
  // An address into the block (row of the address results, -1 the current address) with its
  // VAT id, reference and contact line.
  void TakeAddress(int row);

  // --- conditions and side dialogs ---
  void UpdateConditionsLine();
  void OnConditions();
  void OnExportAddressesCsv();
  void OnSalutation();
  std::string LastOpenedDocumentLabel;
  // The editor's content when it was last stored or loaded (EditorWork.h), and the header row
  // it was stored as or loaded from.
  std::string StoredWork;
  int StoredWorkId = 0;
  // The header row the last save command stored, 0 when it stored nothing: what an unattended
  // run outputs next.
  int LastSavedId() const { return lastSavedId_; }
  void NoteSaved(int id) { lastSavedId_ = id; }
  // What the outputs of the print command now running, or run last, really did: what an
  // unattended run checks after it.
  OutputTally OutputOutcomes;
  // The printers of the six roles the window's output prints on, loaded with each profile.
  LoadedPrinterSet RolePrinters;

  CProduktStrg* ProductEntryPanel() const { return productPanel_; }
  CMFECToolTip* ToolTip() const { return tooltip_; }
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
  void WireEditor();
  DocumentRecord currentDocument_;
  AutomationRecord automation_;
  std::unique_ptr<ItemGridHost> gridHost_;  // what the grid's editing asks of this window
  int lastSavedId_ = 0;
  QObject* editorEvents_ = nullptr;  // filters the editor's controls; gone before they are
  std::unique_ptr<MainServices> services_;  // installed while the window lives
  std::unique_ptr<MainParts> parts_;
  void BuildProfileMenu(const std::vector<std::string>& names);
  void WireControls();
  bool PreTranslateMessage(QObject* watched, QEvent* event);
  void PlaceMessagePanel(int panel);

  QMenuBar* menuBar_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QWidget* client_ = nullptr;
  CMFECToolTip* tooltip_ = nullptr;
  CProduktStrg* productPanel_ = nullptr;
  RecipientPart* recipient_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  std::map<int, QAction*> actions_;
  int broughtToFront_ = 0;
  bool dateDialogOpen_ = false;
  bool closing_ = false;
  void StoreTipsSwitch(int on);
  void StoreHintsSwitch(int on);
  // The grown message editor and what it covered, to give the room back exactly.
  struct MessageEditorGrowth {
    bool on = false;
    QRect list, group, editor;
  } messageEnlarged_;
  unsigned savedTipsText_ = 0, savedTipsBk_ = 0;
  bool tipsColoursSaved_ = false;
};

// The one main dialog while its modal loop runs.
extern CKentoDlg* MainDialog;

constexpr int kMsgSocketEvent = 0x1634;
constexpr int kMsgBeginCellEdit = 0x1636;
constexpr int kMsgGridContextMenu = 0x1637;

}  // namespace kalvo
