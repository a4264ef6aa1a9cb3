#pragma once
// Filling the editor from a document record and the record from the editor: the record that
// printing and mail read, the reload after an output or change, and the open of a stored one.
#include "app/ui/EditorFillHost.h"

namespace kalvo {

class AddressSearchCommands;
class EditorWork;
class OverviewListCommands;

class EditorDocumentFill {
 public:
  EditorDocumentFill(EditorFillHost& host, OverviewListCommands& overviewList,
                     AddressSearchCommands& addresses, EditorWork& work)
      : m_host(host), m_overviewList(overviewList), m_addresses(addresses), m_work(work) {}

  // The window's current document -> the editor's fields, conditions and item grid.
  void LoadDocumentHeader();
  // "%d Produkt-Textblöcke wurden gelesen", then LoadDocumentHeader.
  void ReadProductTextBlocks(int count);
  // The editor -> the window's current document (the preview and output of an unsaved document).
  void BuildDocumentRecord();
  // Reloads the document id, redraws its overview row and tells the other workstations.
  void LoadDocumentForOutput(int id);
  // A stored document into the editor, as a double click on its overview row opens it, once the
  // editor's own work may be replaced.
  void OpenStoredDocument(int id);

 private:
  EditorFillHost& m_host;
  OverviewListCommands& m_overviewList;
  AddressSearchCommands& m_addresses;
  EditorWork& m_work;
};

}  // namespace kalvo
