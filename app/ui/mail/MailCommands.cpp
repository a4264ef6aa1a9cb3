/*
 * Carries out the main dialog's e-mail commands. Those for the edited document take the open edits
 * first, then hand a mailto: address or a preview file to the desktop, or send the mail and
 * conclude its result with a run naming the selected document and the store. The commands for
 * copies load the unsent ones and send or mark them. m_texts is shared: the preview overwrites its
 * message text, and the send command reads it.
 */
#include "app/ui/mail/MailCommands.h"

#include <unistd.h>

#include <cstdio>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowEnd.h"
#include "app/ui/overview/OverviewFilterCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/DesktopHandOff.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/ui/Clipboard.h"
#include "documents/DocumentRecord.h"
#include "documents/Placeholders.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "messaging/MailtoAddress.h"
#include "messaging/PostieCommand.h"
#include "messaging/ProgramMails.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// Works on its own copy, so the dialog's text and the mail's fields keep their placeholders and
// can be filled again.
std::string Expanded(std::string text, DocumentRecord& document) {
  ExpandPlaceholders(0, text, document);
  return text;
}

void Navigate(const std::string& address) {
  // A hand-off that fails has been told through the hook.
  static_cast<void>(OpenAddressWithDesktop(
      address, "Die E-Mail konnte nicht an das E-Mail-Programm übergeben werden.",
      kMailProgramAdvice, TellByMessageBox()));
}

}  // namespace

// The selected document and DOCNR are read at the moment of the call, so make the run when it is
// needed and do not keep it across a change of selection.
TextDocumentRun MailCommands::DispatchRun(MailStore& store) {
  return {m_overview.SelectedDocument(), m_current.DOCNR, store, m_prompts};
}

void MailCommands::RecordTextDocumentDispatch(const std::string& recipient, MailStore& store) {
  kalvo::RecordTextDocumentDispatch(recipient, DispatchRun(store));
}

void MailCommands::OnMailViaClient() {
  m_exchange.Take();
  // Placeholders are filled before escaping, so a value with "&" cannot cut the subject.
  DocumentRecord& doc = m_current;
  Navigate(MailtoAddressFromDialog(m_document.Recipient().email,
                                   Expanded(m_document.Texts().subject, doc),
                                   Expanded(m_document.SentMessageText(), doc)));
}

void MailCommands::OpenMailInClient(const MailtoMail& mail) {
  m_exchange.Take();
  kalvo::OpenMailInClient(mail, m_current);
}

void OpenMailInClient(const MailtoMail& mail, DocumentRecord& doc) {
  const std::string address = MailtoAddressFromFields(
      mail.recipient, mail.blindCopy, mail.sender, Expanded(mail.subject, doc),
      Expanded(mail.body, doc));
  // A mailto: address carries no attachment: the user pastes its path into the composer.
  if (mail.attachmentPath.size() > 5) {
    // A path of five characters or fewer counts as no attachment: "a.pdf" is skipped, "/a.pdf"
    // with six is copied.
    CopyToClipboard(mail.attachmentPath);
    SystemMessageBox(
        "Bitte klicken Sie in Ihrem E-Mail Client auf Datei anfügen (Büroklammer)\nund danach "
        "die Tastenkombination STRG-V\num den Dokumentnamen zu übernehmen.");
  }
  Navigate(address);
}

// Only the recipient comes from the editor; the texts go on as the caller passed them, with no
// placeholders filled here.
void MailCommands::SendMailDocument(const EmailDocumentTexts& texts, MailStore& store) {
  m_exchange.Take();
  const TextDocumentSent sent = SendEmailDocument(m_document.Recipient().email, texts);
  ConcludeTextDocument(sent, DispatchRun(store));
}

void MailCommands::OnHtmlMailPreview() {
  if (m_document.Type() != kEmail) return;
  m_exchange.Take();
  std::string file = PostieHtmlFilePath();
  // The text below is appended, so without this removal the page would show the earlier preview
  // followed by the new one.
  if (FileExists(file)) ::unlink(file.c_str());
  m_texts.messageText = Expanded(m_document.SentMessageText(), m_current);
  if (!AppendToFile(file, Utf8ToCp1252(m_texts.messageText))) return;
  Navigate(file);
}

void MailCommands::SendAllUnsentCopies(const std::vector<UnsentCopy>& copies, bool skipRefresh,
                                       MailStore& store) {
  // Set again after the run, so the document ends with the acting type it had, whatever the
  // sending did to it.
  int type = m_document.Type();
  SendUnsentCopies(copies, store, [&] {
    if (!skipRefresh) m_refill.Run();
  });
  m_document.SetActingType(type);
}

void MailCommands::SendAllUnsentCopiesAsked(MailStore& store) {
  // The list counted for the question is the one that is sent, so a copy added meanwhile waits for
  // the next run.
  const std::vector<UnsentCopy> copies = kalvo::LoadUnsentCopies(store);
  if (copies.empty()) {
    ShowMessage("Derzeit sind keine Kopien zu versenden!");
    return;
  }
  if (ShowMessage(SendCopiesQuestion(int(copies.size())), MessageButtons::YesNo) ==
      DialogResult::Yes)
    SendAllUnsentCopies(copies, false, store);
}

void MailCommands::OfferUnsentCopies(MailStore& store) {
  const int type = m_document.Type();
  // The closing state is tested when the refill is called for, not when the offer starts.
  kalvo::OfferUnsentCopies(store, [this] {
    if (!m_end.ClosingWithoutAsking()) m_refill.Run();
  });
  m_document.SetActingType(type);
}

void MailCommands::OnMarkAllCopiesSent() {
  if (kalvo::LoadUnsentCopies(m_store).empty()) {
    ShowMessage("Derzeit sind keine Kopien zu versenden!");
    return;
  }
  if (ShowMessage("Wollen Sie wirklich alle bestehenden Dokument-Protokolleinträge auf "
                  "'Kopie versendet (+Ko)' setzen?",
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  // 0 and below count as unsent, and so does a row written before the column existed.
  ShowFailure(UpdateDocumentField("KOPIEVER", "1", "KOPIEVER", "1",
                                  "= 0 OR KOPIEVER IS NULL OR KOPIEVER <"));
  ShowAllDocumentTypes(m_overview, m_refill);
}

std::span<const PartCommand<MailCommands>> MailCommands::Commands() {
  using C = MailCommands;
  // Static, because the returned span only points at the table. Of the SendMailDocument overloads
  // the entry's type picks the one without parameters, which sends m_texts.
  static const PartCommand<C> commands[] = {
      {cmd::MailViaClient, &C::OnMailViaClient},
      {cmd::SendMailDocument, &C::SendMailDocument},
      {cmd::HtmlMailPreview, &C::OnHtmlMailPreview},
      {cmd::SendAllUnsentCopies, &C::OnSendAllUnsentCopies},
      {cmd::MarkAllCopiesSent, &C::OnMarkAllCopiesSent},
  };
  return commands;
}

}  // namespace kalvo
