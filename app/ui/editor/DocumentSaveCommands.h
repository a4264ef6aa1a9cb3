#pragma once
// Saving the editor's document: F2 (button 1, `cmd::SaveDocument`) stores a new document, once per
// marked address in a serial save; F4 (button 3) stores the document the editor holds again.
#include <span>
#include <string>

#include "app/ui/controls/PartCommand.h"
#include "documents/SaveRules.h"
#include "output/OutputDocument.h"

namespace kalvo {

class DocumentTemplates;
class EditExchange;
class EditedDocument;
class EditorDocumentFill;
class EditorView;
class ItemGridPart;
class OutputPrompts;
class OverviewListCommands;
class OverviewPart;
class RecipientCommands;
class RecipientPart;
class StatusDisplay;
class WindowControls;
struct AutomationRecord;
struct DocumentRecord;
struct LoadedPrinterSet;

class DocumentSaveCommands {
 public:
  // current, printers, prompts: the output record, the role printers and the questions of the
  // backup copy and of the output after a change; fill: reloads a changed document for its
  // output; automation: tells an unattended run whether the store failed.
  DocumentSaveCommands(const WindowControls& controls, const StatusDisplay& status,
                       const EditExchange& exchange, const EditorView& view, ItemGridPart& grid,
                       RecipientPart& recipient, OverviewPart& overview, DocumentRecord& current,
                       LoadedPrinterSet& printers, OutputPrompts& prompts,
                       AutomationRecord& automation, EditorDocumentFill& fill,
                       EditedDocument& document, OverviewListCommands& overviewList,
                       DocumentTemplates& templates, RecipientCommands& recipientActions)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_view(view),
        m_grid(grid),
        m_recipient(recipient),
        m_overview(overview),
        m_current(current),
        m_printers(printers),
        m_prompts(prompts),
        m_automation(automation),
        m_fill(fill),
        m_document(document),
        m_overviewList(overviewList),
        m_templates(templates),
        m_recipientActions(recipientActions) {}
  static std::span<const PartCommand<DocumentSaveCommands>> Commands();

  void OnOK();
  void OnSaveChanges();
  // Reads the editor into a snapshot per pass, saves it and shows what came back: one pass, or
  // one per marked address of a serial save. The header row the last pass stored, 0 when none was.
  int SaveEditorDocument(SaveMode mode);
  // The PDF backup copy of the current document, when a backup folder is set and the PDF
  // component is in use; a file too small to be a PDF is reported. The run's result; nothing
  // started when no copy is to be written.
  OutputResult WriteBackupPdf();

  // The header row the last save command stored, 0 when it stored nothing: what an unattended
  // run outputs next.
  int LastSavedId() const { return m_lastSavedId; }
  void NoteSaved(int id) { m_lastSavedId = id; }

 private:
  EditorSnapshot ReadSnapshot(SaveMode mode, const std::vector<ItemLine>& lines,
                              const std::string& messageText, int changedId);
  // The question before a change, with what the overview shows when it is another document.
  std::string ChangeQuestion(int changedId);

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  const EditorView& m_view;
  ItemGridPart& m_grid;
  RecipientPart& m_recipient;
  OverviewPart& m_overview;
  DocumentRecord& m_current;
  LoadedPrinterSet& m_printers;
  OutputPrompts& m_prompts;
  AutomationRecord& m_automation;
  EditorDocumentFill& m_fill;
  EditedDocument& m_document;
  OverviewListCommands& m_overviewList;
  DocumentTemplates& m_templates;
  RecipientCommands& m_recipientActions;
  int m_lastSavedId = 0;
};

}  // namespace kalvo
