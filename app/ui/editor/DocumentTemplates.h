#pragma once
// Opening a document template into the editor: a customer's numbered template (the serial save
// and the address selection), the -G file of the automation, or one the user picks, also from
// the templates' backup folder; saving the editor's document as a template, and deleting one.
// A part of the main window.
#include <QObject>
#include <span>
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class ConditionsPart;
struct DocumentTemplate;
class EditExchange;
class EditorView;
class ItemGridPart;
class StatusDisplay;
class WindowControls;

class DocumentTemplates : public QObject {
  Q_OBJECT
 public:
  DocumentTemplates(const WindowControls& controls, const StatusDisplay& status,
                    const EditExchange& exchange, ItemGridPart& grid, EditorView& view,
                    ConditionsPart& conditions, EditedDocument& document)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_grid(grid),
        m_view(view),
        m_conditions(conditions),
        m_document(document) {}
  static std::span<const PartCommand<DocumentTemplates>> Commands();

  void OnOpenTemplate();
  void OnOpenTemplateFromBackup();
  // The editor's document as a template: the -G run's name, else one the user picks; nothing
  // after a save that stored one document per marked address.
  void OnSaveTemplate();
  void OnDeleteTemplate();
  // What the last save stored: one document, or one per marked address.
  void NoteSave(bool singleAddress) { m_singleAddressSave = singleAddress; }
  // Loads "VORLAGE<number>.QZ<letter>" without asking; false (after the message) when it does
  // not exist, which ends a serial save.
  bool OpenTemplateNumber(int number);
  // Fills the editor from a template file; false when it was unreadable or gave nothing.
  bool OpenTemplateFile(const std::string& path);
  // The lines a template of the current document is written as; none for a type without
  // templates.
  std::vector<std::string> TemplateLines();

 signals:
  // An SMS template's text is in the message editor: its counters follow.
  void smsTextOpened();

 private:
  // Where a template is opened from: a customer's number (> 0) opens it without asking, else
  // the user picks one in the templates' folder or in their backup folder.
  struct Request {
    int number = 0;
    bool fromBackup = false;
  };
  // False only when a numbered template does not exist.
  bool Open(const Request& request);
  void ApplyItems(const DocumentTemplate& t);

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  ItemGridPart& m_grid;
  EditorView& m_view;
  ConditionsPart& m_conditions;
  EditedDocument& m_document;
  bool m_singleAddressSave = true;
};

}  // namespace kalvo
