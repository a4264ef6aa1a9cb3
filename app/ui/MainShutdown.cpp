// The three roads out of the main dialog: close box, exit command, direct cancel.
#include <QCloseEvent>
#include <QTimer>

#include "app/automation/AutomationState.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/NetworkCommands.h"
#include "app/ui/EditorWork.h"
#include "app/ui/MailCommands.h"
#include "app/ui/ProgramTermination.h"
#include "core/FileHelpers.h"
#include "core/LogSink.h"
#include "core/log/LogQueue.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "messaging/WorkstationIdentity.h"
#include "core/DataFolder.h"

namespace kalvo {

void CKentoDlg::closeEvent(QCloseEvent* event) {
  // The close box asks before typed work is lost (a signal ends without asking).
  if (!m_closing && !TerminationRequested() && !Work().MayEnd()) {
    event->ignore();
    return;
  }
  m_closeWithoutAsking = true;
  QDialog::closeEvent(event);  // runs reject(), i.e. OnCancel; ignored when it keeps running
}

void CKentoDlg::reject() { OnCancel(); }

void CKentoDlg::done(int result) {
  m_closing = true;
  QDialog::done(result);
}

void CKentoDlg::OnClose() {
  m_closeWithoutAsking = true;
  close();
}

void CKentoDlg::OnAppExit() {
  // The ".OK" copy tells an outside caller that the template's document is stored (and output
  // when asked); a failed or skipped automation leaves none, whichever way the program ends.
  const std::string& tpl = Options().AutoDocumentTemplatePath;
  if (Automation().AutoDocumentDone && !tpl.empty() && FileExists(tpl))
    CopyFileOver(tpl, tpl + ".OK");
  m_closeWithoutAsking = true;
  OnCancel();
}

void CKentoDlg::EndOnSignal() {
  if (m_closing) return;
  m_closeWithoutAsking = true;
  OnCancel();
}

void CKentoDlg::OnCancel() {
  if (m_closing) return;
  // A signal ends the program without asking: there may be nobody to answer, and unsent
  // copies stay marked unsent for the next start.
  const bool signalled = TerminationRequested();
  if (Network().ConnectedUsers() >= 2 && !signalled) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "Möchten Sie wirklich den Kalvento - Server beenden? %d Benutzer ist (sind) noch "
                  "angemeldet!",
                  Network().ConnectedUsers() - 1);
    if (ShowMessage(buf, MessageButtons::YesNo) != DialogResult::Yes) return;
  }
  if (!signalled) Mail().OfferUnsentCopies();
  if (!m_closeWithoutAsking) {
    // Unsaved editor work gets its own question, whose safe answer is the default; the plain
    // one would let Escape and Enter throw the work away.
    if (Work().Unsaved()) {
      if (!Work().MayEnd()) return;
    } else if (ShowMessage("Wollen Sie das Programm wirklich beenden?", MessageButtons::YesNo) !=
               DialogResult::Yes) {
      return;
    }
  }
  // A signal during one of the questions may have ended the dialog already.
  if (m_closing) return;
  if (Options().MultiUserDisabled == 0) Network().Stop();
  QueueLogEntry(0, "Programm wurde beendet");
  FlushLogQueue();
  m_timer1->stop();
  m_timer2->stop();
  done(QDialog::Rejected);
}

}  // namespace kalvo
