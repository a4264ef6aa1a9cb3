#pragma once
// What the multi-user link does to the main window. The main window implements it; the link
// calls it on the user-interface thread only, in the order the messages arrived.
#include <string>

namespace kalvo {

class NetWindow {
 public:
  virtual ~NetWindow() = default;
  // A kind-4 or kind-5 message: a new row, or the changed row of a document in the list.
  virtual void InsertOverviewRowFromRecord(const std::string& message) = 0;
  virtual void MarkDocumentDeleted(int id) = 0;
  // Column 1 of the row of that document takes the text (no row: nothing).
  virtual void SetLockMark(int document, const std::string& text) = 0;
  // The title with the role; the overview stays as it is.
  virtual void UpdateTitle() = 0;
  virtual void ShowStatus(const std::string& text, long code) = 0;
  // A text message from another workstation, in a message box with OK.
  virtual void ShowTextMessage(const std::string& text) = 0;
  // A socket object reported an event (0 connected, 1 accept failed, 2 ended, 3 empty datagram);
  // 0 also when a client logged in or out on the server.
  virtual void OnSocketEvent(int code, int socketIndex) = 0;
  // A client lost its server (false: say so once, the title shows it, the overview loses the
  // locks) or has logged in again (true: the title, and the overview shows what changed meanwhile).
  virtual void ServerConnectionChanged(bool connected) = 0;
};

}  // namespace kalvo
