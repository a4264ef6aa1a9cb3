#pragma once
// Filling the editor from a stored document and the output record from the editor's document:
// the open of a stored one, the record the preview draws, and the reload after an output or
// change.
namespace kalvo {

class AddressSearchCommands;
class ConditionsPart;
class EditExchange;
class EditedDocument;
class EditorView;
class EditorWork;
class ItemGridPart;
class OverviewListCommands;
class OverviewPart;
class RecipientCommands;
class RecipientPart;
class StatusDisplay;
class WindowControls;
struct DocumentRecord;

class EditorDocumentFill {
 public:
  // current: the window's output record, which the preview and the output draw.
  EditorDocumentFill(const WindowControls& controls, const StatusDisplay& status,
                     const EditExchange& exchange, EditorView& view, ItemGridPart& grid,
                     ConditionsPart& conditions, RecipientPart& recipient,
                     RecipientCommands& recipientActions, OverviewPart& overview,
                     DocumentRecord& current, EditedDocument& document,
                     OverviewListCommands& overviewList, AddressSearchCommands& addresses,
                     EditorWork& work)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_view(view),
        m_grid(grid),
        m_conditions(conditions),
        m_recipient(recipient),
        m_recipientActions(recipientActions),
        m_overview(overview),
        m_current(current),
        m_document(document),
        m_overviewList(overviewList),
        m_addresses(addresses),
        m_work(work) {}

  // A stored record takes the editor's place: the document's values, then the fields,
  // conditions and item grid that show them.
  void LoadDocumentHeader(const DocumentRecord& record);
  // "%d Produkt-Textblöcke wurden gelesen", then LoadDocumentHeader.
  void ReadProductTextBlocks(int count, const DocumentRecord& record);
  // The editor's document -> the window's current document, the record the preview draws: made
  // anew, with the number the document carries (none for a new one).
  void BuildDocumentRecord();
  // Reloads the document id, redraws its overview row and tells the other workstations.
  void LoadDocumentForOutput(int id);
  // A stored document into the editor, as a double click on its overview row opens it, once the
  // editor's own work may be replaced; else the overview's selection goes back to the document
  // the editor holds.
  void OpenStoredDocument(int id);

 private:
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  EditorView& m_view;
  ItemGridPart& m_grid;
  ConditionsPart& m_conditions;
  RecipientPart& m_recipient;
  RecipientCommands& m_recipientActions;
  OverviewPart& m_overview;
  DocumentRecord& m_current;
  EditedDocument& m_document;
  OverviewListCommands& m_overviewList;
  AddressSearchCommands& m_addresses;
  EditorWork& m_work;
};

}  // namespace kalvo
