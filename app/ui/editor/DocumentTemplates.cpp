// Opening a document template into the editor: a customer's numbered template, the -G file of
// the automation, or one the user picks; and the same from the templates' backup folder. Saving
// the editor's document as a template, and deleting one.
#include "app/ui/editor/DocumentTemplates.h"

#include <unistd.h>

#include <QTextEdit>
#include <algorithm>
#include <cstdio>

#include "app/editor/DocumentTemplate.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/CommandIds.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "documents/DocumentValues.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

// A configured folder is used exactly as written; the fallback lies below the data folder.
std::string TemplateBackupFolder() {
  const std::string& configured = Config().backupTemplateFolder;
  return configured.empty() ? Paths().dataFolder + "PdfSich/Vorlagen/" : configured;
}

}  // namespace

std::span<const PartCommand<DocumentTemplates>> DocumentTemplates::Commands() {
  using C = DocumentTemplates;
  static const PartCommand<C> commands[] = {
      {cmd::OpenTemplate, &C::OnOpenTemplate},
      {cmd::OpenTemplateFromBackup, &C::OnOpenTemplateFromBackup},
      {cmd::SaveTemplate, &C::OnSaveTemplate},
      {cmd::DeleteTemplate, &C::OnDeleteTemplate},
  };
  return commands;
}

void DocumentTemplates::OnOpenTemplate() { Open({}); }

void DocumentTemplates::OnOpenTemplateFromBackup() { Open({0, true}); }

void DocumentTemplates::OnSaveTemplate() {
  // After a serial save the editor holds only the last address's document, so no template is made
  // from it.
  if (!m_singleAddressSave) return;
  RunState& s = State();
  const int type = m_document.Type();
  const std::string letter = GetDocumentTypeName(type, 1);
  std::string name;
  if (s.autoTemplateSave) {
    name = s.autoTemplateBasePath + ".QZ" + letter;
  } else {
    std::string proposed = Paths().templateFolder;
    // Invoices alone get a proposed file name; other types start with the bare folder. Address 12
    // with an addition of 1000 gives VORLAGE1012.QZ plus the type's letter, the same sum by which
    // a serial save later picks its template.
    if (type == kInvoice) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "VORLAGE%d.QZ%s",
                    m_document.Recipient().currentAddressId + Config().ODBCKUNDENNRADDITION,
                    letter.c_str());
      proposed += buf;
    }
    name = CurrentFileDialogs().AskTemplateSaveFile(m_controls.Window(), proposed, letter);
    if (name.empty()) return;
  }
  if (FileNamePart(name).size() < 4) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  WriteTemplateFile(name, type, TemplateLines());
  // The switch serves one template: once cleared, the next save asks for a name again.
  s.autoTemplateSave = 0;
}

void DocumentTemplates::OnDeleteTemplate() {
  const std::string letter = GetDocumentTypeName(m_document.Type(), 1);
  const std::string name = CurrentFileDialogs().ChooseTemplateToDelete(
      m_controls.Window(), Paths().templateFolder, letter);
  // The checks run left to right, so a cancelled dialog or a file that is gone never brings up the
  // question.
  if (!name.empty() && FileExists(name) &&
      AskBeforeWorkIsLost("Soll diese Vorlage '" + name + "' wirklich gelöscht werden?") ==
          DialogResult::Yes)
    ::unlink(name.c_str());
  ChangeToDataFolder();
}

bool DocumentTemplates::OpenTemplateNumber(int number) { return Open({number, false}); }

// Three sources in fixed order: a number above 0, then the automation's file, then the file
// dialog. Only the first can fail with false; the others report success even when nothing was
// loaded, because false makes a serial save stop.
bool DocumentTemplates::Open(const Request& request) {
  const int type = m_document.Type();
  const std::string letter = GetDocumentTypeName(type, 1);
  const ProgramOptions& o = Options();
  std::string path;
  if (request.number > 0) {
    std::string wanted = Paths().templateFolder + NumberedTemplateName(request.number, type);
    std::optional<std::string> found = FindFile(wanted);
    if (!found) {
      std::string text = "Die Vorlagendatei '" + wanted + "' konnte nicht gefunden werden!";
      m_status.Show(text);
      ShowMessage(text);
      return false;
    }
    path = *found;
  } else if (!o.autoDocumentTemplatePath.empty() && o.autoDocumentCustomerNumber != 0) {
    path = o.autoDocumentTemplatePath;
  } else {
    std::string start = request.fromBackup ? TemplateBackupFolder() : Paths().templateFolder;
    path = CurrentFileDialogs().ChooseTemplateFile(m_controls.Window(), start, letter);
    // A cancelled dialog is no failure; the editor stays as it was.
    if (path.empty()) return true;
  }
  OpenTemplateFile(path);
  return true;
}

void DocumentTemplates::ApplyItems(const DocumentTemplate& t) {
  TakeTemplateConditions(t.conditions, m_document.Conditions());
  // The lines per item row are kept in the document's values as well as in its conditions, so both
  // have to follow the template.
  DocValues().itemRowLines = t.conditions.productRowLines;
  std::vector<std::vector<std::string>> lines;
  for (const TemplateItemRow& r : t.rows) {
    // Every template row gets a full set of blank cells and an empty one stays blank, so the rows
    // after it keep their positions. A row must not bring more than kTemplateColumns cells, since
    // the copy does not check.
    std::vector<std::string>& line = lines.emplace_back(kTemplateColumns);
    if (!r.empty) std::copy(r.cells.begin(), r.cells.end(), line.begin());
  }
  // Clears the old rows first, so none of them remain below a shorter template.
  m_grid.setRowCount(0);
  PutGridRows(m_grid, lines);
}

bool DocumentTemplates::OpenTemplateFile(const std::string& path) {
  std::vector<std::string> lines;
  // If the lookup finds nothing, the given path goes to the reader unchanged, and the reader is
  // handed the message box for its complaints.
  std::string onDisk = FindFile(path).value_or(path);
  bool applied = false;
  // A result below 2 is not parsed: the editor is left untouched and the method returns false.
  if (ReadTextFileLines(onDisk, lines, TellByMessageBox()) >= 2) {
    DocumentTemplate t = ParseDocumentTemplate(m_document.Type(), lines);
    switch (t.kind) {
      case DocumentTemplate::Kind::Message:
        if (t.hasSubject) m_document.Texts().subject = t.subject;
        // The message text is set in the control directly, with line ends reduced to a plain
        // newline, while the subject goes through the document and Show.
        SetEditorText(m_controls.ControlAs<QTextEdit>(idc::MessageEditor),
                      QString::fromStdString(t.messageText).replace("\r\n", "\n"));
        m_exchange.Show();
        if (m_document.Type() == kSms) emit smsTextOpened();
        applied = true;
        break;
      case DocumentTemplate::Kind::Items:
        // Only a warning: the template is applied afterwards all the same.
        if (t.rowLinesOutOfRange) ShowMessage(RowLinesOutOfRangeMessage(onDisk, *t.rowLinesOutOfRange));
        ApplyItems(t);
        // The new conditions and rows must be in place before the totals are calculated and the
        // summary line is written from them.
        m_exchange.Show();
        m_view.OnCalculateTotals();
        m_conditions.ShowLine(m_document.Type());
        applied = true;
        break;
      case DocumentTemplate::Kind::Nothing:
        break;
    }
  }
  // Reached on success and failure alike, so later relative paths start from the same folder.
  ChangeToDataFolder();
  return applied;
}

std::vector<std::string> DocumentTemplates::TemplateLines() {
  // Brings pending edits from the controls into the document first; otherwise the template would
  // hold older values than the screen shows.
  m_exchange.Take();
  return kalvo::TemplateLines(m_document, TakeGridRows(m_grid));
}

}  // namespace kalvo
