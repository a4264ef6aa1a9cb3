#pragma once
// The mail-job server mode in the main window, as a part of it. Its rounds over the job mailbox
// run on a thread of their own, so that nothing a mail or a mail server does keeps the window
// from answering or from ending; only what is the window's (an account's profile and the print
// command) is handed to the window's thread, and waited for there.
#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "messaging/mailjob/ServerMail.h"

namespace kalvo {

class OverviewPart;
class WindowCommands;

// At start-up in that mode, before the profile is loaded (it may be the server's own profile):
// the server's folders made and what the start data ship for it put in place.
void PlaceMailJobServerFiles();

// The orders' documents go through the window's print command, with the overview's selection and
// dispatch kind set to them; the window's timer 1 ticks the rounds.
class MailJobServer : public QObject {
  Q_OBJECT
 public:
  MailJobServer(const WindowCommands& commands, OverviewPart& overview);
  ~MailJobServer() override;
  MailJobServer(const MailJobServer&) = delete;
  MailJobServer& operator=(const MailJobServer&) = delete;
  // At start-up in that mode: timer 1, whose ticks start the rounds over the job mailbox, and
  // the server settings.
  void Start();
  // One tick of timer 1: a round started unless one runs; what the round has logged so far is
  // written.
  void RunRound();
  // At the program's end: the round stops (kalvopostie with it) and its thread ends, before the
  // event log closes. Also when the object goes.
  void Stop();

  // What the round hands to the window's thread (a call that comes after the stop is not
  // carried out), shared with the calls on their way.
  struct Calls;

 signals:
  // Timer 1 is to tick every ms milliseconds, each tick a round.
  void pollingWanted(int ms);

 private:
  void Work();

  const WindowCommands& m_commands;
  OverviewPart& m_overview;
  std::shared_ptr<Calls> m_calls;
  RoundStop m_stop;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_roundWanted = false;
  bool m_roundRunning = false;
  std::thread m_thread;
};

}  // namespace kalvo
