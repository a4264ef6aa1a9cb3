#pragma once
// The document store as the e-mail copies use it, in the window and at the end of an unattended
// run: the copies still waiting, their sending and marks, and the dispatch record of a document
// that went out.
#include <functional>
#include <string>
#include <vector>

#include "messaging/UnsentCopies.h"
#include "output/OutputDocument.h"

namespace kalvo {

// The document store as these commands use it: the list of copies still waiting, their sending
// and marks, and the dispatch record of a document that went out.
class MailStore : public CopyStore {
 public:
  // The store's header query with this extra condition over UnsentCopyColumns(), at most limit
  // rows.
  virtual std::vector<StoredCopyRow> UnsentCopyRows(const std::string& condition, int limit) = 0;
  // Records the dispatch of the current document for the stored one id; true when recorded.
  virtual bool RecordDispatch(int id) = 0;
  // Reloads the overview document id after its dispatch was recorded, as the window's prompts
  // reload a document whose output was recorded.
  virtual void ReloadSelected(int id, OutputPrompts& prompts) = 0;
};
// The documents whose copy is still unsent (ID, type and number), in list order.
std::vector<UnsentCopy> LoadUnsentCopies(MailStore& store);

// The question whether to send the copies still waiting, with their count.
std::string SendCopiesQuestion(int count);
// Sends the copies and tells how many went out; sent runs between the two (the window's list is
// read again there).
void SendUnsentCopies(const std::vector<UnsentCopy>& copies, MailStore& store,
                      const std::function<void()>& sent);
// The end's offer, when copies are configured and some wait: on Yes they are sent.
void OfferUnsentCopies(MailStore& store, const std::function<void()>& sent);

}  // namespace kalvo
