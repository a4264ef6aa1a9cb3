// A stored e-mail or SMS document read back to be sent again.
#include "app/editor/StoredMessage.h"

#include "app/editor/EditedDocument.h"
#include "app/editor/StoredDocumentOutput.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Outcome.h"
#include "documents/DocumentRecord.h"
#include "documents/Placeholders.h"
#include "documents/SideTexts.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"

namespace kalvo {
namespace {

// Takes the text by value because the placeholders are filled in place; the caller's stored text
// stays as it was.
std::string Expanded(std::string text, DocumentRecord& doc) {
  ExpandPlaceholders(0, text, doc);
  return text;
}

}  // namespace

std::optional<StoredMessage> LoadStoredMessage(DocumentRecord& doc, int id, bool email) {
  if (!LoadForOutput(doc, id)) {
    ShowMessage(kNoDocumentRead);
    return std::nullopt;
  }
  StoredMessage message;
  message.email = email;
  Outcome missing;
  // A text that cannot be read is reported but does not end the load: the message is still
  // returned with whatever text came back.
  message.text = ReadDocumentText(doc.DOCTYPE, doc.ID, {}, &missing).text;
  ShowFailure(missing);
  message.expandedText = Expanded(message.text, doc);
  if (email) {
    message.expandedSubject = Expanded(doc.AMERKUNG, doc);
    message.subject = doc.AMERKUNG;
    message.address = doc.EMAIL;
  } else {
    message.address = doc.HANDY;
  }
  // From here on the loaded record itself is changed, in memory only; a failed load has returned
  // before this point.
  State().lastAssignedDocumentNumber = doc.DOCNR;
  doc.VERSAND = email ? kDispatchEmail : kDispatchSms;
  doc.AUSGABE = 0;
  return message;
}

// Hands over the subject with its placeholders unfilled, so the editor keeps the stored wording.
// The texts themselves are not copied here; the caller takes them from the message.
void TakeStoredMessage(const StoredMessage& message, EditedDocument& document) {
  if (message.email) {
    document.Recipient().email = message.address;
    document.Texts().subject = message.subject;
  } else {
    document.Recipient().mobile = message.address;
  }
}

}  // namespace kalvo
