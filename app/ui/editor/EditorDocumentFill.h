#pragma once
// Filling the editor from a stored document and the output record from the editor's document:
// the open of a stored one, the record the preview draws, and the reload after an output or
// change.
#include "app/ui/editor/EditorFillHost.h"

namespace kalvo {

class AddressSearchCommands;
class EditedDocument;
class EditorWork;
class OverviewListCommands;

class EditorDocumentFill {
 public:
  EditorDocumentFill(EditorFillHost& host, EditedDocument& document,
                     OverviewListCommands& overviewList, AddressSearchCommands& addresses,
                     EditorWork& work)
      : m_host(host), m_document(document), m_overviewList(overviewList), m_addresses(addresses),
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
  EditorFillHost& m_host;
  EditedDocument& m_document;
  OverviewListCommands& m_overviewList;
  AddressSearchCommands& m_addresses;
  EditorWork& m_work;
};

}  // namespace kalvo
