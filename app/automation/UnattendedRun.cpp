// The unattended run without a window. Its steps are those of the window's start-up and of its
// automation (app/ui/automation), in their order, each on the edited document held here: what the
// window would only have shown is left out, and what it would have logged is logged.
#include "app/automation/UnattendedRun.h"

#include "app/ProgramStart.h"
#include "app/automation/LetterCommandFile.h"
#include "app/automation/TemplateOkCopy.h"
#include "app/automation/UnattendedSteps.h"
#include "app/editor/CellText.h"
#include "app/editor/CurrentDocumentLoad.h"
#include "app/editor/DocumentTemplate.h"
#include "app/editor/EditorSave.h"
#include "app/editor/RecipientFill.h"
#include "app/editor/StoredMessage.h"
#include "app/mail/DocumentMailStore.h"
#include "app/mail/TextDocumentSend.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"
#include "core/log/SqlLog.h"
#include "core/valuetable/StoredValues.h"
#include "data/AddressSearch.h"
#include "data/CountryTable.h"
#include "data/FieldMapping.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "data/StaffelColumn.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewRows.h"
#include "documents/PlaceholderSources.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Clock.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "printing/CPrinterSettings.h"
#include "printing/PdfComponent.h"

namespace kalvo {

void UnattendedPrompts::Tell(const std::string& text) { ShowMessage(text); }

bool UnattendedPrompts::Confirm(const std::string& question) {
  return ShowMessage(question, MessageButtons::YesNo) == DialogResult::Yes;
}

std::optional<PrinterSettingsBlocks> UnattendedPrompts::PrintDialog(
    const PrinterSettingsBlocks& printer1) {
  return RunPrintDialog(printer1, nullptr);
}

void UnattendedPrompts::ShowStatus(const std::string& text, long docNr) {
  LogToEventLog(docNr, text);
}

void UnattendedPrompts::OutputRecorded(int id) {
  if (m_recorded) m_recorded(id);
}

UnattendedRun::UnattendedRun()
    : m_prompts(m_outcomes), m_output(m_selection, m_current, m_printers, m_prompts) {
  m_prompts.SetRecorded([this](int id) { ReloadRecorded(id); });
  m_document.AttachSources([this] { return Rows(); }, [this] { return m_message; });
  // The personal salutation of a searched address comes from its placeholders.
  InstallPlaceholderSources();
}

bool UnattendedRun::WithoutWindow() {
  const ProgramOptions& o = Options();
  if (o.exitAfterAutomation == 0 || o.mailJobServerMode) return false;
  // The link to the other workstations lives in the window's parts.
  return !Net().multiUserOn;
}

GridRows UnattendedRun::Rows() const {
  GridRows rows;
  for (const ItemLine& line : m_lines) {
    std::vector<std::string>& row = rows.emplace_back();
    for (const auto& [column, text] : LineColumns()) row.push_back(line.*text);
  }
  return rows;
}

int UnattendedRun::CountryCode() const {
  const std::vector<std::string>& countries = CountryList();
  const bool shown = m_countryIndex >= 0 && size_t(m_countryIndex) < countries.size();
  return CountryCodeOfBoxText(shown ? countries[size_t(m_countryIndex)] : std::string(),
                              Config().EIGENERLAENDERCODE);
}

bool UnattendedRun::Start(const std::string& programFolder, long long updaterSize) {
  ProgramOptions& o = Options();
  if (!StartDataFolder(programFolder, updaterSize, m_automation)) return false;
  if (!StartProfile(m_automation, m_document)) return false;
  Net().serverAddress.clear();
  // The profile in use, as the window's title takes it.
  if (o.profileIndex < 0) o.profileIndex = -o.profileIndex;
  TakeProfileClerk(m_document);
  // A new recipient lives in the sender's own country unless the address says otherwise.
  m_countryIndex = FindCountry(std::to_string(Config().EIGENERLAENDERCODE));
  TakeProfileDispatchWay(m_document);
  SetDocumentType(m_document.Type());
  TrimLogTableAtStartup();
  if (m_document.Texts().date.empty()) {
    int today, now;
    GetNowDateTime(today, now);
    m_document.Texts().date = FormatDateText(today, 0);
  }
  if (Config().DOCBEARBEITER.find("WindowsBenutzer") != std::string::npos &&
      !Host::Current().userName.empty())
    m_document.Conditions().clerk = Host::Current().userName;
  TrimSqlLogAtStartup();
  if (o.usePdfComponent != 0) BindPdfComponent();
  // Products may be looked up at once: the price scale column is asked of the store now.
  const StaffelCheck check = EnsureStaffelColumn();
  ShowMessages(check.messages);
  // The profile was loaded a moment ago; a reload that fails has named why and the values stand.
  if (!check.profileToReload.empty())
    static_cast<void>(LoadConfiguration(check.profileToReload, TellByMessageBox()));
  return true;
}

void UnattendedRun::ReportFailure(const std::string& text) {
  // The scripted prompter writes it to the event log, standard error and the transcript.
  ShowMessage(text);
}

void UnattendedRun::SetDocumentType(int type) {
  m_document.ChangeType(type);
  CalculateTotals();
}

void UnattendedRun::CalculateTotals() {
  const LineTotals totals = CalculateLineTotals(m_document, m_lines);
  // The rewritten cells as the grid gives them back.
  for (ItemLine& line : m_lines)
    for (const auto& [column, text] : RewrittenColumns())
      line.*text = GridCellText(column, line.*text);
  m_totals = totals.totals;
  m_document.MarkLinesChanged();
}

void UnattendedRun::CheckPrintersOnce() {
  if (m_printersChecked) return;
  m_printersChecked = true;
  ShowMessages(CheckConfiguredPrinters(m_printers));
}

void UnattendedRun::TakeAddress(int row) {
  const TakenAddress taken = TakeAddressInto(m_document.Recipient(), row);
  const int index = taken.countryIndex;
  if (index >= 0 && size_t(index) < CountryList().size()) m_countryIndex = index;
  m_document.Conditions().vatId = taken.address.UID;
  m_document.Conditions().reference = taken.address.OPTIONAL;
}

bool UnattendedRun::TakeCustomer(int customerNumber) {
  SearchStateRecord& state = SearchState();
  state.addressSearchIdOnly = 0;
  state.addressSearchIntoCurrent = 0;
  std::string& searchField = Stored().addressSearchField;
  const std::string keptField = searchField;
  searchField = Config().ODBCKUNDENNUMMER;
  LogToEventLog(0, "Suche wurde gestartet...");
  const AddressSearchOutcome outcome = SearchAddresses(std::to_string(customerNumber));
  ShowFailure(outcome.failure);
  EndSearchRun(outcome.end);
  if (outcome.end == SearchEnd::None && outcome.ran) {
    const size_t rows = AddressResultColumns()[AddressResult::NAME3].size();
    const std::string count = std::to_string(rows) + " Einträge gefunden";
    // Logged, and logged again as the window's status line shows it.
    LogToEventLog(0, count);
    LogToEventLog(0, count);
    if (rows == 1) TakeAddress(0);
  }
  searchField = keptField;
  return AddressResultCount() == 1;
}

bool UnattendedRun::OpenTemplateFile(const std::string& path) {
  std::vector<std::string> lines;
  const std::string onDisk = FindFile(path).value_or(path);
  bool applied = false;
  if (ReadTextFileLines(onDisk, lines, TellByMessageBox()) >= 2) {
    const DocumentTemplate t = ParseDocumentTemplate(m_document.Type(), lines);
    switch (t.kind) {
      case DocumentTemplate::Kind::Message:
        if (t.hasSubject) m_document.Texts().subject = t.subject;
        m_message = MessageEditorText(t.messageText);
        m_document.MarkMessageChanged();
        applied = true;
        break;
      case DocumentTemplate::Kind::Items: {
        if (t.rowLinesOutOfRange)
          ShowMessage(RowLinesOutOfRangeMessage(onDisk, *t.rowLinesOutOfRange));
        TakeTemplateConditions(t.conditions, m_document.Conditions());
        DocValues().itemRowLines = t.conditions.productRowLines;
        GridRows rows;
        for (const TemplateItemRow& r : t.rows) {
          std::vector<std::string>& row = rows.emplace_back(LineColumns().size());
          if (!r.empty) std::copy(r.cells.begin(), r.cells.end(), row.begin());
        }
        m_lines = LinesOfRows(rows);
        CalculateTotals();
        applied = true;
        break;
      }
      case DocumentTemplate::Kind::Nothing: break;
    }
  }
  ChangeToDataFolder();
  return applied;
}

bool UnattendedRun::OpenTemplateNumber(int number) {
  const std::string wanted =
      Paths().templateFolder + NumberedTemplateName(number, m_document.Type());
  const std::optional<std::string> found = FindFile(wanted);
  if (!found) {
    ShowMessage("Die Vorlagendatei '" + wanted + "' konnte nicht gefunden werden!");
    return false;
  }
  OpenTemplateFile(*found);
  return true;
}

void UnattendedRun::WriteBackupPdf() {
  if (!WritesBackupPdf()) return;
  // The backup copy is no output of the document: the routine records nothing for it.
  OutputRequest request = m_output.Request(kModePdf);
  request.backupPdf = true;
  const OutputResult result = OutputStoredDocument(request, m_current, m_printers, m_prompts);
  if (result.toLetterService) m_selection.dispatch = kDispatchLetterService;
  CheckBackupPdf(result.pdfPath);
}

int UnattendedRun::SaveNew() {
  m_automation.lastSaveStoreFailed = false;
  const int type = m_document.Type();
  ConditionValues& conditions = m_document.Conditions();
  const SaveFields read = ReadSaveFields(m_document, m_current, SaveMode::New);
  const SavePreparation prepared = PrepareEditorSave(read);
  if (prepared.termByRule != read.paymentTerm) conditions.paymentTerm = prepared.termByRule;
  TakeRuledFields(prepared, m_document);
  if (prepared.refusal) {
    ShowMessage(*prepared.refusal);
    return 0;
  }
  conditions.paymentTerm = prepared.fields.paymentTerm;
  conditions.reference = prepared.fields.reference;
  // An invoice without lines takes the customer's template.
  if (SerialTemplateMode(SaveMode::New, type, int(m_lines.size())) &&
      !OpenTemplateNumber(
          int(m_document.Recipient().currentAddressId + Config().ODBCKUNDENNRADDITION)))
    return 0;
  // Empty rows at the end are no lines.
  while (!m_lines.empty() && IsEmptyProductRow(m_lines.back().quantityText, m_lines.back().KURZBEZ,
                                               m_lines.back().BEZEICH, m_lines.back().priceText)) {
    m_lines.pop_back();
    CalculateTotals();
  }
  const EditorSnapshot snapshot =
      ReadSnapshot(m_document, SaveMode::New, CountryCode(), m_totals,
                   ReadEditorLines(type, m_lines), prepared.fields.messageText, 0);
  // The program's date and time are the save's.
  State().todayDate = snapshot.today;
  State().nowTime = snapshot.now;
  const SaveOutcome saved = SaveEditorSnapshot(snapshot);
  if (saved.drawnNumber) State().lastAssignedDocumentNumber = *saved.drawnNumber;
  if (saved.result == SaveResult::Stored) m_selection.id = saved.id;
  if (saved.dateText) m_document.Texts().date = *saved.dateText;
  for (const std::string& message : saved.messages) ShowMessage(message);
  // The caller tells a full disk or a server away from a refused value.
  if (saved.result == SaveResult::StoreFailed) m_automation.lastSaveStoreFailed = true;
  if (saved.result != SaveResult::Stored) return 0;
  StoredIdentity stored;
  stored.id = saved.id;
  stored.number = saved.number;
  stored.type = type;
  stored.date = saved.header.DOCDATUM;
  stored.BEZAM = saved.header.BEZAM;
  // The overview's new row is selected: its dispatch kind routes the outputs after the save.
  SelectRow(NewOverviewRow(saved));
  if (IsElectronicMessageType(type)) LogToEventLog(saved.number, "");
  if (saved.header.VERSAND == 5 && Trim(saved.values.record.FAX).size() < 2)
    LogToEventLog(0, "Es wurde keine gültige Faxnummer gespeichert!");
  // The output has told what kept the copy from being written; the document stays stored.
  WriteBackupPdf();
  m_document.KeepAsStored(stored);
  return saved.id;
}

void UnattendedRun::PrintButton() {
  // What really happened counts, not the output mark.
  m_outcomes = OutputTally();
  if (m_document.Type() == kInvoice)
    m_output.OutputSet([this] { PrintDocument(); });
  else
    PrintDocument();
}

void UnattendedRun::PrintDocument() {
  switch (m_document.Type()) {
    case kSms:
      if (const std::optional<std::string> missing = SmsServiceMissing()) {
        ShowMessage(*missing);
        return;
      }
      SendStoredMessage(false);
      return;
    case kEmail: SendStoredMessage(true); return;
    default: break;
  }
  m_output.OutputByDispatch();
}

void UnattendedRun::SendStoredMessage(bool email) {
  const std::optional<StoredMessage> message = LoadStoredMessage(m_current, m_selection.id, email);
  if (!message) return;
  // The stored text stands in the editor again, as the window's print command leaves it.
  m_message = MessageEditorText(message->text);
  m_document.MarkMessageChanged();
  TakeStoredMessage(*message, m_document);
  const RecipientValues& recipient = m_document.Recipient();
  const TextDocumentSent sent =
      email ? SendEmailDocument(recipient.email, {message->expandedText, message->expandedSubject})
            : SendSmsDocument(recipient.mobile, message->expandedText, m_current);
  DocumentMailStore store(m_current, m_printers, m_prompts);
  ConcludeTextDocument(sent, {m_selection.id, m_current.DOCNR, store, m_prompts});
}

void UnattendedRun::ReloadRecorded(int id) {
  // Only the document this run stored has a row it would redraw.
  if (id <= 0 || id != m_lastSavedId) return;
  if (!ReloadDocument(m_current, id)) return;
  const OverviewRowData row = OverviewRowFromDocument(m_current, 0);
  MarkDunnedInvoicesPaid(row, m_current);
  SelectRow(row);
}

void UnattendedRun::SelectRow(const OverviewRowData& row) {
  m_selection.id = row.ID;
  if (const int way = OverviewDispatchWay(row); way >= 0) m_selection.dispatch = way;
  // As the overview's selection leaves it: the row's customer number.
  m_document.Recipient().currentAddressId = row.KUNDENNR;
}

StepFailure UnattendedRun::SaveAndOutput(bool output) {
  // A run that prints nothing does not ask the print service for its printers.
  if (output || WritesBackupPdf()) CheckPrintersOnce();
  const int id = SaveNew();
  m_lastSavedId = id;
  if (id <= 0) return NotStored(m_automation.lastSaveStoreFailed);
  if (!output) return {};
  PrintButton();
  if (!AutomationStepSucceeded(id, true, m_outcomes.AllCompleted())) return NotOutput();
  return {};
}

void UnattendedRun::RunCommandFile() {
  const std::string& path = Options().commandFilePath;
  if (path.empty()) return;
  const LetterCommandLines read = ReadLetterCommandFile(path);
  if (read.failure.failed()) {
    ReportFailure(read.failure.text);
    NoteRunOutcome(m_automation, read.failure.outcome);
    return;
  }
  RunLetter(read.lines);
}

void UnattendedRun::RunLetter(const std::vector<std::string>& lines) {
  const ProgramOptions& o = Options();
  m_automation.letterDone = false;
  const LetterCommand c = ParseLetterCommand(lines);
  if (!c.email.empty()) m_document.Recipient().email = c.email;
  SetDocumentType(kLetter);
  RecipientValues& recipient = m_document.Recipient();
  if (c.byCustomer) {
    // An unknown customer leaves the recipient empty; the letter is still stored, and the
    // event log says why it has no address.
    if (!TakeCustomer(c.customerNumber)) {
      ClearLetterAddress(recipient);
      LogToEventLog(0, CustomerNotFound(c.customerNumber));
    }
  } else {
    TakeLetterAddress(c, recipient);
    m_countryIndex = FindCountry(c.country);
  }
  m_document.Texts().subject = c.subject;
  m_message = MessageEditorText(c.text);
  m_document.MarkMessageChanged();
  m_document.Conditions().dispatchWay = LetterDispatchWay(o.letterCommandArgument);
  const bool output = !o.letterCommandArgument.empty();
  const StepFailure failure = SaveAndOutput(output);
  SetDocumentType(kLetter);
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
    return;
  }
  m_automation.letterDone = true;
}

void UnattendedRun::RunTemplateDocument() {
  const ProgramOptions& o = Options();
  if (o.autoDocumentCustomerNumber == 0 && o.autoDocumentTemplatePath.empty()) return;
  m_automation.autoDocumentDone = false;
  const TemplateRequest request = CheckTemplateRequest();
  StepFailure failure = request.failure;
  if (failure.failed()) {
    ReportFailure(failure.text);
    NoteRunOutcome(m_automation, failure.outcome);
    return;
  }
  m_document.Recipient().recipient1 = std::to_string(o.autoDocumentCustomerNumber);
  if (!TakeCustomer(o.autoDocumentCustomerNumber)) {
    failure = CustomerMissing(o.autoDocumentCustomerNumber);
  } else {
    // The template's extension ends with the letter of its document type.
    SetDocumentType(DocumentTypeFromLetter(request.path.back()));
    if (!OpenTemplateFile(request.path))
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
}

void UnattendedRun::SavePostedTemplate() {
  RunState& s = State();
  if (!s.autoTemplateSave) return;
  const int type = m_document.Type();
  const std::string name = s.autoTemplateBasePath + ".QZ" + GetDocumentTypeName(type, 1);
  if (FileNamePart(name).size() < 4) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  WriteTemplateFile(name, type, TemplateLines(m_document, Rows()));
  s.autoTemplateSave = 0;
}

void UnattendedRun::EndAsked() {
  // The ".OK" copy tells an outside caller that the template's document is stored (and output
  // when asked); a failed or skipped automation leaves none.
  const std::string& tpl = Options().autoDocumentTemplatePath;
  if (m_automation.autoDocumentDone && !tpl.empty() && FileExists(tpl)) {
    // Without it the caller takes the run for failed: stored, but not told.
    if (const std::optional<std::string> failure = WriteOkCopy(tpl)) {
      ShowMessage(*failure);
      NoteRunOutcome(m_automation, RunOutcome::OutputFailed);
    }
  }
  DocumentMailStore store(m_current, m_printers, m_prompts);
  const int type = m_document.Type();
  OfferUnsentCopies(store, [] {});
  m_document.SetActingType(type);
}

int UnattendedRun::Finish() {
  QueueLogEntry(0, "Programm wurde beendet");
  FlushLogQueue();
  // 0 only for work that happened: a run ended by a signal before its document was done has
  // not done it.
  NoteStepsNotDone(m_automation);
  return int(m_automation.outcome);
}

}  // namespace kalvo
