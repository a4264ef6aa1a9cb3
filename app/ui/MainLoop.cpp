// The main loop's own mechanisms: timers, the input filter in front of the controls, the title.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui/CKentoDlg.h"
#include "app/ui/CMFECToolTip.h"
#include "app/ui/CProduktStrg.h"
#include "app/ui/StartupHooks.h"
#include "core/Globals.h"
#include "core/config/ProfileList.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "messaging/WorkstationIdentity.h"
#include "messaging/mailjob/ServerMail.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
namespace {

// Ctrl+click on a type bitmap shows only that type in the overview.
int TypeFilterCommand(int bitmapId) {
  // Built once, on the first call. Several bitmaps may share a command: 1230, 1231 and 1241 all
  // lead to 1095. The commands are the same ids as in the "Aus&wahl" menu.
  static const std::map<int, int> commands = {
      {1223, 1092}, {1224, 1094}, {1225, 1093}, {1226, 1102}, {1227, 1096}, {1228, 1098},
      {1229, 1097}, {1230, 1095}, {1231, 1095}, {1241, 1095}, {1237, 40133}, {1240, 40156},
      {1244, 40123}};
  auto it = commands.find(bitmapId);
  // 0 means no filter command, and the caller then lets the click pass as usual.
  return it == commands.end() ? 0 : it->second;
}

}  // namespace

// Timer 2 ticks repeatedly for the product panel and the deferred cell edit. Timer 1 is stopped on
// each tick and goes on only in mail job mode.
void CKentoDlg::OnTimer(int timerId) {
  if (timerId == 2) {
    // The product panel hides itself on the third idle tick in a row.
    if (CurrentCell == 0 && !GridMenuOpen) {
      // Ticks 1 and 2 only count, and 3 > 2 hides the panel. Any tick with a cell in edit or the
      // grid menu open starts the count again.
      if (++idleTicks_ > 2) {
        idleTicks_ = 0;
        if (productPanel_) productPanel_->hide();
      }
    } else {
      idleTicks_ = 0;
    }
    // A deferred edit begins on the second tick in a row that finds it pending. The flag is
    // cleared first, so it is started once.
    if (DeferredEditPending && LastEditedCellCode != 0) {
      if (++deferredTicks_ > 1) {
        DeferredEditPending = false;
        CurrentCell = LastEditedCellCode;
        deferredTicks_ = 0;
        // Posted, so the edit begins after this tick has returned. CurrentCell is already set,
        // which makes the next tick count as busy.
        PostDialogMessage(kMsgBeginCellEdit, CurrentCell);
      }
    } else {
      deferredTicks_ = 0;
    }
    return;
  }
  if (timerId == 1) {
    // Stopped before the work so that a long poll cannot be entered again by its own timer; the
    // interval starts anew when the round is over.
    timer1_->stop();
    if (Options().MailJobServerMode) {
      StartupHooks().mailJobPoll(*this);
      // The exit command may have come while the round ran.
      if (!closing_) timer1_->start(kMailJobPollMs);
      return;
    }
    if (productPanel_) RunPanelAction(productPanel_->ActionCode());
  }
}

// A negative profile means its absolute value and title only: -3 selects profile 3 without
// refilling the overview. Profile 0 has no negative form and needs onlyTitle for that.
void CKentoDlg::UpdateTitle(int profile, bool onlyTitle) {
  bool titleOnly = onlyTitle || profile < 0;
  int n = profile < 0 ? -profile : profile;
  const MultiUserLink& link = NetLink();
  const int role = link.GetMultiUserRole();
  for (int command : {40126, 40127}) SetMenuItemState(nullptr, command, role != 0 ? 1 : 3);
  Options().ProfileIndex = n;
  std::string current = windowTitle().toStdString();
  const std::vector<std::string>& names = Profiles().ProfileNames;
  // An index outside the list gives an empty name, not an access past its end.
  std::string name = n >= 0 && size_t(n) < names.size() ? names[size_t(n)] : std::string();
  std::string title;
  if (current.empty()) {
    title = std::string("Kalvento") + (Options().MailJobServerMode ? " Serverversion: " : " Version: ") +
            "10.01a; Profil: " + name;
  } else {
    // Cutting at the marker also drops the network suffix behind it, so suffixes do not pile up.
    // From "X; Profil: A; QZ-ClientNr.: 3" only "X" is kept before the new name is added.
    size_t p = current.find("; Profil: ", 1);
    title = p == std::string::npos ? current : current.substr(0, p) + "; Profil: " + name;
  }
  if (role >= 2) {
    title += "; QZ-Server(" + std::to_string(ConnectedUsers) + ")";
  } else if (role == 1) {
    title += "; QZ-ClientNr.: " + std::to_string(link.OwnClientNumber());
  }
  setWindowTitle(QString::fromStdString(title));
  CurrentProfileIndex = n;
  // Comes last, so that the hook finds the new profile index already set.
  if (!titleOnly) StartupHooks().refillOverview(*this);
}

// True ends the event here and the watched control never sees it; the rest takes the normal way
// through QDialog.
bool CKentoDlg::eventFilter(QObject* watched, QEvent* event) {
  if (PreTranslateMessage(watched, event)) return true;
  return QDialog::eventFilter(watched, event);
}

bool CKentoDlg::PreTranslateMessage(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Object names are the control ids as text. A name that is no number gives 0, which matches no
  // type bitmap.
  int id = widget ? widget->objectName().toInt() : 0;
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ControlModifier)) {
        if (int command = TypeFilterCommand(id)) {
          OnCommand(command);
          return true;
        }
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      // A key pressed in control 1349 enlarges the editor. A key pressed elsewhere shrinks it, if
      // it is visible and wider than 540.
      if (watched == Control(1349)) {
        LayoutMessageEditor(true);
      } else if (MessageEditor()->isVisible() && MessageEditor()->width() > 540) {
        LayoutMessageEditor(false);
      }
      // The same key press has just enlarged the editor, so it is shrunk again and the focus moves
      // on. Escape is consumed, because QDialog would otherwise close on it.
      if (watched == Control(1349) && ke->key() == Qt::Key_Escape) {
        LayoutMessageEditor(false);
        focusNextChild();
        return true;
      }
      break;
    }
    case QEvent::MouseMove:
      if (ShowTips && CurrentCell == 0 && widget) {
        // The tooltip gets the position in client_ coordinates, whichever control the mouse is
        // over.
        QPoint p = widget->mapTo(client_, static_cast<QMouseEvent*>(event)->position().toPoint());
        tooltip_->CheckMouseOver(p, DocumentType);
      }
      break;
    case QEvent::FocusIn:
      if (watched == Control(1012)) {
        // Queued, so the handler runs after Qt has finished the focus change and is free to alter
        // focus or selection.
        QMetaObject::invokeMethod(this, [this] { OnDateFieldFocus(); }, Qt::QueuedConnection);
        break;
      }
      // The hints let clicks through, so a click on one focuses the list below and removes the
      // hint here.
      if (watched == ItemGrid() && GridHintShown) ShowGridHint(false);
      if (watched == Overview() && OverviewHintShown) ShowOverviewHint(false);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace kalvo
