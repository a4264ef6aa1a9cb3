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

std::string TemplateBackupFolder() {
  const std::string& configured = Config().backupTemplateFolder;
  return configured.empty() ? Paths().dataFolder + "PdfSich/Vorlagen/" : configured;
}

// A template holds a grid's columns 1 to 7 with its line breaks written as "\n".
constexpr size_t kTemplateColumns = 7;

std::string TemplateRow(const std::vector<std::string>& cells) {
  // The grid's last column, when it is among the first seven, is written empty.
  const size_t columns = std::min(kTemplateColumns, cells.size() + 1);
  std::string row;
  for (size_t c = 0; c < columns; ++c) {
    const std::string cell = c < cells.size() ? cells[c] : std::string();
    row += ReplaceAll(ReplaceAll(cell, "\r\n", "\\n"), "\n", "\\n") + "\t";
  }
  return row;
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
  if (!m_singleAddressSave) return;
  RunState& s = State();
  const int type = m_document.Type();
  const std::string letter = GetDocumentTypeName(type, 1);
  std::string name;
  if (s.autoTemplateSave) {
    name = s.autoTemplateBasePath + ".QZ" + letter;
  } else {
    std::string proposed = Paths().templateFolder;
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
  std::vector<std::string> lines = TemplateLines();
  ::unlink(name.c_str());
  // Message templates end with their text and no final line end; item templates end each line.
  const bool message = IsTextDocumentType(type);
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    content += lines[i];
    if (!message || i + 1 < lines.size()) content += "\r\n";
  }
  // AppendToFile has shown a failure with the file's name; the editor goes on as it was.
  if (!lines.empty()) static_cast<void>(AppendToFile(name, Utf8ToCp1252(content)));
  ChangeToDataFolder();
  s.autoTemplateSave = 0;
}

void DocumentTemplates::OnDeleteTemplate() {
  const std::string letter = GetDocumentTypeName(m_document.Type(), 1);
  const std::string name = CurrentFileDialogs().ChooseTemplateToDelete(
      m_controls.Window(), Paths().templateFolder, letter);
  if (!name.empty() && FileExists(name) &&
      AskBeforeWorkIsLost("Soll diese Vorlage '" + name + "' wirklich gelöscht werden?") ==
          DialogResult::Yes)
    ::unlink(name.c_str());
  ChangeToDataFolder();
}

bool DocumentTemplates::OpenTemplateNumber(int number) { return Open({number, false}); }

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
    if (path.empty()) return true;
  }
  OpenTemplateFile(path);
  return true;
}

void DocumentTemplates::ApplyItems(const DocumentTemplate& t) {
  TakeTemplateConditions(t.conditions, m_document.Conditions());
  DocValues().itemRowLines = t.conditions.productRowLines;
  std::vector<std::vector<std::string>> lines;
  for (const TemplateItemRow& r : t.rows) {
    std::vector<std::string>& line = lines.emplace_back(kTemplateColumns);
    if (!r.empty) std::copy(r.cells.begin(), r.cells.end(), line.begin());
  }
  m_grid.setRowCount(0);
  PutGridRows(m_grid, lines);
}

bool DocumentTemplates::OpenTemplateFile(const std::string& path) {
  std::vector<std::string> lines;
  std::string onDisk = FindFile(path).value_or(path);
  bool applied = false;
  if (ReadTextFileLines(onDisk, lines, TellByMessageBox()) >= 2) {
    DocumentTemplate t = ParseDocumentTemplate(m_document.Type(), lines);
    switch (t.kind) {
      case DocumentTemplate::Kind::Message:
        if (t.hasSubject) m_document.Texts().subject = t.subject;
        SetEditorText(m_controls.ControlAs<QTextEdit>(idc::MessageEditor),
                      QString::fromStdString(t.messageText).replace("\r\n", "\n"));
        m_exchange.Show();
        if (m_document.Type() == kSms) emit smsTextOpened();
        applied = true;
        break;
      case DocumentTemplate::Kind::Items:
        if (t.rowLinesOutOfRange) ShowMessage(RowLinesOutOfRangeMessage(onDisk, *t.rowLinesOutOfRange));
        ApplyItems(t);
        m_exchange.Show();
        m_view.OnCalculateTotals();
        m_conditions.ShowLine(m_document.Type());
        applied = true;
        break;
      case DocumentTemplate::Kind::Nothing:
        break;
    }
  }
  ChangeToDataFolder();
  return applied;
}

std::vector<std::string> DocumentTemplates::TemplateLines() {
  m_exchange.Take();
  std::string text = m_document.SentMessageText();
  std::vector<std::string> lines;
  switch (m_document.Type()) {
    case kSms: lines = {m_document.Recipient().mobile, ""}; break;
    case kEmail: lines = {m_document.Recipient().email, m_document.Texts().subject}; break;
    case kLetter:
    case kReceipt: lines = {"", m_document.Texts().subject}; break;
    case kUnknownDocumentType:
    case kCancellationInvoice: return {};
    default: {
      lines = TemplateConditionLines(TemplateConditionsOf(m_document.Conditions()));
      for (const std::vector<std::string>& cells : TakeGridRows(m_grid))
        lines.push_back(TemplateRow(cells));
      return lines;
    }
  }
  lines.push_back(text);
  return lines;
}

}  // namespace kalvo
