// The unattended runs: a letter from a command file (-D, with -P to print or send it) and a
// document from a customer's template (-G, `cmd::AutoCreateDocument`), each saved, output when asked and,
// with -E, ended. Nobody is there to answer: every failure is logged and ends the run, and only
// a stored (and, when asked, output) -G document earns the ".OK" copy at exit.
#include "app/ui/automation/DocumentAutomation.h"

#include <QComboBox>
#include <QTextEdit>

#include "app/automation/AutomationState.h"
#include "app/automation/LetterCommandFile.h"
#include "app/editor/RecipientFill.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowEnd.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"
#include "output/OutputState.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

bool Unattended() { return Options().ExitAfterAutomation != 0; }

// The address search by customer number, run directly (not through the Enter key, which
// searches only while the focus is in the contact line): true when exactly that customer was
// found and taken into the recipient block.
bool SearchCustomer(AddressSearchCommands& addressSearch, int customerNumber) {
  SearchState().AddressSearchIdOnly = 0;
  SearchState().AddressSearchIntoCurrent = 0;
  addressSearch.SearchWith(Config().ODBCKUNDENNUMMER, std::to_string(customerNumber));
  return AddressResultCount() == 1;
}

CustomerSearch g_customerSearch = nullptr;
const bool g_reset = RegisterGlobalReset([] { g_customerSearch = nullptr; });

// Why the customer is not in the recipient block: the database's own words when the search
// could not run (a damaged file is no unknown customer), else that there is no such customer.
std::string CustomerNotFound(int customerNumber) {
  const std::string& error = SearchState().LastAddressSearchError;
  if (!error.empty()) return error;
  return "Die Kundennummer '" + std::to_string(customerNumber) + "' wurde nicht gefunden!";
}

}  // namespace

void SetCustomerSearch(CustomerSearch search) { g_customerSearch = search; }

bool DocumentAutomation::TakeCustomer(int customerNumber) {
  if (g_customerSearch) return g_customerSearch(customerNumber, m_recipient, m_exchange);
  return SearchCustomer(m_addressSearch, customerNumber);
}

std::span<const PartCommand<DocumentAutomation>> DocumentAutomation::Commands() {
  using C = DocumentAutomation;
  static const PartCommand<C> commands[] = {
      {cmd::AutoCreateDocument, &C::OnAutoCreateDocument},
  };
  return commands;
}

// Unattended, the scripted prompter writes the text to the event log, standard error and the
// transcript; otherwise the status line logs it and, when asked, a message shows it.
void DocumentAutomation::ReportFailure(const std::string& text, bool showMessage) {
  if (Unattended()) {
    m_status.SetPlainText(text);
    ShowMessage(text);
    return;
  }
  m_status.Show(text);
  if (showMessage) ShowMessage(text);
}

void DocumentAutomation::EndUnattendedRun() {
  if (!Unattended()) return;
  m_end.CloseWithoutAsking();
  m_commands.PostCommand(cmd::Exit);
}

// Saves the editor's document and, when asked, outputs it; why that failed.
DocumentAutomation::StepFailure DocumentAutomation::SaveAndOutput(bool output) {
  const std::string notStored = "Das Dokument wurde nicht gespeichert!";
  if (!m_commands.HasCommand(cmd::SaveDocument)) return {RunOutcome::StoreNotWritten, notStored};
  m_commands.RunCommand(cmd::SaveDocument);
  const int id = m_saving.LastSavedId();
  if (id <= 0)
    return {
        m_automation.LastSaveStoreFailed ? RunOutcome::StoreNotWritten : RunOutcome::InputRefused,
        notStored};
  if (!output) return {};
  // What the print button's outputs really did, counted from nothing.
  m_outcomes = OutputTally();
  m_commands.RunCommand(idc::PrintButton);
  if (!AutomationStepSucceeded(id, true, m_outcomes.AllCompleted()))
    return {RunOutcome::OutputFailed,
            "Das Dokument wurde gespeichert, aber nicht gedruckt bzw. versendet!"};
  return {};
}

void DocumentAutomation::RunCommandFile() {
  const std::string& path = Options().CommandFilePath;
  std::vector<std::string> lines;
  std::string refusal;
  // What the count would say, the refusal says with its reason.
  static_cast<void>(ReadTextFileLines(path, lines, {}, &refusal));
  if (!refusal.empty()) {
    // A FIFO or a device is named, not waited for.
    ReportFailure(refusal);
    NoteRunOutcome(m_automation, RunOutcome::InputRefused);
    return;
  }
  LetterCommandCheck check = CheckLetterCommandFile(lines);
  if (check != LetterCommandCheck::Ok) {
    // Not a letter: no message for a person, but the log and an unattended caller learn why.
    ReportFailure(LetterCommandRejection(check, path, lines.size()), false);
    NoteRunOutcome(m_automation, RunOutcome::InputRefused);
    return;
  }
  RunLetterCommandFile(lines);
}

void DocumentAutomation::RunStartupAutomation() {
  const ProgramOptions& o = Options();
  if (!o.CommandFilePath.empty()) RunCommandFile();
  // The start-up asks for the template document itself, so it does not depend on the online
  // window; that window's first page then finds it asked for already.
  if (o.AutoDocumentCustomerNumber != 0 || !o.AutoDocumentTemplatePath.empty()) {
    PostAutomaticDocument();  // ends the run itself with -E
    return;
  }
  // With -E the program always ends after the automation, also when there was nothing to do.
  EndUnattendedRun();
}

void DocumentAutomation::PostAutomaticDocument() {
  // A -G document is made once per run, whoever asks first.
  if (m_automation.AutoDocumentPosted) return;
  m_automation.AutoDocumentPosted = true;
  m_commands.PostCommand(cmd::AutoCreateDocument);
}

int DocumentAutomation::RunLetterCommandFile(const std::vector<std::string>& lines) {
  const ProgramOptions& o = Options();
  m_automation.LetterDone = false;
  LetterCommand c = ParseLetterCommand(lines);
  m_exchange.Take();
  if (!c.email.empty()) m_document.Recipient().m_strEmail = c.email;
  m_exchange.Show();
  m_typeChoice.OnTypeLetter();
  if (c.byCustomer) {
    // An unknown customer leaves the recipient empty; the letter is still stored, and the
    // status line and the event log say why it has no address.
    if (!TakeCustomer(c.customerNumber)) {
      m_document.Recipient().m_strRecipient1 = {};
      m_document.Recipient().m_strRecipient2 = {};
      m_document.Recipient().m_strRecipient3 = {};
      m_document.Recipient().m_strStreet = {};
      m_document.Recipient().m_strPostcode = {};
      m_document.Recipient().m_strTown = {};
      m_status.Show(CustomerNotFound(c.customerNumber));
    }
  } else {
    m_document.Recipient().m_strRecipient1 = c.recipient1;
    m_document.Recipient().m_strRecipient2 = c.recipient2;
    m_document.Recipient().m_strRecipient3 = c.recipient3;
    m_document.Recipient().m_strStreet = c.street;
    m_document.Recipient().m_strPostcode = c.postcode;
    m_document.Recipient().m_strTown = c.town;
    m_controls.ControlAs<QComboBox>(idc::CountryCombo)->setCurrentIndex(FindCountry(c.country));
  }
  m_document.Texts().m_strSubject = c.subject;
  SetEditorText(m_controls.ControlAs<QTextEdit>(idc::MessageEditor),
                QString::fromStdString(c.text).replace("\r\n", "\n"));
  m_document.Conditions().m_nDispatchWay = LetterDispatchWay(o.LetterCommandArgument);
  m_exchange.Show();
  bool output = !o.LetterCommandArgument.empty();
  StepFailure failure = SaveAndOutput(output);
  m_typeChoice.OnTypeLetter();
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
    return output ? 0 : 1;
  }
  m_automation.LetterDone = true;
  return output ? 0 : 1;
}

void DocumentAutomation::OnAutoCreateDocument() {
  const ProgramOptions& o = Options();
  bool requested = o.AutoDocumentCustomerNumber != 0 || !o.AutoDocumentTemplatePath.empty();
  m_automation.AutoDocumentDone = false;
  StepFailure failure;
  std::optional<std::string> path;
  if (o.AutoDocumentCustomerNumber <= 0) {
    failure = {RunOutcome::InputRefused,
               "Für das automatische Dokument wurde keine gültige Kundennummer angegeben!"};
  } else if (o.AutoDocumentTemplatePath.empty() || !(path = FindFile(o.AutoDocumentTemplatePath))) {
    failure = {RunOutcome::InputRefused, "Die Vorlagendatei '" + o.AutoDocumentTemplatePath +
                                             "' konnte nicht gefunden werden!"};
  } else if (std::optional<std::string> refusal = TextFileRefusal(*path)) {
    failure = {RunOutcome::InputRefused, *refusal};
  }
  // Without -G nothing was asked for (Ctrl+Alt+U in a normal session, the online window's first
  // page): nothing to say, and an unattended run was ended by the start-up already.
  if (!requested) return;
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
    EndUnattendedRun();
    return;
  }
  m_document.Recipient().m_strRecipient1 = std::to_string(o.AutoDocumentCustomerNumber);
  m_exchange.Show();
  if (!TakeCustomer(o.AutoDocumentCustomerNumber)) {
    // A search that could not run is the store's fault, not the caller's.
    const bool searchFailed = !SearchState().LastAddressSearchError.empty();
    failure = {searchFailed ? RunOutcome::StoreNotWritten : RunOutcome::InputRefused,
               CustomerNotFound(o.AutoDocumentCustomerNumber)};
  } else {
    // The template's extension ends with the letter of its document type.
    m_view.SetDocumentType(DocumentTypeFromLetter(path->back()));
    if (!m_templates.OpenTemplateFile(*path))
      failure = {RunOutcome::InputRefused,
                 "Die Vorlagendatei '" + *path + "' enthält kein Dokument dieses Typs!"};
    else
      failure = SaveAndOutput(o.PrintAfterAutomation != 0);
  }
  if (!failure.failed()) {
    m_automation.AutoDocumentDone = true;
  } else {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
  }
  EndUnattendedRun();
}

}  // namespace kalvo
