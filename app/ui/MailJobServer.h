#pragma once
// The mail-job server mode in the main window, as a part of it.

namespace kalvo {

// What the server mode needs of the window: the timer whose ticks are its rounds, and the print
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
  explicit MailJobServer(MailJobHost& host) : m_host(host) {}
  // At start-up in that mode: timer 1, whose ticks are the rounds over the job mailbox, and the
  // server settings.
  void Start();
  // One tick of timer 1: the job mailbox checked and every waiting mail handled.
  void RunRound();

 private:
  MailJobHost& m_host;
};

}  // namespace kalvo
