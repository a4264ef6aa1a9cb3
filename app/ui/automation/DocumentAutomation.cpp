// The unattended runs: a letter from a command file (-D, with -P to print or send it) and a
// document from a customer's template (-G, `cmd::AutoCreateDocument`), each saved, output when asked and,
// with -E, ended. Nobody is there to answer: every failure is logged and ends the run, and only
// a stored (and, when asked, output) -G document earns the ".OK" copy at exit.
#include "app/automation/AutomationState.h"
#include "app/automation/LetterCommandFile.h"
#include "app/editor/RecipientFill.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

bool Unattended() { return Options().ExitAfterAutomation != 0; }

// The address search by customer number, run directly (not through the Enter key, which
// searches only while the focus is in the contact line): true when exactly that customer was
// found and taken into the recipient block.
bool SearchCustomer(CKentoDlg& dlg, int customerNumber) {
  SearchState().AddressSearchIdOnly = 0;
  SearchState().AddressSearchIntoCurrent = 0;
  dlg.AddressSearch().SearchWith(Config().ODBCKUNDENNUMMER, std::to_string(customerNumber));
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

bool TakeCustomer(CKentoDlg& dlg, int customerNumber) {
  return (g_customerSearch ? g_customerSearch : SearchCustomer)(dlg, customerNumber);
}

void SetCustomerSearch(CustomerSearch search) { g_customerSearch = search; }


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
    m_host.SetStatusLineText(text);
    ShowMessage(text);
    return;
  }
  m_host.ShowStatus(text);
  if (showMessage) ShowMessage(text);
}

void DocumentAutomation::EndUnattendedRun() {
  if (!Unattended()) return;
  m_host.CloseWithoutAsking();
  m_host.PostCommand(cmd::Exit);
}

// Saves the editor's document and, when asked, outputs it; why that failed.
DocumentAutomation::StepFailure DocumentAutomation::SaveAndOutput(bool output) {
  const std::string notStored = "Das Dokument wurde nicht gespeichert!";
  if (!CKentoDlg::HasCommand(cmd::SaveDocument)) return {RunOutcome::StoreNotWritten, notStored};
  m_host.RunCommand(cmd::SaveDocument);
  const int id = m_host.LastSavedId();
  if (id <= 0)
    return {m_host.Automation().LastSaveStoreFailed ? RunOutcome::StoreNotWritten
                                                 : RunOutcome::InputRefused,
            notStored};
  if (!output) return {};
  // What the print button's outputs really did, counted from nothing.
  m_host.OutputOutcomes() = OutputTally();
  m_host.RunCommand(idc::PrintButton);
  if (!AutomationStepSucceeded(id, true, m_host.OutputOutcomes().AllCompleted()))
    return {RunOutcome::OutputFailed,
            "Das Dokument wurde gespeichert, aber nicht gedruckt bzw. versendet!"};
  return {};
}

void DocumentAutomation::RunCommandFile() {
  const std::string& path = Options().CommandFilePath;
  std::vector<std::string> lines;
  std::string refusal;
  ReadTextFileLines(path, lines, {}, &refusal);
  if (!refusal.empty()) {
    // A FIFO or a device is named, not waited for.
    ReportFailure(refusal);
    NoteRunOutcome(m_host.Automation(), RunOutcome::InputRefused);
    return;
  }
  LetterCommandCheck check = CheckLetterCommandFile(lines);
  if (check != LetterCommandCheck::Ok) {
    // Not a letter: no message for a person, but the log and an unattended caller learn why.
    ReportFailure(LetterCommandRejection(check, path, lines.size()), false);
    NoteRunOutcome(m_host.Automation(), RunOutcome::InputRefused);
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
  if (m_host.Automation().AutoDocumentPosted) return;
  m_host.Automation().AutoDocumentPosted = true;
  m_host.PostCommand(cmd::AutoCreateDocument);
}

int DocumentAutomation::RunLetterCommandFile(const std::vector<std::string>& lines) {
  const ProgramOptions& o = Options();
  m_host.Automation().LetterDone = false;
  LetterCommand c = ParseLetterCommand(lines);
  m_host.TakeEdits();
  if (!c.email.empty()) m_document.Recipient().m_strEmail = c.email;
  m_host.ShowValues();
  m_host.SwitchToLetter();
  if (c.byCustomer) {
    // An unknown customer leaves the recipient empty; the letter is still stored, and the
    // status line and the event log say why it has no address.
    if (!m_host.TakeCustomer(c.customerNumber)) {
      m_document.Recipient().m_strRecipient1 = {};
      m_document.Recipient().m_strRecipient2 = {};
      m_document.Recipient().m_strRecipient3 = {};
      m_document.Recipient().m_strStreet = {};
      m_document.Recipient().m_strPostcode = {};
      m_document.Recipient().m_strTown = {};
      m_host.ShowStatus(CustomerNotFound(c.customerNumber));
    }
  } else {
    m_document.Recipient().m_strRecipient1 = c.recipient1;
    m_document.Recipient().m_strRecipient2 = c.recipient2;
    m_document.Recipient().m_strRecipient3 = c.recipient3;
    m_document.Recipient().m_strStreet = c.street;
    m_document.Recipient().m_strPostcode = c.postcode;
    m_document.Recipient().m_strTown = c.town;
    m_host.SelectCountry(c.country);
  }
  m_document.Texts().m_strSubject = c.subject;
  m_host.SetMessageText(c.text);
  m_document.Conditions().m_nDispatchWay = LetterDispatchWay(o.LetterCommandArgument);
  m_host.ShowValues();
  bool output = !o.LetterCommandArgument.empty();
  StepFailure failure = SaveAndOutput(output);
  m_host.SwitchToLetter();
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_host.Automation(), failure.outcome);
    return output ? 0 : 1;
  }
  m_host.Automation().LetterDone = true;
  return output ? 0 : 1;
}

void DocumentAutomation::OnAutoCreateDocument() {
  const ProgramOptions& o = Options();
  bool requested = o.AutoDocumentCustomerNumber != 0 || !o.AutoDocumentTemplatePath.empty();
  m_host.Automation().AutoDocumentDone = false;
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
    NoteRunOutcome(m_host.Automation(), failure.outcome);
    EndUnattendedRun();
    return;
  }
  m_document.Recipient().m_strRecipient1 = std::to_string(o.AutoDocumentCustomerNumber);
  m_host.ShowValues();
  if (!m_host.TakeCustomer(o.AutoDocumentCustomerNumber)) {
    // A search that could not run is the store's fault, not the caller's.
    const bool searchFailed = !SearchState().LastAddressSearchError.empty();
    failure = {searchFailed ? RunOutcome::StoreNotWritten : RunOutcome::InputRefused,
               CustomerNotFound(o.AutoDocumentCustomerNumber)};
  } else {
    // The template's extension ends with the letter of its document type.
    m_host.SetDocumentType(DocumentTypeFromLetter(path->back()));
    if (!m_templates.OpenTemplateFile(*path))
      failure = {RunOutcome::InputRefused,
                 "Die Vorlagendatei '" + *path + "' enthält kein Dokument dieses Typs!"};
    else
      failure = SaveAndOutput(o.PrintAfterAutomation != 0);
  }
  if (!failure.failed()) {
    m_host.Automation().AutoDocumentDone = true;
  } else {
    ReportFailure(failure.text);
    NoteRunOutcome(m_host.Automation(), failure.outcome);
  }
  EndUnattendedRun();
}

}  // namespace kalvo
