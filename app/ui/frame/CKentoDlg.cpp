/*
 * Builds the main window and routes what happens in it: button clicks, menu entries and posted
 * messages arrive as numbers, are looked up in tables of registered handlers, and the handler runs
 * on this window. Typed values move between the edits and the document through one list of
 * exchanges that UpdateData runs in either direction, so code that reads the document takes the
 * edits first. The close box, the exit command and a signal meet in OnCancel, which asks its
 * questions, stops the network and the mail job, empties the log queue and only then ends the
 * dialog's loop.
 */
#include "app/ui/frame/CKentoDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/automation/AutomationState.h"
#include "app/automation/TemplateOkCopy.h"
#include "app/editor/CurrentDocumentLoad.h"
#include "app/ui/controls/EditTexts.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/EditorWiring.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/frame/MainDialogControls.h"
#include "app/ui/frame/MainParts.h"
#include "app/ui/frame/MainServices.h"
#include "app/ui/frame/ProgramTermination.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/output/WindowPrompts.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/widgets/CMyDatum.h"
#include "app/ui/widgets/KeyHold.h"
#include "core/DataFolder.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/log/LogQueue.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ProgramIcon.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "documents/DocumentValues.h"
#include "documents/PlaceholderSources.h"
#include "platform/Decimal.h"

namespace kalvo {

namespace {

// A static inside a function is built on first use, so a registration finds a ready map even
// during static initialisation, whatever order the sources are initialised in. The other tables
// below follow the same pattern.
std::map<int, CKentoDlg::CommandHandler>& Handlers() {
  static std::map<int, CKentoDlg::CommandHandler> handlers;
  return handlers;
}

// Holds entries only for commands registered with a condition; no entry means that nothing
// withholds the command.
std::map<int, CKentoDlg::CommandAvailable>& Availability() {
  static std::map<int, CKentoDlg::CommandAvailable> available;
  return available;
}

std::map<int, CKentoDlg::MessageHandler>& MessageHandlers() {
  static std::map<int, CKentoDlg::MessageHandler> handlers;
  return handlers;
}

std::vector<CKentoDlg::ControlWiring>& ControlWirings() {
  static std::vector<CKentoDlg::ControlWiring> wirings;
  return wirings;
}

// Edits and the members they exchange with.
const EditText<WindowTexts> kExchange[] = {
    {idc::Search, &WindowTexts::search},
};
// A table of its own because its rows point to members of another struct: these texts belong to
// the document, the search text above to the window.
const EditText<DocumentTexts> kDocumentExchange[] = {
    {idc::Date, &DocumentTexts::date},
    {idc::Subject, &DocumentTexts::subject},
};
// The total fields and the grid's texts they show.
const EditText<GridTotals> kTotalsExchange[] = {
    {idc::Subtotal1, &GridTotals::subtotal1},
    {idc::DiscountAmount, &GridTotals::discountAmount},
    {idc::Subtotal2, &GridTotals::subtotal2},
    {idc::VatAmount, &GridTotals::vatAmount},
    {idc::SkontoAmount, &GridTotals::skontoAmount},
    {idc::FinalAmount, &GridTotals::finalAmount}};

}  // namespace

// The order of the steps matters: the controls are created before the parts that work on them, and
// the registered wirings and the services come after the parts.
CKentoDlg::CKentoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("102");
  setWindowTitle(QString());
  // Icon 128; the dialogs this window owns take it from here.
  setWindowIcon(ProgramIcon());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_menuBar = new QMenuBar(this);
  layout->setMenuBar(m_menuBar);
  m_client = new QWidget(this);
  m_client->setFont(DialogFont());
  layout->addWidget(m_client);
  // The call creates the controls and returns the size they need, which FitToScreen later treats
  // as the lower limit.
  m_client->setMinimumSize(CreateMainDialogControls(m_client));
  m_controls = std::make_unique<WindowControls>(*this, *m_client);
  m_status = std::make_unique<StatusDisplay>(*m_controls);
  // A command chosen there comes back through OnCommand; HasCommand answers whether an id has a
  // handler that may run at the moment.
  m_commands = std::make_unique<WindowCommands>(
      *this, [this](int id) { OnCommand(id); }, &CKentoDlg::HasCommand);
  m_recipient = new RecipientPart(m_document.Recipient(), m_client, this);
  m_conditions = std::make_unique<ConditionsPart>(m_document.Conditions(), m_client);
  AddEditExchanges();
  AttachDocumentSources();
  m_tooltip = new CMFECToolTip(m_client);
  m_tooltip->SetParentDialog(m_client);
  m_parts = std::make_unique<MainParts>(*this);
  m_timer1 = new QTimer(this);
  m_timer1->setSingleShot(false);
  connect(m_timer1, &QTimer::timeout, this, [this] { OnTimer(1); });
  m_timer2 = new QTimer(this);
  connect(m_timer2, &QTimer::timeout, this, [this] { OnTimer(2); });
  BuildMenu();
  WireControls();
  m_parts->EditorInput().Wire();
  // Run after m_parts is made, so a wiring may use the accessors that reach into it.
  for (ControlWiring wiring : ControlWirings()) wiring(*this);
  m_services = std::make_unique<MainServices>(*this);
  InstallPlaceholderSources();
}

CKentoDlg::~CKentoDlg() {
  // The services go first by hand, while the parts, the controls and the document they were built
  // on still exist.
  m_services.reset();
}

QTextEdit* CKentoDlg::MessageEditor() const { return ControlAs<QTextEdit>(idc::MessageEditor); }
ItemGridPart* CKentoDlg::ItemGrid() const { return ControlAs<ItemGridPart>(idc::ItemGrid); }
OverviewPart* CKentoDlg::Overview() const { return ControlAs<OverviewPart>(idc::OverviewList); }
QTreeWidget* CKentoDlg::SelectionList() const { return ControlAs<QTreeWidget>(idc::SelectionList); }
QComboBox* CKentoDlg::CountryCombo() const { return ControlAs<QComboBox>(idc::CountryCombo); }
CColorStaticST* CKentoDlg::StatusLine() const { return ControlAs<CColorStaticST>(idc::StatusLine); }
// This and the accessors below reach through m_parts, so they may be used only once the
// constructor has made it.
EditorWork& CKentoDlg::Work() const { return m_parts->Work(); }
EditorView& CKentoDlg::View() const { return m_parts->View(); }
EditorWiring& CKentoDlg::EditorInput() const { return m_parts->EditorInput(); }
DunningCommands& CKentoDlg::Dunnings() const { return m_parts->Dunnings(); }
OutputPrompts& CKentoDlg::Prompts() const { return m_parts->Prompts(); }
DocumentSaveCommands& CKentoDlg::Saving() const { return m_parts->Saving(); }
EditorDocumentFill& CKentoDlg::DocumentFill() const { return m_parts->DocumentFill(); }
OverviewRefill& CKentoDlg::Refill() const { return m_parts->Refill(); }
OverviewListCommands& CKentoDlg::OverviewList() const { return m_parts->OverviewList(); }
OutputCommands& CKentoDlg::Output() const { return m_parts->Output(); }
PrintCommands& CKentoDlg::Printing() const { return m_parts->Printing(); }
MailCommands& CKentoDlg::Mail() const { return m_parts->Mail(); }
MailJobServer& CKentoDlg::MailJob() const { return m_parts->MailJob(); }
ReportCommands& CKentoDlg::Reports() const { return m_parts->Reports(); }
SearchFieldCommands& CKentoDlg::SearchFields() const { return m_parts->SearchFields(); }
AddressSearchCommands& CKentoDlg::AddressSearch() const { return m_parts->AddressSearch(); }
ProductSearchCommands& CKentoDlg::ProductSearch() const { return m_parts->ProductSearch(); }
SettingsCommands& CKentoDlg::Settings() const { return m_parts->Settings(); }
DocumentTemplates& CKentoDlg::Templates() const { return m_parts->Templates(); }
OnlineCommands& CKentoDlg::Online() const { return m_parts->Online(); }
DocumentAutomation& CKentoDlg::AutomaticRuns() const { return m_parts->AutomaticRuns(); }
OverviewStatusCommands& CKentoDlg::OverviewStatus() const { return m_parts->OverviewStatus(); }
DocumentDeletion& CKentoDlg::Deletion() const { return m_parts->Deletion(); }
NetworkCommands& CKentoDlg::Network() const { return m_parts->Network(); }
ProgramFileCommands& CKentoDlg::ProgramFiles() const { return m_parts->ProgramFiles(); }
DocumentTypeCommands& CKentoDlg::TypeChoice() const { return m_parts->TypeChoice(); }
EditorSideDialogs& CKentoDlg::SideDialogs() const { return m_parts->SideDialogs(); }
ProductLineCommands& CKentoDlg::ProductLine() const { return m_parts->ProductLine(); }
ProductSaveCommand& CKentoDlg::ProductSave() const { return m_parts->ProductSave(); }
RecipientCommands& CKentoDlg::RecipientActions() const { return m_parts->RecipientActions(); }
OverviewFilterCommands& CKentoDlg::OverviewFilters() const {
  return m_parts->OverviewFilters();
}
SmsCommands& CKentoDlg::SmsDocuments() const { return m_parts->SmsDocuments(); }
SelectionListCommands& CKentoDlg::SelectionListActions() const { return m_parts->SelectionListActions(); }
WindowLayout& CKentoDlg::Arrangement() const { return m_parts->Arrangement(); }

void CKentoDlg::AddEditExchanges() {
  // Each entry serves both directions: true reads the edits into the values, false fills the edits
  // from them.
  m_exchange.Add([this](bool fromControls) {
    ExchangeEditTexts(*m_client, kExchange, m_texts, fromControls);
    ExchangeEditTexts(*m_client, kDocumentExchange, m_document.Texts(), fromControls);
    // The hidden number field shows what the document is stored as; nothing types into it.
    if (!fromControls)
      if (auto* number = ControlAs<QLineEdit>(idc::DocumentNumber))
        number->setText(m_document.Number() ? QString::number(m_document.Number()) : QString());
  });
  // The totals travel through a local copy. It starts from the grid's values, so a member that the
  // table does not list goes back unchanged when the edits are taken.
  m_exchange.Add([this](bool fromControls) {
    GridTotals totals = ItemGrid()->Totals();
    ExchangeEditTexts(*m_client, kTotalsExchange, totals, fromControls, EditForm::Amount);
    if (fromControls) ItemGrid()->SetTotals(totals);
  });
  m_exchange.Add([this](bool fromControls) { m_recipient->Exchange(fromControls); });
}

// After changing a value behind an edit, call this with false; otherwise the next take puts the
// edit's old text back over the new value.
void CKentoDlg::UpdateData(bool fromControls) {
  if (fromControls)
    m_exchange.Take();
  else
    m_exchange.Show();
}

void CKentoDlg::ShowStatus(const std::string& text, long docNr) { m_status->Show(text, docNr); }

void CKentoDlg::SetStatusText(const std::string& text) { m_status->SetText(text); }

// The refill covers all exchanged edits, not just the caption, so typed text has to be taken
// before this call or the stored values replace it.
void CKentoDlg::SetRecipientCaption(const std::string& customerNumber) {
  m_recipient->SetCaption(customerNumber, !Arrangement().CompactLayout());
  UpdateData(false);
}

void CKentoDlg::UpdateConditionsLine() { m_conditions->ShowLine(m_document.Type()); }

void CKentoDlg::AttachDocumentSources() {
  // The grid's cells and the message editor are where lines and text are typed: each change
  // tells the document, which reads them when it is next asked.
  ItemGridPart* grid = ItemGrid();
  QTextEdit* message = MessageEditor();
  // Both readers capture bare widget pointers, so the document may be asked for lines or text only
  // while the window's controls exist.
  m_document.AttachSources([grid] { return TakeGridRows(*grid); },
                           [message] { return message->toPlainText().toStdString(); });
  QAbstractItemModel* rows = grid->model();
  auto linesChanged = [this] { m_document.MarkLinesChanged(); };
  // The model reports inserted, removed or moved rows and resets by signals of their own, not by
  // dataChanged. Without the connection to rowsMoved, for instance, a reordering would leave the
  // document with the old order of lines.
  connect(rows, &QAbstractItemModel::dataChanged, this, linesChanged);
  connect(rows, &QAbstractItemModel::rowsInserted, this, linesChanged);
  connect(rows, &QAbstractItemModel::rowsRemoved, this, linesChanged);
  connect(rows, &QAbstractItemModel::rowsMoved, this, linesChanged);
  connect(rows, &QAbstractItemModel::columnsInserted, this, linesChanged);
  connect(rows, &QAbstractItemModel::columnsRemoved, this, linesChanged);
  connect(rows, &QAbstractItemModel::modelReset, this, linesChanged);
  connect(rows, &QAbstractItemModel::layoutChanged, this, linesChanged);
  // The signal also comes for text set by code, so filling the editor marks the message as changed
  // just as typing does.
  connect(message, &QTextEdit::textChanged, this, [this] { m_document.MarkMessageChanged(); });
}

void CKentoDlg::OnDateFieldFocus() {
  UpdateData(true);
  // Opening and closing the dialog moves the focus about; the flag keeps a focus event that
  // returns to the date field meanwhile from opening a second dialog.
  if (m_dateDialogOpen) return;
  m_dateDialogOpen = true;
  CMyDatum dlg(this);
  dlg.m_date = ParseDateText(m_document.Texts().date);
  // The date field's top left corner in screen coordinates, since the dialog is a window of its
  // own.
  dlg.m_position = Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  // A cancelled dialog leaves the date text as it was typed.
  if (dlg.exec() == QDialog::Accepted) {
    m_document.Texts().date = FormatDateText(dlg.m_date, 0);
    UpdateData(false);
  }
  // The focus leaves the date field before the flag is cleared. The other way round, a focus event
  // on that field could open the dialog again at once.
  Control(idc::Search)->setFocus();
  m_dateDialogOpen = false;
}

namespace {
// The entry of the command in the menu or its submenus.
QAction* FindMenuAction(QWidget* menu, int commandId) {
  // Searches depth first and the first match wins. An entry that opens a submenu is searched but
  // never matched itself. An entry without data reads as 0, so 0 cannot serve as a command id
  // here.
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      if (QAction* found = FindMenuAction(a->menu(), commandId)) return found;
    } else if (a->data().toInt() == commandId) {
      return a;
    }
  }
  return nullptr;
}
}  // namespace

// State 2 takes the entry out of the menu, 3 greys it, other values enable it. A null menu stands
// for the menu bar. Returns 1 when the entry was found and 0 when not.
int CKentoDlg::SetMenuItemState(QWidget* menu, int commandId, int state) {
  if (!menu) menu = m_menuBar;
  QAction* a = FindMenuAction(menu, commandId);
  if (!a) return 0;
  if (state == 2) {
    // The entry is only detached and the QAction lives on, which is how OffersCommand recognises
    // it by its lack of widgets. A later search of the menu no longer finds it, so another state
    // cannot bring it back. The loop runs over a list returned by value, so removing inside it is
    // allowed.
    for (QObject* o : a->associatedObjects())
      if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(a);
    return 1;
  }
  a->setEnabled(state != 3);
  return 1;
}

// A handler comes in one of three forms, and whichever is set runs. The form that receives the id
// lets one function serve several commands.
void CKentoDlg::CommandHandler::Run(CKentoDlg& dlg, int id) const {
  if (m_function) m_function(dlg);
  if (m_member) (dlg.*m_member)();
  if (m_ofId) m_ofId(dlg, id);
}

void CKentoDlg::RegisterCommand(int commandId, CommandHandler handler,
                                CommandAvailable available) {
  // A second registration for an id replaces the first. Registering without a condition also
  // erases an earlier one, which would otherwise go on withholding the new handler.
  Handlers()[commandId] = handler;
  if (available)
    Availability()[commandId] = available;
  else
    Availability().erase(commandId);
}

// True only where a condition exists and refuses now. An id without a handler is not withheld,
// although HasCommand answers false for it.
bool CKentoDlg::CommandWithheld(int commandId) {
  auto it = Availability().find(commandId);
  return it != Availability().end() && !it->second();
}

// The condition is evaluated at each call, so the answer may change from one call to the next.
bool CKentoDlg::HasCommand(int commandId) {
  if (Handlers().count(commandId) == 0) return false;
  auto it = Availability().find(commandId);
  return it == Availability().end() || it->second();
}

// Reaches only windows constructed afterwards, because the constructor runs the list once.
void CKentoDlg::RegisterControlWiring(ControlWiring wiring) {
  ControlWirings().push_back(wiring);
}

QAction* CKentoDlg::ActionFor(int commandId) const {
  auto it = m_actions.find(commandId);
  return it == m_actions.end() ? nullptr : it->second;
}

// A command with a menu entry is judged by that entry alone; the button with the same id counts
// only when there is no entry.
bool CKentoDlg::OffersCommand(int commandId) const {
  if (!HasCommand(commandId)) return false;
  // A dialog open over the window keeps its menu and buttons from the user.
  const QWidget* modal = QApplication::activeModalWidget();
  // The window itself runs through exec(), which makes it modal, hence the exception for this.
  if (modal && modal != this) return false;
  // An entry taken out of the menu has no widget left.
  if (const QAction* a = ActionFor(commandId))
    return a->isEnabled() && !a->associatedObjects().isEmpty();
  const QWidget* button = Control(commandId);
  return button && qobject_cast<const QAbstractButton*>(button) && button->isEnabled() &&
         button->isVisible();
}

void CKentoDlg::PostCommand(int commandId) { m_commands->PostCommand(commandId); }

// An id without a handler is ignored. Conditions and greyed entries are not checked here, so a
// caller that gets ids from outside asks OffersCommand first, as the instance channel does.
void CKentoDlg::OnCommand(int commandId) {
  auto it = Handlers().find(commandId);
  if (it != Handlers().end()) it->second.Run(*this, commandId);
}

void CKentoDlg::RegisterMessage(int message, MessageHandler handler) {
  MessageHandlers()[message] = handler;
}

// Runs the handler at once, inside the caller's call; a message without a handler is dropped.
void CKentoDlg::SendDialogMessage(int message, int wParam) {
  auto it = MessageHandlers().find(message);
  if (it != MessageHandlers().end()) it->second(*this, wParam);
}

// The handler runs from the event loop after the current code has returned, in the window's thread
// even when posted from another. With this as context, Qt drops a pending call if the window is
// destroyed first.
void CKentoDlg::PostDialogMessage(int message, int wParam) {
  QMetaObject::invokeMethod(
      this, [this, message, wParam] { SendDialogMessage(message, wParam); }, Qt::QueuedConnection);
}

// Starting a timer that already runs restarts it with the new interval.
void CKentoDlg::StartTimer1(int ms) { m_timer1->start(ms); }

void CKentoDlg::BringToFront() {
  // The instance channel returns this count to the other start, so the third request answers "OK
  // 3".
  ++m_broughtToFront;
  // show() alone would leave a minimised window minimised.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void CKentoDlg::WireControls() {
  // Every button reaches the dialog by its control id, as its command.
  for (QAbstractButton* b : m_client->findChildren<QAbstractButton*>()) {
    // A name that is not a number gives 0, and such a button is not connected to a command.
    int id = b->objectName().toInt();
    // The tips switch has a slot of its own and does not pass through the command table.
    if (id == idc::TipsCheck) {
      connect(b, &QAbstractButton::clicked, this, [this] { OnTipsCheck(); });
    } else if (id != 0) {
      connect(b, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
  }
  // Moves without a pressed button reach the filter only from widgets that track the mouse;
  // the help tips follow them.
  m_client->setMouseTracking(true);
  for (QWidget* w : m_client->findChildren<QWidget*>()) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }
  // Mouse events of a scrolling widget arrive at its viewport, so the filter has to sit there.
  // Installing the same filter a second time does not make it run twice.
  ItemGrid()->viewport()->installEventFilter(this);
  Overview()->viewport()->installEventFilter(this);
  m_client->installEventFilter(this);  // its size follows the window's
}

void CKentoDlg::FitToScreen() {
  QScreen* s = screen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  // The limit never falls below 600, even on a lower screen.
  Arrangement().SetMaxWindowHeight(std::max(avail.height(), 600));
  // The frame the window system adds is known once the window exists.
  winId();
  // Without a native window the handle is null and the margins count as zero.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const int menu = m_menuBar->sizeHint().height();
  const QSize least = m_client->minimumSize();
  // What the screen leaves inside the frame, but at least the size the controls need. With 1920
  // available and a frame of 1 on each side the width is 1918; with 1080 available, 30 and 1 for
  // the frame and 22 for the menu, the height is 1027.
  const int width = std::max(least.width(), avail.width() - frame.left() - frame.right());
  const int height = std::max(least.height(), avail.height() - frame.top() - frame.bottom() - menu);
  for (int id : {idc::SelectionList, idc::StatusGroup, idc::OverviewList, idc::StatusLine}) {
    QWidget* c = Control(id);
    QRect r = c->geometry();
    // Right edges only move outwards. At a width of 1918 the lists and the group reach to 1903 and
    // the status line to 1900, unless they already end further right.
    r.setRight(std::max(r.right(), width - (id == idc::StatusLine ? 18 : 15)));
    c->setGeometry(r);
  }
  QRect o = Overview()->geometry();
  // Only the overview takes up spare height: at 1027 its bottom goes to 1022.
  o.setBottom(std::max(o.bottom(), height - 5));
  Overview()->setGeometry(o);
  // setGeometry places the window without its frame, so the origin moves in by the frame's left
  // and top. The menu's height, taken off for the controls' area, is added back: 1027 + 22 = 1049.
  setGeometry(QRect(avail.topLeft() + QPoint(frame.left(), frame.top()), QSize(width, height + menu)));
  // A window manager keeps the window maximised on its screen.
  setWindowState(windowState() | Qt::WindowMaximized);
}

void CKentoDlg::OnTipsCheck() {
  const int s = ControlAs<QCheckBox>(idc::TipsCheck)->isChecked() ? 1 : 0;
  WindowLayout& layout = Arrangement();
  // The choice is applied to the running window and stored separately, so it needs both calls.
  layout.SetTipsShown(s == 1);
  WindowLayout::StoreTipsSwitch(s);
  if (s == 1) {
    layout.ShowTipsPanel(true);
    // The hints are for near-empty lists: the grid's comes only without lines, the overview's with
    // two rows at most.
    if (ItemGrid()->rowCount() == 0) layout.ShowGridHint(true);
    if (Overview()->RowCount() <= 2) layout.ShowOverviewHint(true);
  } else {
    // A tip that is on the screen at this moment would otherwise stay after the switch-off.
    m_tooltip->HideTip();
    WindowLayout::StoreHintsSwitch(0);
    layout.ShowTipsPanel(false);
  }
}

void CKentoDlg::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }

// The three roads out of the window: close box, exit command, direct cancel.
void CKentoDlg::closeEvent(QCloseEvent* event) {
  // The close box asks before typed work is lost (a signal ends without asking).
  if (!m_closing && !TerminationRequested() && !MayEndWithWork()) {
    event->ignore();
    return;
  }
  // The question about typed work is settled here, so OnCancel skips its own question about
  // ending. Those about connected users and unsent copies still come.
  m_end.CloseWithoutAsking();
  QDialog::closeEvent(event);  // runs reject(), i.e. OnCancel; ignored when it keeps running
}

// Escape and QDialog's close event both call reject(), so they pass through OnCancel's checks
// instead of ending the dialog directly.
void CKentoDlg::reject() { OnCancel(); }

bool CKentoDlg::MayEndWithWork() {
  // Takes the edits first so that text typed a moment ago counts as unsaved work.
  UpdateData(true);
  return Work().MayEnd();
}

void CKentoDlg::done(int result) {
  // Set before the base call, because QDialog::done closes the window and may come back through
  // closeEvent and OnCancel. With the flag up, the first does not ask and the second returns at
  // once.
  m_closing = true;
  QDialog::done(result);
}

void CKentoDlg::OnClose() {
  m_end.CloseWithoutAsking();
  // close() sends a close event, so closeEvent still asks about typed work; only the plain
  // question about ending is dropped.
  close();
}

void CKentoDlg::OnAppExit() {
  // The ".OK" copy tells an outside caller that the template's document is stored (and output
  // when asked); a failed or skipped automation leaves none, whichever way the program ends.
  const std::string& tpl = Options().autoDocumentTemplatePath;
  // Three conditions: the automation noted its document as done, a template path was given, and
  // the template file still exists.
  if (Automation().autoDocumentDone && !tpl.empty() && FileExists(tpl)) {
    // Without it the caller takes the run for failed: stored, but not told.
    if (const std::optional<std::string> failure = WriteOkCopy(tpl)) {
      ShowMessage(*failure);  // and to the event log
      // With -E, InitInstance makes the exit code from this record after the loop has ended.
      NoteRunOutcome(Automation(), RunOutcome::OutputFailed);
    }
  }
  m_end.CloseWithoutAsking();
  OnCancel();
}

void CKentoDlg::EndOnSignal() {
  if (m_closing) return;
  m_end.CloseWithoutAsking();
  OnCancel();
}

void CKentoDlg::OnCancel() {
  // done() sets the flag, so the closing steps run once even when several ways out meet.
  if (m_closing) return;
  // A signal ends the program without asking: there may be nobody to answer, and unsent
  // copies stay marked unsent for the next start.
  const bool signalled = TerminationRequested();
  // The count includes one user that the message leaves out: with 3 connected it speaks of 2, and
  // with 1 there is no question.
  if (Network().ConnectedUsers() >= 2 && !signalled) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "Möchten Sie wirklich den Kalvento - Server beenden? %d Benutzer ist (sind) noch "
                  "angemeldet!",
                  Network().ConnectedUsers() - 1);
    if (ShowMessage(buf, MessageButtons::YesNo) != DialogResult::Yes) return;
  }
  if (!signalled) Mail().OfferUnsentCopies();
  if (!m_end.ClosingWithoutAsking()) {
    // Unsaved editor work gets its own question, whose safe answer is the default; the plain
    // one would let Escape and Enter throw the work away.
    UpdateData(true);
    // One question or the other is asked, not both: with unsaved work MayEnd decides, without it
    // the plain question does. A refusal returns before anything has been stopped.
    if (m_document.Unsaved()) {
      if (!Work().MayEnd()) return;
    } else if (ShowMessage("Wollen Sie das Programm wirklich beenden?", MessageButtons::YesNo) !=
               DialogResult::Yes) {
      return;
    }
  }
  // A signal during one of the questions may have ended the dialog already.
  if (m_closing) return;
  // No way back from here: nothing below asks or returns early, so a check that may keep the
  // window open belongs above this line.
  if (Options().multiUserDisabled == 0) Network().Stop();
  // The mail-job round ends before the log closes: what it logged goes in.
  MailJob().Stop();
  // This call only queues the entry, so the flush has to follow it for the last line to be written
  // before the loop ends.
  QueueLogEntry(0, "Programm wurde beendet");
  FlushLogQueue();
  m_timer1->stop();
  m_timer2->stop();
  // The result is the same for each way out; InitInstance does not read it.
  done(QDialog::Rejected);
}

}  // namespace kalvo
