/*
 * Checks the input of an unattended run's steps and words their failures. The two request checks
 * hand back usable data or a StepFailure, whose outcome separates input the caller got wrong from
 * a store or an output that failed. The customer failures read the error that the last address
 * search left in SearchState(), so they only fit directly after that search. NoteStepsNotDone
 * compares the options with the done flags of the run's record and therefore belongs at the end.
 */
#include "app/automation/UnattendedSteps.h"

#include <optional>

#include "app/automation/LetterCommandFile.h"
#include "app/editor/RecipientValues.h"
#include "core/Options.h"
#include "core/config/TextFileLines.h"
#include "data/SearchState.h"
#include "platform/FileLookup.h"

namespace kalvo {

LetterCommandLines ReadLetterCommandFile(const std::string& path) {
  LetterCommandLines read;
  std::string refusal;
  // What the count would say, the refusal says with its reason.
  static_cast<void>(ReadTextFileLines(path, read.lines, {}, &refusal));
  if (!refusal.empty()) {
    read.failure = {RunOutcome::InputRefused, refusal};
    return read;
  }
  const LetterCommandCheck check = CheckLetterCommandFile(read.lines);
  // The lines stay in the result even when the check rejects them, so a caller has to look at
  // failure before using them.
  if (check != LetterCommandCheck::Ok)
    read.failure = {RunOutcome::InputRefused,
                    LetterCommandRejection(check, path, read.lines.size())};
  return read;
}

TemplateRequest CheckTemplateRequest() {
  const ProgramOptions& o = Options();
  TemplateRequest request;
  std::optional<std::string> path;
  // The number is tested first: with both options wrong only the number is reported, and no file
  // is looked up.
  if (o.autoDocumentCustomerNumber <= 0) {
    request.failure = {RunOutcome::InputRefused,
                       "Für das automatische Dokument wurde keine gültige Kundennummer angegeben!"};
  } else if (o.autoDocumentTemplatePath.empty() || !(path = FindFile(o.autoDocumentTemplatePath))) {
    request.failure = {
        RunOutcome::InputRefused,
        "Die Vorlagendatei '" + o.autoDocumentTemplatePath + "' konnte nicht gefunden werden!"};
  } else if (std::optional<std::string> refusal = TextFileRefusal(*path)) {
    request.failure = {RunOutcome::InputRefused, *refusal};
  }
  // A file that was found but refused as text still leaves its path here, so a filled path alone
  // does not mean the request can go on.
  if (path) request.path = *path;
  return request;
}

std::string CustomerNotFound(int customerNumber) {
  const std::string& error = SearchState().lastAddressSearchError;
  if (!error.empty()) return error;
  return "Die Kundennummer '" + std::to_string(customerNumber) + "' wurde nicht gefunden!";
}

StepFailure CustomerMissing(int customerNumber) {
  // Tests the same error text that CustomerNotFound prefers, which keeps the exit code and the
  // message in agreement.
  const bool searchFailed = !SearchState().lastAddressSearchError.empty();
  return {searchFailed ? RunOutcome::StoreNotWritten : RunOutcome::InputRefused,
          CustomerNotFound(customerNumber)};
}

StepFailure NotStored(bool storeFailed) {
  return {storeFailed ? RunOutcome::StoreNotWritten : RunOutcome::InputRefused,
          "Das Dokument wurde nicht gespeichert!"};
}

StepFailure NotOutput() {
  return {RunOutcome::OutputFailed,
          "Das Dokument wurde gespeichert, aber nicht gedruckt bzw. versendet!"};
}

StepFailure TemplateWithoutDocument(const std::string& path) {
  return {RunOutcome::InputRefused,
          "Die Vorlagendatei '" + path + "' enthält kein Dokument dieses Typs!"};
}

void TakeLetterAddress(const LetterCommand& letter, RecipientValues& recipient) {
  recipient.recipient1 = letter.recipient1;
  recipient.recipient2 = letter.recipient2;
  recipient.recipient3 = letter.recipient3;
  recipient.street = letter.street;
  recipient.postcode = letter.postcode;
  recipient.town = letter.town;
}

// An empty letter overwrites all six address fields; the recipient's other values stay.
void ClearLetterAddress(RecipientValues& recipient) { TakeLetterAddress({}, recipient); }

void NoteStepsNotDone(AutomationRecord& automation) {
  const ProgramOptions& o = Options();
  const bool letterMissing = !o.commandFilePath.empty() && !automation.letterDone;
  // A customer number of -5 counts as asked for although CheckTemplateRequest refuses it, and so
  // does a template path alone.
  const bool documentMissing =
      (o.autoDocumentCustomerNumber != 0 || !o.autoDocumentTemplatePath.empty()) &&
      !automation.autoDocumentDone;
  if (letterMissing || documentMissing) NoteRunOutcome(automation, RunOutcome::NotRun);
}

}  // namespace kalvo
