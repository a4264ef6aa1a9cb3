#pragma once
// Side dialogs of the editor: the conditions dialog (button and conditions line), the export
// of the marked addresses as CSV and the salutation-rules preview.
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class ConditionsPart;
class EditExchange;
class EditedDocument;
class EditorView;
class RecipientCommands;
class RecipientPart;
class StatusDisplay;
class WindowControls;

class EditorSideDialogs {
 public:
  // recipientActions: takes the marked addresses one by one for the export.
  EditorSideDialogs(const WindowControls& controls, const StatusDisplay& status,
                    const EditExchange& exchange, EditorView& view, ConditionsPart& conditions,
                    RecipientPart& recipient, RecipientCommands& recipientActions,
                    EditedDocument& document)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_view(view),
        m_conditions(conditions),
        m_recipient(recipient),
        m_recipientActions(recipientActions),
        m_document(document) {}
  static std::span<const PartCommand<EditorSideDialogs>> Commands();

  void OnConditions();
  void OnExportAddressesCsv();
  void OnSalutation();

 private:
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  EditorView& m_view;
  ConditionsPart& m_conditions;
  RecipientPart& m_recipient;
  RecipientCommands& m_recipientActions;
  EditedDocument& m_document;
};

}  // namespace kalvo
