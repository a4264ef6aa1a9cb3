#pragma once
// The mail-job server mode in the main window, as a part of it. Its rounds over the job mailbox
// run on a thread of their own, so that nothing a mail or a mail server does keeps the window
// from answering or from ending; only what is the window's (an account's profile and the print
// command) is handed to the window's thread, and waited for there.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "messaging/mailjob/ServerMail.h"

namespace kalvo {

// What the server mode needs of the window: the timer whose ticks start its rounds, and the print
// command the orders' documents go through.
class MailJobHost {
 public:
  virtual ~MailJobHost() = default;
  // Timer 1 ticks every ms milliseconds.
  virtual void StartTimer1(int ms) = 0;
  virtual void RunCommand(int commandId) = 0;
  // The document the print command prints, and its dispatch kind.
  virtual void SelectDocument(int id) = 0;
  virtual void SetSelectedDispatch(int way) = 0;
};

// At start-up in that mode, before the profile is loaded (it may be the server's own profile):
// the server's folders made and what the start data ship for it put in place.
void PlaceMailJobServerFiles();

class MailJobServer {
 public:
  explicit MailJobServer(MailJobHost& host);
  ~MailJobServer();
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

 private:
  void Work();

  MailJobHost& m_host;
  std::shared_ptr<Calls> m_calls;
  RoundStop m_stop;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_roundWanted = false;
  bool m_roundRunning = false;
  std::thread m_thread;
};

}  // namespace kalvo
