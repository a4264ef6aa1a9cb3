// Opening a document template into the editor: a customer's numbered template, the -G file of
// the automation, or one the user picks; and the same from the templates' backup folder.
#include "app/ui/CommandRegistration.h"
#include <QTableWidget>
#include <QTextEdit>
#include <utility>

#include "core/CommandIds.h"
#include "documents/DocumentValues.h"
#include "app/editor/DocumentTemplate.h"
#include "app/ui/DocumentAutomation.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentTemplates.h"
#include "app/ui/SmsCommands.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "platform/FileLookup.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

// Without a configured folder the backup folder lies below the data folder.
std::string TemplateBackupFolder() {
  const std::string& configured = Config().BackupTemplateFolder;
  return configured.empty() ? Paths().DataFolder + "PdfSich/Vorlagen/" : configured;
}

void ApplyItems(CKentoDlg& dlg, const DocumentTemplate& t) {
  ApplyTemplateConditions(dlg, t.conditions);
  ItemGridPart* grid = dlg.ItemGrid();
  // The rows the editor held are dropped; the template replaces them and does not add to them.
  grid->setRowCount(0);
  for (size_t i = 0; i < t.rows.size(); ++i) {
    int row = int(i);
    grid->InsertEmptyRow(row);
    // Column 0 is not written here. The file's five cells go to columns 1 to 5, cells[0] to column
    // 1 and cells[4] to column 5, while columns 6 and 7 are blanked. An empty template row keeps
    // its place as a blank row.
    for (int column = 1; column <= 7; ++column) {
      const TemplateItemRow& r = t.rows[i];
      bool fromFile = !r.empty && column <= 5;
      grid->SetCellText(row, column, fromFile ? r.cells[size_t(column - 1)] : std::string());
    }
  }
}

}  // namespace

void RegisterDocumentTemplates() {
  CKentoDlg::RegisterCommand(cmd::OpenTemplate, [](CKentoDlg& d) { d.OnOpenTemplate(); });
  CKentoDlg::RegisterCommand(cmd::OpenTemplateFromBackup,
                             [](CKentoDlg& d) { d.OnOpenTemplateFromBackup(); });
}

namespace {

// Where a template is opened from: a customer's number (> 0) opens it without asking, else
// the user picks one in the templates' folder or in their backup folder.
struct TemplateRequest {
  // 0 stands for no customer number and leaves the choice to the automation's file or the user.
  int number = 0;
  bool fromBackup = false;
};

// False only when a numbered template does not exist.
bool OpenTemplate(CKentoDlg& dlg, const TemplateRequest& request) {
  const std::string letter = GetDocumentTypeName(dlg.DocumentType, 1);
  const ProgramOptions& o = Options();
  std::string path;
  // The number goes first, so a serial save gets its customer's template even while the automation
  // has a file set.
  if (request.number > 0) {
    std::string wanted = Paths().TemplateFolder + NumberedTemplateName(request.number, dlg.DocumentType);
    std::optional<std::string> found = FindFile(wanted);
    if (!found) {
      std::string text = "Die Vorlagendatei '" + wanted + "' konnte nicht gefunden werden!";
      dlg.ShowStatus(text);
      ShowMessage(text);
      return false;
    }
    path = *found;
  } else if (!o.AutoDocumentTemplatePath.empty() && o.AutoDocumentCustomerNumber != 0) {
    // Taken only when path and customer number are both set; the backup flag plays no part here.
    // With either one absent the user is asked.
    path = o.AutoDocumentTemplatePath;
  } else {
    std::string start = request.fromBackup ? TemplateBackupFolder() : Paths().TemplateFolder;
    path = CurrentFileDialogs().ChooseTemplateFile(&dlg, start, letter);
    // A cancelled choice is no failure: false is kept for the missing numbered template.
    if (path.empty()) return true;
  }
  // What the file held is not reported back; true here does not mean that a template was applied.
  dlg.OpenTemplateFile(path);
  return true;
}

}  // namespace

bool OpenTemplateNumber(CKentoDlg& dlg, int number) { return OpenTemplate(dlg, {number, false}); }

namespace {

// The dialog's field of each template condition, one table for both directions.
using C = TemplateConditions;
// Pairs of member pointers that both functions below walk, so a condition added here is both read
// from and written to the dialog.
constexpr std::pair<std::string C::*, std::string CKentoDlg::*> kTextConditions[] = {
    {&C::discount, &CKentoDlg::m_strDiscountPercent}, {&C::skonto, &CKentoDlg::m_strSkontoPercent},
    {&C::paymentTerm, &CKentoDlg::m_strPaymentTerm},  {&C::validity, &CKentoDlg::m_strValidity},
    {&C::reference, &CKentoDlg::m_strReference},
};
constexpr std::pair<int C::*, int CKentoDlg::*> kNumberConditions[] = {
    {&C::paymentMethod, &CKentoDlg::m_nPaymentMethod},
    {&C::dispatch, &CKentoDlg::m_nDispatchWay},
    {&C::productRowLines, &CKentoDlg::m_nItemRowLines},
};

}  // namespace

TemplateConditions EditorTemplateConditions(const CKentoDlg& dlg) {
  TemplateConditions c;
  for (const auto& [condition, field] : kTextConditions) c.*condition = dlg.*field;
  for (const auto& [condition, field] : kNumberConditions) c.*condition = dlg.*field;
  return c;
}

// Sets only the dialog's members; the caller has to run UpdateData(false) afterwards to show them,
// as OpenTemplateFile does.
void ApplyTemplateConditions(CKentoDlg& dlg, const TemplateConditions& c) {
  for (const auto& [condition, field] : kTextConditions) dlg.*field = c.*condition;
  for (const auto& [condition, field] : kNumberConditions) dlg.*field = c.*condition;
  // The row line count is also held in the document values and has to match the dialog's field.
  DocValues().ItemRowLines = c.productRowLines;
}

void CKentoDlg::OnOpenTemplateFromBackup() { OpenTemplate(*this, {0, true}); }

void CKentoDlg::OnOpenTemplate() { OpenTemplate(*this, {}); }

bool CKentoDlg::OpenTemplateFile(const std::string& path) {
  std::vector<std::string> lines;
  // When the lookup finds nothing, the path is tried as given.
  std::string onDisk = FindFile(path).value_or(path);
  bool applied = false;
  // Fewer than two lines are no template: the editor stays as it is and the result is false.
  if (ReadTextFileLines(onDisk, lines, 1) >= 2) {
    // The lines are read according to the type now chosen, so the document type has to be set
    // before a template is opened.
    DocumentTemplate t = ParseDocumentTemplate(DocumentType, lines);
    switch (t.kind) {
      case DocumentTemplate::Kind::Message:
        // A template without a subject leaves the one already entered.
        if (t.hasSubject) m_strSubject = t.subject;
        // The template's text may break lines with CR LF, while the editor takes a bare LF.
        MessageEditor()->setPlainText(QString::fromStdString(t.messageText).replace("\r\n", "\n"));
        UpdateData(false);
        if (DocumentType == kSms) UpdateSmsCounter(*this);
        applied = true;
        break;
      case DocumentTemplate::Kind::Items:
        // Only a notice; the items are applied all the same.
        if (t.rowLinesOutOfRange) ShowMessage(RowLinesOutOfRangeMessage(onDisk, *t.rowLinesOutOfRange));
        ApplyItems(*this, t);
        UpdateData(false);
        // Follows the rows and conditions, since the totals have to reflect the new content.
        OnCalculateTotals();
        UpdateConditionsLine();
        applied = true;
        break;
      case DocumentTemplate::Kind::Nothing:
        break;
    }
  }
  // Runs on every path, also when nothing was applied.
  ChangeToDataFolder();
  return applied;
}

}  // namespace kalvo
