// The unattended runs: a letter from a command file (-D, with -P to print or send it) and a
// document from a customer's template (-G, `cmd::AutoCreateDocument`), each saved, output when asked and,
// with -E, ended. Nobody is there to answer: every failure is logged and ends the run, and only
// a stored (and, when asked, output) -G document earns the ".OK" copy at exit.
#include <QComboBox>
#include <QTextEdit>

#include "app/automation/AutomationState.h"
#include "app/automation/LetterCommandFile.h"
#include "app/editor/RecipientFill.h"
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/DocumentAutomation.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/EditorLayoutAndSelection.h"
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

// Unattended, the scripted prompter writes the text to the event log, standard error and the
// transcript; otherwise the status line logs it and, when asked, a message shows it.
void ReportFailure(CKentoDlg& dlg, const std::string& text, bool showMessage = true) {
  if (Unattended()) {
    dlg.StatusLine()->setText(QString::fromStdString(text));
    ShowMessage(text);
    return;
  }
  dlg.ShowStatus(text);
  if (showMessage) ShowMessage(text);
}

void EndUnattendedRun(CKentoDlg& dlg) {
  if (!Unattended()) return;
  dlg.CloseWithoutAsking = true;
  dlg.PostCommand(cmd::Exit);
}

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

bool TakeCustomer(CKentoDlg& dlg, int customerNumber) {
  return (g_customerSearch ? g_customerSearch : SearchCustomer)(dlg, customerNumber);
}

// Why the customer is not in the recipient block: the database's own words when the search
// could not run (a damaged file is no unknown customer), else that there is no such customer.
std::string CustomerNotFound(int customerNumber) {
  const std::string& error = SearchState().LastAddressSearchError;
  if (!error.empty()) return error;
  return "Die Kundennummer '" + std::to_string(customerNumber) + "' wurde nicht gefunden!";
}

// What went wrong in one step of a run, and the exit code it gives.
struct StepFailure {
  RunOutcome outcome = RunOutcome::Done;
  std::string text;
  bool failed() const { return outcome != RunOutcome::Done; }
};

// Saves the editor's document and, when asked, outputs it; why that failed.
StepFailure SaveAndOutput(CKentoDlg& dlg, bool output) {
  const std::string notStored = "Das Dokument wurde nicht gespeichert!";
  if (!CKentoDlg::HasCommand(cmd::SaveDocument)) return {RunOutcome::StoreNotWritten, notStored};
  dlg.OnCommand(cmd::SaveDocument);
  const int id = dlg.LastSavedId();
  if (id <= 0)
    return {dlg.Automation().LastSaveStoreFailed ? RunOutcome::StoreNotWritten
                                                 : RunOutcome::InputRefused,
            notStored};
  if (!output) return {};
  // What the print button's outputs really did, counted from nothing.
  dlg.OutputOutcomes = OutputTally();
  dlg.OnCommand(idc::PrintButton);
  if (!AutomationStepSucceeded(id, true, dlg.OutputOutcomes.AllCompleted()))
    return {RunOutcome::OutputFailed,
            "Das Dokument wurde gespeichert, aber nicht gedruckt bzw. versendet!"};
  return {};
}

void RunCommandFile(CKentoDlg& dlg) {
  const std::string& path = Options().CommandFilePath;
  std::vector<std::string> lines;
  ReadTextFileLines(path, lines, 0);
  LetterCommandCheck check = CheckLetterCommandFile(lines);
  if (check != LetterCommandCheck::Ok) {
    // Not a letter: no message for a person, but the log and an unattended caller learn why.
    ReportFailure(dlg, LetterCommandRejection(check, path, lines.size()), false);
    NoteRunOutcome(dlg.Automation(), RunOutcome::InputRefused);
    return;
  }
  dlg.RunLetterCommandFile(lines);
}

}  // namespace

void RunStartupAutomation(CKentoDlg& dlg) {
  const ProgramOptions& o = Options();
  if (!o.CommandFilePath.empty()) RunCommandFile(dlg);
  // The start-up asks for the template document itself, so it does not depend on the online
  // window; that window's first page then finds it asked for already.
  if (o.AutoDocumentCustomerNumber != 0 || !o.AutoDocumentTemplatePath.empty()) {
    PostAutomaticDocument(dlg);  // ends the run itself with -E
    return;
  }
  // With -E the program always ends after the automation, also when there was nothing to do.
  EndUnattendedRun(dlg);
}

void RegisterDocumentAutomation() {
  CKentoDlg::RegisterCommand(cmd::AutoCreateDocument, [](CKentoDlg& d) { d.OnAutoCreateDocument(); });
}

void PostAutomaticDocument(CKentoDlg& dlg) {
  // A -G document is made once per run, whoever asks first.
  if (dlg.Automation().AutoDocumentPosted) return;
  dlg.Automation().AutoDocumentPosted = true;
  dlg.PostCommand(cmd::AutoCreateDocument);
}

void SetCustomerSearch(CustomerSearch search) { g_customerSearch = search; }

int CKentoDlg::RunLetterCommandFile(const std::vector<std::string>& lines) {
  const ProgramOptions& o = Options();
  Automation().LetterDone = false;
  LetterCommand c = ParseLetterCommand(lines);
  UpdateData(true);
  if (!c.email.empty()) Recipient().Set(&RecipientValues::m_strEmail, c.email);
  UpdateData(false);
  OnTypeLetter();
  RecipientPart& r = Recipient();
  if (c.byCustomer) {
    // An unknown customer leaves the recipient empty; the letter is still stored, and the
    // status line and the event log say why it has no address.
    if (!TakeCustomer(*this, c.customerNumber)) {
      r.Set(&RecipientValues::m_strRecipient1, {});
      r.Set(&RecipientValues::m_strRecipient2, {});
      r.Set(&RecipientValues::m_strRecipient3, {});
      r.Set(&RecipientValues::m_strStreet, {});
      r.Set(&RecipientValues::m_strPostcode, {});
      r.Set(&RecipientValues::m_strTown, {});
      ShowStatus(CustomerNotFound(c.customerNumber));
    }
  } else {
    r.Set(&RecipientValues::m_strRecipient1, c.recipient1);
    r.Set(&RecipientValues::m_strRecipient2, c.recipient2);
    r.Set(&RecipientValues::m_strRecipient3, c.recipient3);
    r.Set(&RecipientValues::m_strStreet, c.street);
    r.Set(&RecipientValues::m_strPostcode, c.postcode);
    r.Set(&RecipientValues::m_strTown, c.town);
    CountryCombo()->setCurrentIndex(FindCountry(c.country));
  }
  m_strSubject = c.subject;
  MessageEditor()->setPlainText(QString::fromStdString(c.text).replace("\r\n", "\n"));
  m_nDispatchWay = LetterDispatchWay(o.LetterCommandArgument);
  UpdateData(false);
  bool output = !o.LetterCommandArgument.empty();
  StepFailure failure = SaveAndOutput(*this, output);
  OnTypeLetter();
  if (failure.failed()) {
    ReportFailure(*this, failure.text);
    NoteRunOutcome(Automation(), failure.outcome);
    return output ? 0 : 1;
  }
  Automation().LetterDone = true;
  return output ? 0 : 1;
}

void CKentoDlg::OnAutoCreateDocument() {
  const ProgramOptions& o = Options();
  bool requested = o.AutoDocumentCustomerNumber != 0 || !o.AutoDocumentTemplatePath.empty();
  Automation().AutoDocumentDone = false;
  StepFailure failure;
  std::optional<std::string> path;
  if (o.AutoDocumentCustomerNumber <= 0) {
    failure = {RunOutcome::InputRefused,
               "Für das automatische Dokument wurde keine gültige Kundennummer angegeben!"};
  } else if (o.AutoDocumentTemplatePath.empty() || !(path = FindFile(o.AutoDocumentTemplatePath))) {
    failure = {RunOutcome::InputRefused, "Die Vorlagendatei '" + o.AutoDocumentTemplatePath +
                                             "' konnte nicht gefunden werden!"};
  }
  // Without -G nothing was asked for (Ctrl+Alt+U in a normal session, the online window's first
  // page): nothing to say, and an unattended run was ended by the start-up already.
  if (!requested) return;
  if (failure.failed()) {
    ReportFailure(*this, failure.text);
    NoteRunOutcome(Automation(), failure.outcome);
    EndUnattendedRun(*this);
    return;
  }
  Recipient().Set(&RecipientValues::m_strRecipient1, std::to_string(o.AutoDocumentCustomerNumber));
  UpdateData(false);
  if (!TakeCustomer(*this, o.AutoDocumentCustomerNumber)) {
    // A search that could not run is the store's fault, not the caller's.
    const bool searchFailed = !SearchState().LastAddressSearchError.empty();
    failure = {searchFailed ? RunOutcome::StoreNotWritten : RunOutcome::InputRefused,
               CustomerNotFound(o.AutoDocumentCustomerNumber)};
  } else {
    // The template's extension ends with the letter of its document type.
    SetDocumentType(DocumentTypeFromLetter(path->back()));
    if (!OpenTemplateFile(*path))
      failure = {RunOutcome::InputRefused,
                 "Die Vorlagendatei '" + *path + "' enthält kein Dokument dieses Typs!"};
    else
      failure = SaveAndOutput(*this, o.PrintAfterAutomation != 0);
  }
  if (!failure.failed()) {
    Automation().AutoDocumentDone = true;
  } else {
    ReportFailure(*this, failure.text);
    NoteRunOutcome(Automation(), failure.outcome);
  }
  EndUnattendedRun(*this);
}

}  // namespace kalvo
