// The main loop's own mechanisms: timers, the input filter in front of the controls, the title.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/frame/CommandRegistration.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/overview/OverviewFilterCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileList.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "messaging/SendMail.h"
#include "messaging/WorkstationIdentity.h"
#include "messaging/mailjob/ServerMail.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
namespace {

// The enabled menu or accelerator action of the dialog whose key this is, or none.
QAction* ProgramKeyAction(const QWidget& dlg, const QKeyEvent* event) {
  const QKeySequence pressed(event->keyCombination());
  for (QAction* action : dlg.actions())
    if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
  return nullptr;
}

int Lookup(const std::map<int, int>& table, int key) {
  auto it = table.find(key);
  return it == table.end() ? 0 : it->second;
}

// Ctrl+click on a type bitmap shows only that type in the overview.
const std::map<int, int> kTypeFilterCommands = {{idc::InvoiceBitmap, cmd::ShowInvoices},
                                                {idc::OfferBitmap, cmd::ShowOffers},
                                                {idc::DeliveryNoteBitmap, cmd::ShowDeliveryNotes},
                                                {idc::EstimateBitmap, cmd::ShowEstimates},
                                                {idc::LetterBitmap, cmd::ShowLetters},
                                                {idc::EmailBitmap, cmd::ShowEmails},
                                                {idc::SmsBitmap, cmd::ShowSms},
                                                {idc::Dunning1Bitmap, cmd::ShowDunnings},
                                                {idc::Dunning2Bitmap, cmd::ShowDunnings},
                                                {idc::DunningManualBitmap, cmd::ShowDunnings},
                                                {idc::ReceiptBitmap, cmd::ShowReceipts},
                                                {idc::ProformaBitmap, cmd::ShowProformas},
                                                {idc::OrderConfirmationBitmap, cmd::ShowOrderConfirmations}};

// Right click on a type bitmap: that type, then a template of it.
const std::map<int, int> kTypeCommands = {{idc::LetterBitmap, cmd::TypeLetter},
                                          {idc::SmsBitmap, cmd::TypeSms},
                                          {idc::EmailBitmap, cmd::TypeEmail},
                                          {idc::InvoiceBitmap, cmd::TypeInvoice},
                                          {idc::ProformaBitmap, cmd::TypeProforma},
                                          {idc::OfferBitmap, cmd::TypeOffer},
                                          {idc::OrderConfirmationBitmap, cmd::TypeOrderConfirmation},
                                          {idc::DeliveryNoteBitmap, cmd::TypeDeliveryNote},
                                          {idc::EstimateBitmap, cmd::TypeEstimate},
                                          {idc::Dunning1Bitmap, cmd::TypeDunning1},
                                          {idc::Dunning2Bitmap, cmd::TypeDunning2},
                                          {idc::DunningManualBitmap, cmd::TypeDunningManual}};

// Right click on other controls: a second command of theirs (the receipt bitmap has none).
const std::map<int, int> kRightClickCommands = {{idc::PrintButton, cmd::PrintInvoiceWithoutSlip},
                                                {idc::SaveNewButton, cmd::SaveTemplate},
                                                {idc::PreviewButton, cmd::PrintMessageText},
                                                {idc::SearchProductButton, cmd::ShowLastProductNumber},
                                                {idc::SampleAddressesButton, cmd::SampleAddressesR},
                                                {idc::SearchAddressBlockButton, cmd::ShowCustomerDocuments},
                                                {idc::SearchButton, cmd::LoadAddressQuery},
                                                {idc::ReceiptBitmap, 0}};

// Right click on an overview column's header: the search or filter of that column.
const std::map<int, int> kHeaderCommands = {{0, cmd::ShowCustomerDocuments},
                                            {1, cmd::ShowAllDocumentTypes},
                                            {2, cmd::SearchCustomerNumber},
                                            {3, cmd::SearchDocumentNumber},
                                            {4, cmd::SearchCustomerName},
                                            {5, cmd::SearchCustomerName},
                                            {6, cmd::SearchCustomerName},
                                            {8, cmd::SearchZip},
                                            {9, cmd::SearchCity},
                                            {11, cmd::SearchAmount},
                                            {15, cmd::SearchRemark}};

// The column of the overview under x (viewport pixels, scrolling not counted).
int OverviewColumnAt(QTreeView* list, int x) {
  int edge = 0;
  for (int c = 0; c < list->header()->count(); ++c) {
    edge += list->header()->isSectionHidden(c) ? 0 : list->header()->sectionSize(c);
    if (x < edge) return c;
  }
  return -1;
}

}  // namespace

void CKentoDlg::ShowSelectionPopup(QPoint at) {
  // Popup 186 "Auswahl" holds what the menu of that name holds.
  QMenu popup(this);
  popup.setObjectName("186");
  for (QAction* a : m_menuBar->actions())
    if (a->menu() && a->text().remove('&') == "Auswahl") popup.addActions(a->menu()->actions());
  if (popup.actions().isEmpty()) return;
  popup.exec(at);
}

void RegisterMainLoop() {
  CKentoDlg::RegisterCommand(cmd::SelectionPopup, [](CKentoDlg& d) {
    d.ShowSelectionPopup(d.Overview()->mapToGlobal(QPoint(20, 0)));
  });
}

void CKentoDlg::OnTimer(int timerId) {
  if (timerId == 2) {
    ItemGridPart* grid = ItemGrid();
    if (m_productPanel) m_productPanel->OnIdleTick(grid->CurrentCell() == 0 && !grid->ContextMenuOpen());
    grid->OnIdleTick();
    return;
  }
  if (timerId == 1) {
    m_timer1->stop();
    if (Options().mailJobServerMode) {
      MailJob().RunRound();
      // The exit command may have come while the round ran.
      if (!m_closing) m_timer1->start(kMailJobPollMs);
      return;
    }
    if (m_productPanel) m_productPanel->RunAction();
  }
}

void CKentoDlg::UpdateTitle(int profile, bool onlyTitle) {
  bool titleOnly = onlyTitle || profile < 0;
  int n = profile < 0 ? -profile : profile;
  // The copy commands need a copy address, the lock a network role, the message to all
  // workstations multi-user operation (over UDP a client has no number, and still sends it).
  const ConfigValues& c = Config();
  const int copies = c.KOPIEREDOKUMENTE != 0 && !c.KOPIEEMAIL.empty() ? 1 : 3;
  for (int id : {cmd::SendDocumentCopy, cmd::SendAllUnsentCopies, cmd::MarkAllCopiesSent})
    SetMenuItemState(nullptr, id, copies);
  const MultiUserLink& link = NetLink();
  const int role = link.GetMultiUserRole();
  SetMenuItemState(nullptr, cmd::ToggleDocumentLock, role != 0 ? 1 : 3);
  SetMenuItemState(nullptr, cmd::MessageToAllClients, role != 0 || Net().multiUserOn ? 1 : 3);
  Options().profileIndex = n;
  std::string current = windowTitle().toStdString();
  const std::vector<std::string>& names = Profiles().profileNames;
  std::string name = n >= 0 && size_t(n) < names.size() ? names[size_t(n)] : std::string();
  std::string title;
  if (current.empty()) {
    title = std::string("Kalvento") +
            (Options().mailJobServerMode ? " Serverversion: " : " Version: ") +
            "10.01a; Profil: " + name;
  } else {
    size_t p = current.find("; Profil: ", 1);
    title = p == std::string::npos ? current : current.substr(0, p) + "; Profil: " + name;
  }
  if (role >= 2) {
    title += "; QZ-Server(" + std::to_string(Network().ConnectedUsers()) + ")";
  } else if (role == 1) {
    title += "; QZ-ClientNr.: " + std::to_string(link.OwnClientNumber());
  } else if (link.IsClient() && link.ServerLost()) {
    title += "; QZ-Client: keine Verbindung zum Server";
  }
  setWindowTitle(QString::fromStdString(title));
  m_currentProfileIndex = n;
  if (titleOnly) return;
  // Another profile shows its overview from the start: its columns, sort by ID, no filter.
  repaint();
  OverviewList().SetupColumns();
  HeaderQueryInputs& overview = Overview()->Query();
  overview.headerOrder = "ID";
  overview.ascending = 0;
  overview.headerWhere.clear();
  if (!Refill().Waiting()) Refill().Run();
}

bool CKentoDlg::eventFilter(QObject* watched, QEvent* event) {
  if (PreTranslateMessage(watched, event)) return true;
  return QDialog::eventFilter(watched, event);
}

bool CKentoDlg::PreTranslateMessage(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  int id = widget ? widget->objectName().toInt() : 0;
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      // Neither click is consumed: the bitmap's own command (the type) follows.
      if (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ControlModifier)) {
        if (int command = Lookup(kTypeFilterCommands, id)) OnCommand(command);
      } else if (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ShiftModifier) &&
                 id == idc::InvoiceBitmap) {
        OverviewFilters().OnUnpaidInvoicesFirst();
      }
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (id == idc::EmailBitmap) {
        OnCommand(cmd::MailViaClient);
        return true;
      }
      break;
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      QTreeView* overview = Overview();
      const bool onHeader = widget && widget->parentWidget() == overview->header();
      if (me->button() == Qt::RightButton) {
        if (int type = Lookup(kTypeCommands, id)) {
          OnCommand(type);
          OnCommand(cmd::OpenTemplate);
          return true;
        }
        if (kRightClickCommands.count(id)) {
          if (int command = Lookup(kRightClickCommands, id)) OnCommand(command);
          return true;
        }
        if (onHeader) {
          int column = OverviewColumnAt(overview, int(me->position().x()));
          if (int command = Lookup(kHeaderCommands, column)) OnCommand(command);
          return true;
        }
      } else if (me->button() == Qt::LeftButton &&
                 (onHeader || widget == overview->viewport())) {
        // A press left of the first column's right edge opens the selection popup there.
        const int firstEdge = overview->header()->sectionSize(0);
        if (firstEdge > 0 && me->position().x() < firstEdge) {
          ShowSelectionPopup(overview->mapToGlobal(QPoint(firstEdge, 0)));
          return true;
        }
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      if (QAction* action = ProgramKeyAction(*this, ke)) {
        action->trigger();
        return true;
      }
      if (watched == Control(idc::MessageEditor)) {
        Arrangement().LayoutMessageEditor(true);
      } else if (Arrangement().MessageEditorEnlarged()) {
        Arrangement().LayoutMessageEditor(false);
      }
      if (watched == Control(idc::MessageEditor) && ke->key() == Qt::Key_Escape) {
        Arrangement().LayoutMessageEditor(false);
        focusNextChild();
        return true;
      }
      break;
    }
    case QEvent::ShortcutOverride:
      // The program's keys win over a text field's own (Ctrl+Z is the display period there,
      // not undo): the field is told it takes the key, and its key press runs the command.
      if (ProgramKeyAction(*this, static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::Resize:
      // The window manager may give the window less room than it asked for (its title bar):
      // the lists keep reaching to the right and bottom edges of what there is.
      if (watched == m_client) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        for (int id : {idc::SelectionList, idc::StatusGroup, idc::OverviewList, idc::StatusLine}) {
          QWidget* c = Control(id);
          QRect r = c->geometry();
          r.setRight(std::max(r.left() + 10, size.width() - (id == idc::StatusLine ? 18 : 15)));
          c->setGeometry(r);
        }
        QRect o = Overview()->geometry();
        o.setBottom(std::max(o.top() + 20, size.height() - 5));
        Overview()->setGeometry(o);
      }
      break;
    case QEvent::MouseMove:
      if (Arrangement().TipsShown() && ItemGrid()->CurrentCell() == 0 && widget) {
        QPoint p = widget->mapTo(m_client, static_cast<QMouseEvent*>(event)->position().toPoint());
        m_tooltip->CheckMouseOver(p, m_document.Type());
      }
      break;
    case QEvent::FocusIn:
      if (watched == Control(idc::Date)) {
        // Tab passes the field, where the date can be typed: the picker sends the focus on to
        // the search field, and a picker that Tab opened would keep Tab from ever getting past.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
          QMetaObject::invokeMethod(this, [this] { OnDateFieldFocus(); }, Qt::QueuedConnection);
        break;
      }
      if (watched == ItemGrid() && Arrangement().GridHintShown()) Arrangement().ShowGridHint(false);
      if (watched == Overview() && Arrangement().OverviewHintShown()) Arrangement().ShowOverviewHint(false);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace kalvo
