#pragma once
// E-mail commands of the main dialog: the hand-off to the desktop mail program, sending an
// e-mail document, the HTML preview and the e-mail copies of stored documents, sent or marked as
// sent. A part of the main window.
#include <span>
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "app/mail/MailStore.h"
#include "app/mail/TextDocumentSend.h"
#include "app/ui/controls/PartCommand.h"
#include "core/MailParameters.h"
#include "documents/DocumentRecord.h"
#include "messaging/UnsentCopies.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"

namespace kalvo {

class EditExchange;
class OverviewPart;
class OverviewRefill;
class WindowEnd;

// A mail for the desktop mail program, its subject and text filled from doc: the composer opened
// on its mailto: address, and the attachment's path on the clipboard with a note how to attach it.
void OpenMailInClient(const MailtoMail& mail, DocumentRecord& doc);

class MailCommands {
 public:
  // current: the record the commands send; prompts: the window's side of an output run, which
  // counts what the print command's outputs really did, logs the status line and reloads a
  // document whose dispatch was recorded; store: the program's document store, in use while the
  // part lives.
  MailCommands(const EditExchange& exchange, OverviewPart& overview, OverviewRefill& refill,
               OutputPrompts& prompts, const WindowEnd& end, DocumentRecord& current,
               EditedDocument& document, MailStore& store)
      : m_exchange(exchange),
        m_overview(overview),
        m_refill(refill),
        m_prompts(prompts),
        m_end(end),
        m_current(current),
        m_document(document),
        m_store(store) {}
  static std::span<const PartCommand<MailCommands>> Commands();

  // The e-mail or SMS document the send commands send, as the print command last handed it over.
  EmailDocumentTexts& Texts() { return m_texts; }
  // A text document sent now is counted, told and recorded for the overview's selected document
  // in store.
  TextDocumentRun DispatchRun(MailStore& store);
  TextDocumentRun DispatchRun() { return DispatchRun(m_store); }

  // The HTML preview and the mail program's mailto: address go to the desktop's opener
  // (DATEIOEFFNER): the file reaches the browser, the address the mail program.
  // The command: the dialog's recipient, subject and text.
  void OnMailViaClient();
  // A mail SendMail handed on: its fields, their placeholders filled now; the attachment's path
  // goes to the clipboard with a word on how to attach it.
  void OpenMailInClient(const MailtoMail& mail);
  // The e-mail texts to the recipient in the editor; its dispatch recorded in store once it went
  // out. The command sends the part's texts into the document store.
  void SendMailDocument(const EmailDocumentTexts& texts, MailStore& store);
  void SendMailDocument() { SendMailDocument(m_texts, m_store); }
  void OnHtmlMailPreview();
  std::vector<UnsentCopy> LoadUnsentCopies() { return kalvo::LoadUnsentCopies(m_store); }
  // Sends the listed copies and tells how many went out; skipRefresh leaves the overview as it
  // is (the shutdown).
  void SendAllUnsentCopies(const std::vector<UnsentCopy>& copies, bool skipRefresh,
                           MailStore& store);
  // After a text document went out: its dispatch recorded and, when that happened, the selected
  // document reloaded. Nothing for a recipient of three characters or less.
  void RecordTextDocumentDispatch(const std::string& recipient, MailStore& store);
  void RecordTextDocumentDispatch(const std::string& recipient) {
    RecordTextDocumentDispatch(recipient, m_store);
  }
  void SendAllUnsentCopiesAsked(MailStore& store);
  void OnSendAllUnsentCopies() { SendAllUnsentCopiesAsked(m_store); }
  // Every stored copy counted as sent, after a question; nothing while none is waiting.
  void OnMarkAllCopiesSent();
  // The shutdown's offer to send the copies still waiting.
  void OfferUnsentCopies(MailStore& store);
  void OfferUnsentCopies() { OfferUnsentCopies(m_store); }

 private:
  const EditExchange& m_exchange;
  OverviewPart& m_overview;
  OverviewRefill& m_refill;
  OutputPrompts& m_prompts;
  const WindowEnd& m_end;
  DocumentRecord& m_current;
  EditedDocument& m_document;
  MailStore& m_store;
  EmailDocumentTexts m_texts;
};

}  // namespace kalvo
