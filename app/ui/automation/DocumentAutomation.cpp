// The unattended runs: a letter from a command file (-D, with -P to print or send it) and a
// document from a customer's template (-G, `cmd::AutoCreateDocument`), each saved, output when asked and,
// with -E, ended. Nobody is there to answer: every failure is logged and ends the run, and only
// a stored (and, when asked, output) -G document earns the ".OK" copy at exit.
#include "app/ui/automation/DocumentAutomation.h"

#include <QComboBox>
#include <QTextEdit>

#include "app/automation/AutomationState.h"
#include "app/automation/LetterCommandFile.h"
#include "app/automation/UnattendedSteps.h"
#include "app/editor/EditorSave.h"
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
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"
#include "output/OutputState.h"
#include "platform/FileLookup.h"
#include "printing/PrinterRoles.h"

namespace kalvo {
namespace {

bool Unattended() { return Options().exitAfterAutomation != 0; }

// The address search by customer number, run directly (not through the Enter key, which
// searches only while the focus is in the contact line): true when exactly that customer was
// found and taken into the recipient block.
bool SearchCustomer(AddressSearchCommands& addressSearch, int customerNumber) {
  SearchState().addressSearchIdOnly = 0;
  SearchState().addressSearchIntoCurrent = 0;
  addressSearch.SearchWith(Config().ODBCKUNDENNUMMER, std::to_string(customerNumber));
  return AddressResultCount() == 1;
}

CustomerSearch g_customerSearch = nullptr;
const bool g_reset = RegisterGlobalReset([] { g_customerSearch = nullptr; });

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

void DocumentAutomation::CheckPrintersOnce() {
  // The mail-job server checked them at its start.
  if (m_printersChecked || Options().mailJobServerMode) return;
  m_printersChecked = true;
  ShowMessages(CheckConfiguredPrinters(m_printers));
}

// Saves the editor's document and, when asked, outputs it; why that failed.
StepFailure DocumentAutomation::SaveAndOutput(bool output) {
  if (!m_commands.HasCommand(cmd::SaveDocument)) return NotStored(true);
  // An unattended run that prints nothing does not ask the print service for its printers.
  if (Unattended() && (output || WritesBackupPdf())) CheckPrintersOnce();
  m_commands.RunCommand(cmd::SaveDocument);
  const int id = m_saving.LastSavedId();
  if (id <= 0) return NotStored(m_automation.lastSaveStoreFailed);
  if (!output) return {};
  // What the print button's outputs really did, counted from nothing.
  m_outcomes = OutputTally();
  m_commands.RunCommand(idc::PrintButton);
  if (!AutomationStepSucceeded(id, true, m_outcomes.AllCompleted())) return NotOutput();
  return {};
}

void DocumentAutomation::RunCommandFile() {
  const LetterCommandLines read = ReadLetterCommandFile(Options().commandFilePath);
  if (read.failure.failed()) {
    // No letter: no message for a person, but the log and an unattended caller learn why.
    ReportFailure(read.failure.text, false);
    NoteRunOutcome(m_automation, read.failure.outcome);
    return;
  }
  RunLetterCommandFile(read.lines);
}

void DocumentAutomation::RunStartupAutomation() {
  const ProgramOptions& o = Options();
  m_automation.startupAutomationRan = true;
  if (!o.commandFilePath.empty()) RunCommandFile();
  if (m_automation.firstPageWaiting) PostAutomaticDocument();
  // The start-up asks for the template document itself, so it does not depend on the online
  // window; that window's first page then finds it asked for already.
  if (o.autoDocumentCustomerNumber != 0 || !o.autoDocumentTemplatePath.empty()) {
    PostAutomaticDocument();  // ends the run itself with -E
    return;
  }
  // With -E the program always ends after the automation, also when there was nothing to do.
  EndUnattendedRun();
}

void DocumentAutomation::OnFirstPageLoaded() {
  if (!m_automation.startupAutomationRan) {
    m_automation.firstPageWaiting = true;
    return;
  }
  PostAutomaticDocument();
}

void DocumentAutomation::PostAutomaticDocument() {
  // A -G document is made once per run, whoever asks first.
  if (m_automation.autoDocumentPosted) return;
  m_automation.autoDocumentPosted = true;
  m_commands.PostCommand(cmd::AutoCreateDocument);
}

int DocumentAutomation::RunLetterCommandFile(const std::vector<std::string>& lines) {
  const ProgramOptions& o = Options();
  m_automation.letterDone = false;
  LetterCommand c = ParseLetterCommand(lines);
  m_exchange.Take();
  if (!c.email.empty()) m_document.Recipient().email = c.email;
  m_exchange.Show();
  m_typeChoice.OnTypeLetter();
  if (c.byCustomer) {
    // An unknown customer leaves the recipient empty; the letter is still stored, and the
    // status line and the event log say why it has no address.
    if (!TakeCustomer(c.customerNumber)) {
      ClearLetterAddress(m_document.Recipient());
      m_status.Show(CustomerNotFound(c.customerNumber));
    }
  } else {
    TakeLetterAddress(c, m_document.Recipient());
    m_controls.ControlAs<QComboBox>(idc::CountryCombo)->setCurrentIndex(FindCountry(c.country));
  }
  m_document.Texts().subject = c.subject;
  SetEditorText(m_controls.ControlAs<QTextEdit>(idc::MessageEditor),
                QString::fromStdString(c.text).replace("\r\n", "\n"));
  m_document.Conditions().dispatchWay = LetterDispatchWay(o.letterCommandArgument);
  m_exchange.Show();
  bool output = !o.letterCommandArgument.empty();
  StepFailure failure = SaveAndOutput(output);
  m_typeChoice.OnTypeLetter();
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
    return output ? 0 : 1;
  }
  m_automation.letterDone = true;
  return output ? 0 : 1;
}

void DocumentAutomation::OnAutoCreateDocument() {
  const ProgramOptions& o = Options();
  bool requested = o.autoDocumentCustomerNumber != 0 || !o.autoDocumentTemplatePath.empty();
  m_automation.autoDocumentDone = false;
  const TemplateRequest request = CheckTemplateRequest();
  StepFailure failure = request.failure;
  // Without -G nothing was asked for (Ctrl+Alt+U in a normal session, the online window's first
  // page): nothing to say, and an unattended run was ended by the start-up already.
  if (!requested) return;
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
    EndUnattendedRun();
    return;
  }
  m_document.Recipient().recipient1 = std::to_string(o.autoDocumentCustomerNumber);
  m_exchange.Show();
  if (!TakeCustomer(o.autoDocumentCustomerNumber)) {
    failure = CustomerMissing(o.autoDocumentCustomerNumber);
  } else {
    // The template's extension ends with the letter of its document type.
    m_view.SetDocumentType(DocumentTypeFromLetter(request.path.back()));
    if (!m_templates.OpenTemplateFile(request.path))
      failure = TemplateWithoutDocument(request.path);
    else
      failure = SaveAndOutput(o.printAfterAutomation != 0);
  }
  if (!failure.failed()) {
    m_automation.autoDocumentDone = true;
  } else {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
  }
  EndUnattendedRun();
}

}  // namespace kalvo
