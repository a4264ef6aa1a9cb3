#pragma once
// A stored e-mail or SMS document read back to be sent again, as the print command of the window
// and an unattended run take it: the stored text for the editor, what is sent with the
// placeholders filled from the stored document, and the address it goes to.
#include <optional>
#include <string>

namespace kalvo {

class EditedDocument;
struct DocumentRecord;

struct StoredMessage {
  bool email = false;        // else an SMS
  std::string text;          // the stored text, as the message editor shows it
  std::string expandedText;  // with its placeholders filled: what is sent
  std::string subject;       // e-mail only: the subject field
  std::string expandedSubject;
  std::string address;  // the e-mail address or the mobile number
};

// The stored document id loaded into current and its text read back; current then stands for
// a dispatch by e-mail (else SMS) that has not happened yet. Nothing when the document cannot be
// read, which has been told.
std::optional<StoredMessage> LoadStoredMessage(DocumentRecord& current, int id, bool email);
// The message's address (and an e-mail's subject) into the edited document, as it is sent.
void TakeStoredMessage(const StoredMessage& message, EditedDocument& document);

}  // namespace kalvo
